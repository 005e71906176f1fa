#pragma once

// Coins and cash coins are credited by the effects that show them arriving. What is still on its way when the game
// quits or restarts is credited then.

#include "helpers/ResourceKey.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

#include <functional>
#include <optional>
#include <unordered_map>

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
    /// Whether the bar's own place shows on the screen, or only a shade over it: the bar rises only then, so that it
    /// never stands over the header of a view that hides its place, with a second balance beside that view's own.
    std::function<bool()> barPlaceShown;

    int cashCoinsOnTheirWay() const { return _cashCoinsInFlight; }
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

/// Stands each "+n" beside the balance that it adds to, where nothing a player reads or taps lies: the text, number,
/// name, timer, button, brick or row of a list. The balance is the one that the screen shows, the header's or a
/// dialog's own; only where none is shown does a count bring a balance of its own, on a backing. Where the sides of a
/// balance are taken, the count stands just below it, and below what stands under it; a count keeps its place while
/// that stays clear, so that it never jumps between rows.
class RewardCountPlaces : public Component {
public:
    struct Kind {
        int item = 0;        ///< The kind of item that it adds to.
        Ref<Object> counter; ///< The "+n", with its picture.
        Ref<Object> balance; ///< Its own, shown beside it where the screen shows no balance of its kind.
        Ref<Object> backing; ///< Opaque, behind its own balance and the count while they stand together.
        Ref<Object> extra{}; ///< What else may show with the count, as the key that stardust makes.
    };
    std::vector<Kind> kinds;
    float gap = 0.0f;           ///< Between a count and what it stands beside.
    float backingMargin = 0.0f; ///< Between a backing's ends and what it holds.
    float extraScale = 1.0f;    ///< Of the extra's size, so that it pops within the count's place.
    /// Where a count that brings its own balance looks for room first, at the top of the screen: the band that every
    /// screen's header fills.
    float bandHeight = 0.0f;
    /// Of a count's width, the room that it is given: a digit may be wider than the one before it.
    static constexpr float DigitSlack = 1.15f;

    /// What the screen paints over what, as it stands: whether a player sees an object at a point, or an opaque
    /// picture drawn after it hides it there. A shade, as a dialog's mask, or a blocker that paints nothing hides
    /// nothing.
    class Sight {
    public:
        /// Of what the screen paints apart from what is within `apartFrom`, as the counts themselves.
        explicit Sight(const Object* apartFrom = nullptr);
        bool seen(const Object& object, Vec2 point) const;

    private:
        struct Painted {
            const Object* object;
            Rect area;
            int order, index;
        };
        std::vector<Painted> _opaque;
        struct Drawn {
            int order, index;
            std::optional<Rect> clip;
        };
        std::unordered_map<const Object*, Drawn> _drawn; ///< Each object's order and place, and where it is cut.
    };

private:
    struct Home {
        Vec2 counter, extra;
        Vec2 extraSize{};
        float balanceScale = 1.0f;
        float backingHeight = 0.0f;
    };
    struct Place {
        /// The balance that it stands beside; none while it brings its own. Only compared with those shown.
        const Object* beside = nullptr;
        Rect area{};            ///< Of the count, with its backing where it has one.
        float countRoom = 0.0f; ///< Of the "+n" within it, at its own size.
        bool taken = false;
        float scale = 1.0f; ///< Of all it holds: where nothing is clear at their own size, they stand smaller.
    };

    void onStart() override;
    void onLateUpdate() override;
    static bool showing(const Kind& kind);
    void goHome(std::size_t kind);
    void lookAround();
    std::vector<const Object*> balancesShown(const Kind& kind) const;
    Vec2 sizeOf(std::size_t kind, bool alone, float countRoom, float scale = 1.0f) const;
    float roomFor(std::size_t kind) const;
    float countWidth(std::size_t kind) const;
    bool clear(const Rect& area, std::optional<Rect> apartFrom = std::nullopt) const;
    bool standsStill(std::size_t kind) const;
    std::pair<Place, float> nearestPlace(std::size_t kind) const;
    std::optional<Rect> nearestClear(const Rect& anchor, Vec2 size,
                                     float reach = std::numeric_limits<float>::infinity(),
                                     std::optional<Rect> apartFrom = std::nullopt) const;
    void standAt(std::size_t kind, const Place& place);

    std::vector<Home> _homes;
    bool _begun = false;
    std::vector<Place> _places;
    std::vector<float> _scales; ///< That each count and all it holds are shown at now.
    std::vector<float>
        _widths; ///< That each count's text has reached while it shows, so that it never outgrows its place.
    /// What a player reads or taps on the screen as it stands, the counts' own places among them.
    std::vector<Rect> _taken;
    std::optional<Sight> _sight; ///< As the screen stood when the counts last looked around.
};

/// Counts granted coins into the balance, with a "+n" of what is still to come beside it. It counts cash coins too,
/// but only for show: their "+n" is what is on its way to the balance. A grant that arrives during a count joins it.
class RewardCoinEffect : public Component {
public:
    Ref<Label> changeLabel, cashChangeLabel;
    float closeWait = 1.0f;
    EventAsset rewardCommand{GameEvents::GrantDelayedItemReward};
    EventAsset rewardCashCoinCommand{GameEvents::GrantCashCoinOvertime};
    ResourceKey getCoinSfxKey;
    Event<> onCoinCompletion;          ///< The counter of coins has closed.
    Event<> onCompletion;              ///< The last open counter has closed.
    std::function<int()> cashOnItsWay; ///< The cash coins granted and not credited yet.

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
    void onLateUpdate() override;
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
