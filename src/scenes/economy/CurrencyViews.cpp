/*
 * Builds the pictures that fly into the top bar, the "+n" counters, and the balances that stand
 * beside a counter where the screen shows none, along with the balance capsules that other screens
 * reuse. In addCurrencyEffects the flights come first, because the coin effect later asks them
 * whether cash coins are still on their way. The stardust counter comes next, since its label and
 * key go into the list of places for the counts. The top bar's groups and collectors must already
 * be set in the app, as the flights read them at once.
 */
#include "core/CentralConfig.h"
#include "core/QuellmoorGame.h"
#include "economy/currency/CurrencyEffects.h"
#include "economy/currency/ItemStockDisplay.h"
#include "economy/currency/StardustAmountDisplay.h"
#include "scenes/economy/EconomyParts.h"
#include "scenes/economy/EconomyViews.h"
#include "scenes/menus/MenuParts.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr float CounterRow = -178; ///< Below the top bar, until the count takes its place.
constexpr float CountGap = 8;      ///< Between a count and what it stands beside.
constexpr float AloneBalanceWidth = 150, AloneBalanceScale = 0.9f;
constexpr float AloneKeyScale = 0.5f;
constexpr float BackingHeight = 56, BackingMargin = 8;
constexpr float ShadeAlpha = 0.9f; ///< What lies under the raised bar's shade still reads.

// Returns a reference into the packaged config. The displays keep its address as their targetType,
// so the item list must stay in place for as long as they live.
const ItemType& item(int idx) {
    return CentralConfig::packaged().itemTypes.at(idx);
}

// The x keeps the waiting pictures apart: at -90, 0 and 90, pictures 84 wide leave gaps of 6.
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

// Gives the effect both the place where the bar belongs and a second host above the shade, so that
// it can lift the bar out of the dark and put it back.
SimpleCurrencyRewardEffect& addFlights(Node canvas, QuellmoorGame& app) {
    auto& effect = canvas.add<SimpleCurrencyRewardEffect>();
    // Only as deep as the bar: the ribbon and the close cross of a dialog below it keep their colours.
    effect.maskObj = canvas.image("Bar Shade", Sprite("ui/fade"))
                         .size(app.topBarGroup->size())
                         .dock(Anchor::Top)
                         .tint(Palette::Night.withAlpha(ShadeAlpha))
                         .hidden();
    // Made after the shade, so a bar moved here is drawn over it. It has the bar's size and dock,
    // so the bar keeps its place on the screen when it changes hosts.
    const Node raised = canvas.child("Raised Bar").size(app.topBarGroup->size()).dock(Anchor::Top);
    // The host covers the whole bar area, and would otherwise take the presses meant for what lies
    // there.
    raised.add<CanvasGroup>().blocksPointer = false;
    effect.newTopBarHostTr = raised;

    const Node bar = *app.globalCoinDisplayGroup->parent();
    // Found by name, so the capsule in the bar must go on being called "Cash Coins".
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
    // Captures the bar's usual parent and not the bar itself, because the bar may hang under the
    // raised host when this is asked. The place counts as shown if it is active and the middle of
    // its rectangle can be seen.
    effect.barPlaceShown = [place = bar->parent()] {
        const Object& at = *place;
        return at.activeInHierarchy() && RewardCountPlaces::Sight().seen(at, at.worldRect().centre());
    };
    return effect;
}

/// The one display that credits stardust. It stays active, so it is apart from the bars, which come and go.
StardustAmountDisplay& addStardustCounter(Node canvas, Node counters, QuellmoorGame& app) {
    auto& display = canvas.add<StardustAmountDisplay>();
    display.targetType = app.stardustType;
    // The bars from addStardustBar leave this flag alone, so one reward is not credited again by
    // each bar on the screen.
    display.handleRewardEvent = true;
    display.changeLabel = addCounter(counters, "Stardust Counter", "items/stardust", Color::hex(0xD2B6FF), 60);
    display.starDustSFX = soundKey("stardust");
    display.starKeySFX = soundKey("unlock");

    const Node key = Style::icon(counters, "New Key", "items/star-key", 96).anchor(Anchor::Top).at(100, -262).hidden();
    display.keyIconTr = key;
    // The key shows itself when one is made and hides when the count is complete. It is also the
    // listener in both cases, and the lambdas hold their own copy of the node handle.
    display.onKeyMade.add(*key, [key] { key->setActive(true); });
    display.onCompletion.add(*key, [key] { key->setActive(false); });
    return display;
}

/// A balance that stands beside its count where the screen shows none of its kind.
Node aloneBalance(Node balance) {
    return balance.anchor(Anchor::Top).scale(AloneBalanceScale); // Hidden once it has read its balance.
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

void placeCounts(Node counters, std::vector<RewardCountPlaces::Kind> kinds) {
    auto& places = counters.add<RewardCountPlaces>();
    places.kinds = std::move(kinds);
    places.gap = CountGap;
    places.backingMargin = BackingMargin;
    // Applies to the key, which is the fifth entry that the stardust kind alone gives. A key 96
    // wide is thus 48 beside its count.
    places.extraScale = AloneKeyScale;
    places.bandHeight = TopBarHeight;
}

} // namespace

RewardCoinEffect& addCurrencyEffects(Node canvas, QuellmoorGame& app) {
    const SimpleCurrencyRewardEffect& flights = addFlights(canvas, app);
    const Node counters = canvas.group("Counters");
    const Node backings = counters.group("Backings"); // Beneath the counts.
    const StardustAmountDisplay& stardust = addStardustCounter(canvas, counters, app);

    auto& effect = canvas.add<RewardCoinEffect>();
    const Node coins = addCounter(counters, "Coin Counter", "items/coin", Palette::Gold, -130);
    const Node cash = addCounter(counters, "Cash Counter", "items/cash-coin", Color::hex(0xFF9A8C), 220);
    effect.changeLabel = coins;
    effect.cashChangeLabel = cash;
    const Node balances = counters.group("Balances");
    // Each entry ties an item's index to its count, the balance to show beside it and the backing
    // for the pair. The balances are made here afresh and are not those of the top bar.
    placeCounts(counters, {{ItemIndex::Coin, coins, aloneBalance(addCoinDisplay(balances, AloneBalanceWidth)),
                            aloneBacking(backings, "Coins")},
                           {ItemIndex::Stardust, stardust.changeLabel->object(),
                            aloneBalance(addStardustBar(balances, AloneBalanceWidth)),
                            aloneBacking(backings, "Stardust"), stardust.keyIconTr},
                           {ItemIndex::CashCoin, cash, aloneBalance(addCashDisplay(balances, AloneBalanceWidth)),
                            aloneBacking(backings, "Cash Coins")}});
    // Holds the flights by reference. They are a component on this same canvas, as the coin effect
    // is, so both last equally long.
    effect.cashOnItsWay = [&flights] { return flights.cashCoinsOnTheirWay(); };
    effect.getCoinSfxKey = soundKey("coin");
    effect.onCoinCompletion.add(Style::sends(GameEvents::RewardCoinEffectEnded));
    return effect;
}

ItemStockDisplay& showStock(Node piece, const ItemType& item) {
    auto& display = piece.add<ItemStockDisplay>();
    display.targetType = &item;
    display.amountLabel = Style::labelOf(piece);
    // Both colours start as the label's present one, so a shortage changes nothing unless the
    // caller sets another colour afterwards.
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
    // Must follow showStock, which has just set this colour to the label's own.
    display.insufficientColor = Palette::Muted;
    return capsule;
}

Node addStardustBar(Node parent, float width) {
    const Node root = parent.child("Stardust").size(width, 52);
    // KeyRoom is 15 + 40 + 4 = 59. At a width of 180 the label is 180 - 59 - 60 = 61 wide and
    // centred at -15.5; a width of 119 or less would leave it no room at all.
    constexpr float BarInset = 15, KeySide = 40, KeyRoom = BarInset + KeySide + 4;
    const auto bar = Style::progressBar(root, "Bar", {width - 2 * BarInset, 40}, Palette::Violet);
    // Between the stardust's picture and the key, which stands within the bar's right end.
    bar.label.at(-KeyRoom / 2 + 14, 0).size(width - KeyRoom - 60, 36);
    Style::icon(root, "Key", "items/star-key", KeySide).anchor(Anchor::Right).at(-BarInset - KeySide / 2 - 2, 0);

    auto& display = root.add<StardustAmountDisplay>();
    display.targetType = &item(ItemIndex::Stardust);
    display.amountLabel = bar.label;
    display.progressionFiller = bar.fill;
    display.targetTr = Style::icon(root, "Icon", "items/stardust", 60).anchor(Anchor::Left).at(22, 0);
    return root;
}

} // namespace Tarvend::Quellmoor::Scenes
