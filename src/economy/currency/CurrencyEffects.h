#pragma once

// Coins and cash coins are credited by the effects that show them arriving. What is still on its way when the game
// quits or restarts is credited then.

#include "helpers/ResourceKey.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {

/// Lifts the top bar above whatever is showing and flies a currency's icon into it. It credits the cash coins.
class SimpleCurrencyRewardEffect : public Component {
public:
    Ref<Object> topBarTr, casCoinShowingTr;
    Ref<Object> oldTopBarHostTr, oldCashCoinHostTr; ///< Their usual parents,
    Ref<Object> newTopBarHostTr;                    ///< and the one above the dialogs.
    Ref<Object> coinIconTr, coinTargetTr;
    Ref<Object> crystalIconTr, crystalTargetTr;
    Ref<Object> cashCoinTr, cashCoinTargetTr;
    Ref<Object> maskObj;
    std::vector<Ref<Object>> counters; ///< The "+n" that count what arrived,
    Ref<Object> countersTr;            ///< what holds them below the bar,
    Vec2 countersAloneShift{};         ///< and how far it moves them where the bar has no place of its own.
    float flyDuration = 0.5f;
    float topBarDuration = 1.0f; ///< From the first of a burst of grants.
    ResourceKey coinSounEffect;

private:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void _cmdCoinRewardEffect();
    void _cmdCrystalRewardEffect();
    void _cmdCashCoinRewardEffect(const Message& cmd);
    void raiseTopBar();
    void lowerTopBar();
    void placeCounters();
    void fly(Object& icon, Vec2 from, const Object& target, Action onArrival = {});
    void creditCashCoins();

    bool _showingTopBar = false;
    float _showTopBarTicks = 0.0f;
    int _oldTopBarSiblingIdx = 0;
    int _oldCashCoinSiblingIdx = 0;
    Vec2 _coinStart{}, _crystalStart{}, _cashCoinStart{};
    int _cashCoinsInFlight = 0;
};

/// Counts granted coins into the balance under a growing "+n". It counts cash coins too, but only for show.
/// A grant that arrives during a count joins it.
class RewardCoinEffect : public Component {
public:
    Ref<Label> changeLabel, cashChangeLabel;
    float closeWait = 1.0f;
    EventAsset rewardCommand{GameEvents::GrantDelayedItemReward};
    EventAsset rewardCashCoinCommand{GameEvents::GrantCashCoinOvertime};
    ResourceKey getCoinSfxKey;
    Event<> onCoinCompletion; ///< The counter of coins has closed.
    Event<> onCompletion;     ///< The last open counter has closed.

    void play(int pendingAmount) { start(_coins, pendingAmount); }
    void playCash(int pendingAmount) { start(_cash, pendingAmount); }
    /// Does what the hub has put off until the coins are counted.
    void OnRewardCoinComplete();

private:
    struct Counter {
        int pending = 0; ///< Not counted yet.
        int shown = 0;
        bool open = false;
        RoutineId routine;
    };

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void _cmdRewardCoins(const Message& cmd);
    void _cmdRewardCashCoins(const Message& cmd) { playCash(cmd.data.iv); }
    void start(Counter& counter, int amount);
    Routine count_Co(Counter* counter);
    void countStep(Counter& counter, int step);
    void close(Counter& counter);
    void settle();
    Label* labelOf(const Counter& counter) const;

    Counter _coins, _cash;
};

} // namespace Tarvend::Quellmoor
