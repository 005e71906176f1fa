#pragma once

// Coins and cash coins are credited by the effects that show them arriving. What is still on its way when the game
// quits or restarts is credited then.

#include "helpers/ResourceKey.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

#include <functional>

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
    void fly(Object& icon, Vec2 from, const Object& target, Action onArrival = {});
    void creditCashCoins();

    bool _showingTopBar = false;
    float _showTopBarTicks = 0.0f;
    int _oldTopBarSiblingIdx = 0;
    int _oldCashCoinSiblingIdx = 0;
    Vec2 _coinStart{}, _crystalStart{}, _cashCoinStart{};
    int _cashCoinsInFlight = 0;
};

/// Stands each "+n" with the balance that it adds to. Where the top bar has a place of its own on the screen, a count
/// stands below the bar's balances, at the first of its places there that covers nothing a player reads or taps (or,
/// where none is clear, at the one that covers least).
/// Elsewhere the bar goes down before a long count is done, so a count stands at the top of the screen, in the band
/// that every screen's header fills, beside a balance of its own that grows with it: never over the board, a row of a
/// list or a button below the header. Its backing covers a text of the header, as a title, whole or not at all.
class RewardCountPlaces : public Component {
public:
    struct Kind {
        Ref<Object> counter; ///< The "+n".
        Ref<Object> balance; ///< The balance shown beside it where the bar has no place; hidden otherwise.
        /// Opaque, behind the balance, the count and the extra while they stand without the bar, so that nothing of
        /// the header beneath shows through; it grows with the count.
        Ref<Object> backing;
        Ref<Object> extra{}; ///< What else may show with the count, as the key that stardust makes.
    };
    std::vector<Kind> kinds;
    Ref<Object> bar;      ///< The balances that rise above the screen while rewards fly in,
    Ref<Object> barPlace; ///< and their own parent: the bar has a place on the screen while this is shown
    std::function<bool()> barPlaceCovered; ///< and nothing covers it, as the shop or a dialog's mask.
    /// Where a count that stands with the bar may move from its own place, in the order tried, with its extra.
    std::vector<Vec2> barShifts;
    float countWidth = 0.0f; ///< That a count's text is given when its place is chosen, before it has grown.
    /// Hides the counts that stand without the bar while the bar is raised over the same band: its own balances show
    /// what the counts add meanwhile.
    Ref<CanvasGroup> look;
    /// Where the counts stand without the bar, one above the other, in the order they begin; each row gives the place
    /// of a balance, with its count and extra at the offsets below.
    std::vector<Vec2> rows;
    Vec2 counterOffset{}, extraOffset{};
    float extraScale = 1.0f;    ///< Of the extra's size, so that it pops within its backing as everywhere else.
    float backingMargin = 0.0f; ///< Between the backing's ends and what it holds.
    /// Where a backing ends at the least, so that no part of the text that it covers in a header, as a title or a
    /// score, stands out beside the count and reads as a part of it.
    float backingReach = 0.0f;

private:
    struct Home {
        Vec2 counter, extra;
        Vec2 extraSize{};
        float backingHeight = 0.0f;
    };

    void onStart() override;
    void onLateUpdate() override;
    static bool showing(const Kind& kind);
    void goHome(std::size_t kind);
    void standWithTheBar(std::size_t kind);
    void standAlone(std::size_t kind, std::size_t row);
    void fitBacking(std::size_t kind) const;
    void lookAround(const Rect& near);
    Rect nearTheBackings() const;
    float coverage(const Rect& area) const;
    Rect footprint(const Kind& kind) const;

    std::vector<Home> _homes;
    std::vector<int> _rowOf;   ///< Of each kind while it shows without the bar; -1 otherwise.
    std::vector<bool> _placed; ///< Whether each kind has its place while it shows.
    bool _alone = false;
    /// What a player taps and reads on the screen: the buttons, the texts, and the texts with the pictures that they
    /// stand on. Taken when a count begins, and near the backings while they stand.
    std::vector<Rect> _buttons, _texts, _plates;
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
