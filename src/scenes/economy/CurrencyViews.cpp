#include "core/CentralConfig.h"
#include "core/QuellmoorGame.h"
#include "economy/currency/CurrencyEffects.h"
#include "economy/currency/ItemStockDisplay.h"
#include "economy/currency/StardustAmountDisplay.h"
#include "engine/ui/Pointer.h"
#include "scenes/economy/EconomyParts.h"
#include "scenes/economy/EconomyViews.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr float CounterRow = -178; ///< Below the top bar.
/// Where what a player reads or taps lies below the bar, a count moves aside by steps, or a row lower.
constexpr float ShiftStep = 60;
constexpr int ShiftsAside = 6;
constexpr float CountWidth = 120; ///< As "+99999" stands.

/// Where the bar has no place of its own, the counts stand in two rows within the band of the screen's header, clear of
/// the buttons at its ends and of the cash buttons that a level docks on its right.
constexpr Vec2 FirstAloneRow{-170, -38}, SecondAloneRow{-170, -92};
constexpr float AloneBalanceWidth = 150, AloneBalanceScale = 0.9f;
constexpr Vec2 AloneCounterOffset{130, 0}, AloneKeyOffset{270, 0};
constexpr float AloneKeyScale = 0.5f;
/// The backings are opaque and reach at least as far as the middle of a level's header, past its score.
constexpr float BackingHeight = 56, BackingMargin = 8, BackingReach = 112;

const ItemType& item(int idx) {
    return CentralConfig::packaged().itemTypes.at(idx);
}

Node addFlyer(Node canvas, std::string name, std::string_view picture, float x) {
    return Style::icon(canvas, std::move(name), picture, 84).at(x, 0).hidden();
}

/// A "+n" with the currency's picture, hidden until it counts.
Node addCounter(Node canvas, std::string name, std::string_view picture, Color color, float x) {
    const TextStyle style = Type::coloured(Type::left(Type::sized(Type::Display, 36)), color);
    const Node label = canvas.label(std::move(name), "", style).anchor(Anchor::Top).at(x, CounterRow).hidden();
    Style::icon(label, "Icon", picture, 48).at(-28, 0);
    return label;
}

SimpleCurrencyRewardEffect& addFlights(Node canvas, QuellmoorGame& app) {
    auto& effect = canvas.add<SimpleCurrencyRewardEffect>();
    // Only as deep as the bar: the ribbon and the close cross of a dialog below it keep their colours.
    effect.maskObj = canvas.image("Bar Shade", Sprite("ui/fade"))
                         .size(app.topBarGroup->size())
                         .dock(Anchor::Top)
                         .tint(Palette::Night)
                         .hidden();
    const Node raised = canvas.child("Raised Bar").size(app.topBarGroup->size()).dock(Anchor::Top);
    raised.add<CanvasGroup>().blocksPointer = false;
    effect.newTopBarHostTr = raised;

    const Node bar = *app.globalCoinDisplayGroup->parent();
    const Node cash = bar.find("Cash Coins");
    effect.topBarTr = effect.oldCashCoinHostTr = bar;
    effect.oldTopBarHostTr = bar->parent();
    effect.casCoinShowingTr = cash;

    effect.coinIconTr = addFlyer(canvas, "Flying Coins", "items/coins", -90);
    effect.coinTargetTr = app.coinCollecterTr;
    effect.crystalIconTr = addFlyer(canvas, "Flying Stardust", "items/stardust", 0);
    effect.crystalTargetTr = app.stardustCollectorTr;
    effect.cashCoinTr = addFlyer(canvas, "Flying Cash Coin", "items/cash-coin", 90);
    effect.cashCoinTargetTr = Style::iconOf(cash);
    effect.coinSounEffect = soundKey("cash");
    return effect;
}

/// The one display that credits stardust. It stays active, so it is apart from the bars, which come and go.
StardustAmountDisplay& addStardustCounter(Node canvas, Node counters, QuellmoorGame& app) {
    auto& display = canvas.add<StardustAmountDisplay>();
    display.targetType = app.stardustType;
    display.handleRewardEvent = true;
    display.changeLabel = addCounter(counters, "Stardust Counter", "items/stardust", Color::hex(0xD2B6FF), 60);
    display.starDustSFX = soundKey("stardust");
    display.starKeySFX = soundKey("unlock");

    const Node key = Style::icon(counters, "New Key", "items/star-key", 96).anchor(Anchor::Top).at(100, -262).hidden();
    display.keyIconTr = key;
    display.onKeyMade.add(*key, [key] { key->setActive(true); });
    display.onCompletion.add(*key, [key] { key->setActive(false); });
    return display;
}

/// A balance that stands beside its count where the bar has no place.
Node aloneBalance(Node balance) {
    return balance.anchor(Anchor::Top).scale(AloneBalanceScale).hidden();
}

/// A pill as the bar's, but opaque: what it holds reads the same over any header.
Node aloneBacking(Node backings, std::string name) {
    const Node backing = Style::roundedBox(backings, std::move(name), {AloneBalanceWidth, BackingHeight},
                                           Palette::Night, BackingHeight / 2)
                             .anchor(Anchor::Top)
                             .hidden();
    Style::pill(backing, "Rim", {AloneBalanceWidth, BackingHeight}).stretch();
    return backing;
}

int canvasOrder(const Object& object) {
    const auto* canvas = object.getInParents<Canvas>();
    return canvas ? canvas->order : 0;
}

/// Whether a mask, a dialog or a view over the whole screen (as the shop opened from the map) stands where the bar
/// would: what a press there reaches is of another tree, drawn over the bar's.
bool coveredByAView(const Object& place) {
    const Object* hit = objectUnderPointer(place.worldRect().centre());
    return hit && !hit->isWithin(place) && canvasOrder(*hit) >= canvasOrder(place);
}

/// Along the row below the bar, then a row lower, each nearest the count's own place first.
std::vector<Vec2> shiftsBelowTheBar() {
    std::vector<Vec2> shifts;
    for (const float down : {0.0f, -ShiftStep})
        for (int step = 0; step <= ShiftsAside; ++step)
            for (const float side : {-1.0f, 1.0f})
                if (step > 0 || side > 0)
                    shifts.push_back({side * static_cast<float>(step) * ShiftStep, down});
    return shifts;
}

void placeCounts(Node counters, QuellmoorGame& app, std::vector<RewardCountPlaces::Kind> kinds) {
    auto& places = counters.add<RewardCountPlaces>();
    places.kinds = std::move(kinds);
    places.bar = app.globalCoinDisplayGroup->parent();
    places.barPlace = places.bar->parent();
    places.barPlaceCovered = [place = places.barPlace] { return coveredByAView(*place); };
    places.barShifts = shiftsBelowTheBar();
    places.countWidth = CountWidth;
    places.look = counters.add<CanvasGroup>();
    places.look->blocksPointer = false;
    places.rows = {FirstAloneRow, SecondAloneRow};
    places.counterOffset = AloneCounterOffset;
    places.extraOffset = AloneKeyOffset;
    places.extraScale = AloneKeyScale;
    places.backingMargin = BackingMargin;
    places.backingReach = BackingReach;
}

} // namespace

RewardCoinEffect& addCurrencyEffects(Node canvas, QuellmoorGame& app) {
    addFlights(canvas, app);
    const Node counters = canvas.group("Counters");
    const Node backings = counters.group("Backings"); // Beneath the counts.
    const StardustAmountDisplay& stardust = addStardustCounter(canvas, counters, app);

    auto& effect = canvas.add<RewardCoinEffect>();
    const Node coins = addCounter(counters, "Coin Counter", "items/coin", Palette::Gold, -130);
    const Node cash = addCounter(counters, "Cash Counter", "items/cash-coin", Color::hex(0xFF9A8C), 220);
    effect.changeLabel = coins;
    effect.cashChangeLabel = cash;
    const Node balances = counters.group("Balances");
    placeCounts(
        counters, app,
        {{coins, aloneBalance(addCoinDisplay(balances, AloneBalanceWidth)), aloneBacking(backings, "Coins")},
         {stardust.changeLabel->object(), aloneBalance(addStardustBar(balances, AloneBalanceWidth)),
          aloneBacking(backings, "Stardust"), stardust.keyIconTr},
         {cash, aloneBalance(addCashDisplay(balances, AloneBalanceWidth)), aloneBacking(backings, "Cash Coins")}});
    effect.getCoinSfxKey = soundKey("coin");
    effect.onCoinCompletion.add(Style::sends(GameEvents::RewardCoinEffectEnded));
    return effect;
}

ItemStockDisplay& showStock(Node piece, const ItemType& item) {
    auto& display = piece.add<ItemStockDisplay>();
    display.targetType = &item;
    display.amountLabel = Style::labelOf(piece);
    display.regularColor = display.insufficientColor = display.amountLabel->color;
    display.targetTr = piece->find("Icon");
    display.playChangeEffect = true;
    return display;
}

Node addCoinDisplay(Node parent, float width) {
    const Node capsule = Style::currency(parent, "Coins", "items/coin", width);
    showStock(capsule, item(ItemIndex::Coin));
    return capsule;
}

Node addCashDisplay(Node parent, float width) {
    const Node capsule = Style::currency(parent, "Cash Coins", "items/cash-coin", width);
    ItemStockDisplay& display = showStock(capsule, item(ItemIndex::CashCoin));
    display.cashExchangeLabel =
        capsule.label("Worth", "", Type::sized(Type::Number, 18)).anchor(Anchor::Bottom).at(18, -8).hidden();
    display.insufficientColor = Palette::Muted;
    return capsule;
}

Node addStardustBar(Node parent, float width) {
    const Node root = parent.child("Stardust").size(width, 52);
    const auto bar = Style::progressBar(root, "Bar", {width - 30, 40}, Palette::Violet);
    bar.label.at(2, 0).size(width - 96, 36);
    Style::icon(root, "Key", "items/star-key", 44).anchor(Anchor::Right).at(-18, 0);

    auto& display = root.add<StardustAmountDisplay>();
    display.targetType = &item(ItemIndex::Stardust);
    display.amountLabel = bar.label;
    display.progressionFiller = bar.fill;
    display.targetTr = Style::icon(root, "Icon", "items/stardust", 60).anchor(Anchor::Left).at(22, 0);
    return root;
}

} // namespace Tarvend::Quellmoor::Scenes
