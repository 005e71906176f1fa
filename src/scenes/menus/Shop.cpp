/*
 * Builds the shop: a full-screen view with three tab pages, the purchase dialogs the cards open,
 * and the lists through which ShopView reaches its parts. addShop creates the view first, since
 * the tabs need its scroll area, then the dialogs, and then the cards, which copy the finished
 * PurchaseDialogs. Packs come from two tables that addSlots turns into cards or hidden
 * placeholders; ball skins come from the settings. Items and balls share the dialog for missing
 * coins but have their own confirmations.
 */
#include "core/App.h"
#include "economy/rewards/RewardBundle.h"
#include "economy/rewards/Rewards.h"
#include "helpers/bus/TriggerMessage.h"
#include "menus/shop/BallVisualList.h"
#include "menus/shop/ShopBallItemButton.h"
#include "menus/shop/ShopLabels.h"
#include "menus/shop/ShopView.h"
#include "scenes/economy/EconomyViews.h"
#include "scenes/hud/HudViews.h"
#include "scenes/menus/MenuParts.h"
#include "services/analytics/AnalyticsSenders.h"
#include "ui/hud/ItemTexts.h"
#include "ui/kit/InfoDialog.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"
#include "ui/kit/layout/SizeAdjusters.h"

#include <span>

namespace Tarvend::Quellmoor::Scenes {

namespace {

using Style::Face;

// Three small cards and two gaps fill the page exactly: 3 * 212 + 2 * 14 = 664. The tabs are 212
// wide as well, so they line up with the cards.
constexpr float PageWidth = 664;
constexpr float Gap = 14;
constexpr Vec2 SmallCard{212, 258};
// The tabs begin 24 below the top and are 76 high, which takes 100 of these 108 units and leaves 8
// above the pages.
constexpr float TabRowHeight = 108;

/// What a card sells: so many of a power-up, at so many percent off.
struct Pack {
    int item = -1; ///< None leaves the slot empty.
    int count = 1;
    int percentOff = 0;
};

using namespace ItemIndex;
// Position matters: addSlots keeps one entry for each Pack, so the empty first and sixth places
// count too and hold the other packs at their index.
constexpr std::array LargePacks{
    Pack{}, Pack{AddBalls, 10, 40}, Pack{AddLasers, 10, 40}, Pack{Quake, 10, 40}, Pack{NoSlide, 10, 40},
    Pack{}, Pack{Resurrect, 10, 40}};
constexpr std::array SmallPacks{Pack{Quake},
                                Pack{AddLasers},
                                Pack{NoSlide},
                                Pack{AddBalls},
                                Pack{Retry},
                                Pack{Resurrect},
                                Pack{Quake, 3, 30},
                                Pack{AddLasers, 3, 30},
                                Pack{NoSlide, 3, 30},
                                Pack{AddBalls, 3, 30},
                                Pack{Retry, 3, 30},
                                Pack{Resurrect, 3, 30},
                                Pack{}};

/// A pack as a kind of item, with its own name and price.
struct PackKind : Component {
    // A full copy of the base item, so name and cost can change without touching the shared entry
    // in itemTypes.
    ItemType kind;
};

/// What the cards are wired to.
struct Counter {
    QuellmoorGame& app;
    ShowPowerUpAmount& stock;
    // Held by value, so a Counter must be made after the confirmation dialog has been filled in;
    // later changes to the original do not reach it.
    PurchaseDialogs dialogs;
};

Node addPriceTag(Node card, int price, Vec2 size) {
    const Node tag = Style::buttonFace(card, "Price", {.icon = "items/coin", .size = size});
    Style::labelOf(tag).get<Label>().text = std::to_string(price);
    return tag;
}

// Power-ups

const ItemType& sell(Node card, const Pack& pack, const Counter& counter) {
    // An empty Pack, whose item is -1, must not get here, as it would index before the first type;
    // addSlots makes a placeholder for it instead.
    const ItemType& item = *counter.app.itemTypes[pack.item];
    ItemType& kind = card.add<PackKind>().kind = item;
    // Multiplying before dividing keeps the fraction until the end. A cost of 50 in a pack of 3 at
    // 30 percent off gives 50 * 3 * 70 / 100 = 105; a cost of 25 gives 5250 / 100, which the price
    // tag shows as 52.
    kind.cost = item.cost * pack.count * (100 - pack.percentOff) / 100;
    kind.name_cn = fmt::format("{} x{}", nameOf(item), pack.count);
    card.named(fmt::format("{} x{}", item.gaResource, pack.count));

    auto& button = card.add<ShopItemButton>();
    static_cast<PurchaseDialogs&>(button) = counter.dialogs;
    // Points into the PackKind on this card, so it is valid as long as that component lives. The
    // button thus sees the pack's name and price, while the handler below gets the base item and
    // the count.
    button.targetItem = &kind;
    button.purchasingHandler = makeRewardHandler(item, pack.count, "Shop", item.gaResource);
    Style::pressable(card, {button, &ShopItemButton::onClicked});

    if (pack.percentOff > 0) {
        const Node tag = Style::roundedBox(card, "Saving", {76, 28}, Palette::Magenta.shaded(0.9f), 14);
        tag.dock(Anchor::TopRight).at(-6, -5);
        tag.label("Label", localized("UI_Shop_Saving", pack.percentOff), Type::sized(Type::Heading, 19))
            .stretch(6, 0, 6, 0);
    }
    return kind;
}

// counter is const, but its stock is a reference, so the amount label can still be added to the
// shared itemList. An item sold in several packs is listed once for each card, with a label of its
// own.
Node addStock(Node card, const Pack& pack, const Counter& counter) {
    const Node line = card.row("Stock", 6);
    Style::text(line, "Caption", "UI_Shop_Owned", Type::sized(Type::Caption, 20));
    counter.stock.itemList.push_back(
        {counter.app.itemTypes[pack.item], line.label("Amount", "0", Type::sized(Type::Caption, 20))});
    return line;
}

Node addSmallCard(Node grid, const Pack& pack, const Counter& counter) {
    const Node card = Style::card(grid, "Card", SmallCard);
    const ItemType& kind = sell(card, pack, counter);
    card.image("Icon", kind.shopIcon).size(86).at(0, 56);
    card.label("Name", kind.name_cn, Type::sized(Type::Heading, 26)).size(190, 34).at(0, -4);
    addStock(card, pack, counter).at(0, -34);
    addPriceTag(card, kind.cost, {172, 62}).at(0, -85);
    return card;
}

Node addLargeCard(Node list, const Pack& pack, const Counter& counter) {
    const Node card = Style::card(list, "Card", {PageWidth, 186});
    const ItemType& kind = sell(card, pack, counter);
    Style::glow(card, "Glow", 200, Palette::Rim.withAlpha(0.5f)).at(-236, 0);
    // The middle icon comes last so that it lies over the two beside it. For side -1, 1 and 0 the
    // icons stand at x -278, -194 and -236, are turned by 18, -18 and 0 degrees, and measure 80,
    // 80 and 112.
    for (const float side : {-1.0f, 1.0f, 0.0f})
        card.image("Icon", kind.shopIcon)
            .size(side == 0 ? 112 : 80)
            .at(-236 + side * 42, side == 0 ? -6 : 14)
            .angle(side * -18);
    card.label("Name", kind.name_cn, Type::left(Type::Heading)).size(300, 40).at(20, 54);
    card.label("Effect", infoOf(kind), Type::left(Type::sized(Type::Note, 22))).size(260, 68).at(0, -2);
    addStock(card, pack, counter).pivot(Anchor::Left).at(-130, -58);
    addPriceTag(card, kind.cost, {170, 76}).at(228, -26);
    return card;
}

// Fills slots and inUse in step, one entry for each pack, so an index means the same pack in both.
// inUse is cleared here but slots is not, so slots must come in empty.
void addSlots(Node parent, std::span<const Pack> packs, Node (*addCard)(Node, const Pack&, const Counter&),
              const Counter& counter, std::vector<Ref<Object>>& slots, std::vector<bool>& inUse) {
    inUse.clear();
    for (const Pack& pack : packs) {
        inUse.push_back(pack.item >= 0);
        slots.push_back(inUse.back() ? addCard(parent, pack, counter) : parent.child("Empty Slot").hidden());
    }
}

// The coins' page

/// The view finds the button's parts by these names.
Node addFreeCoinsCard(Node page, QuellmoorGame& app) {
    const Node card = Style::card(page, "Free Coins Card", {PageWidth, 220}).clipped();
    Style::rays(card, "Rays", 300, Palette::Gold.withAlpha(0.4f)).at(-220, 0);
    Style::icon(card, "Coins", "items/coins", 150).at(-220, 0);
    Style::text(card, "Name", "UI_Home_FreeCoins", Type::left(Type::Title)).size(400, 50).at(90, 66);
    Style::text(card, "Hint", "UI_Shop_FreeCoinsDesc", Type::left(Type::Note)).size(400, 32).at(90, 22);

    const Node button = card.child("New Dialog Buttons").size(260, 80).at(20, -50);
    const Node face = button.image("Button Frame", Sprite("ui/button-gold")).stretch();
    // Fits the sprite's border to the button's height: a sprite 160 high gets 80 / 160 = 0.5. The
    // 80 repeats the height given to button above and must change with it.
    face.get<Image>().borderScale = 80 / face.get<Image>().sprite.size().y;
    Style::icon(face, "Image", "icons/video", 40).at(-48, 4);
    Style::text(face, "Label", "Btn_Free", Type::sized(Type::Title, 30)).at(22, 4);
    Style::badge(face, "Bubble");
    Style::touchRegion(button, "Touch Region", {app, &QuellmoorGame::onClickRewardButton});
    return card;
}

void addBoosterCard(Node page, ShopView& shop) {
    const Node card = Style::card(page, "Booster Card", {PageWidth, 120});
    Style::icon(card, "Icon", "items/booster", 84).at(-262, 0);
    Style::text(card, "Name", "UI_Shop_Booster", Type::left(Type::Heading)).size(360, 40).at(-20, 20);
    // Both states sit at the same place, so they overlap unless one is hidden; ShopView gets each
    // as its own group.
    const auto state = [&](std::string name, std::string_view key, Color colour) {
        return Style::text(card, std::move(name), key, Type::coloured(Type::left(Type::Note), colour))
            .size(360, 32)
            .at(-20, -22);
    };
    shop.activeGroup = state("Active", "UI_Shop_BoosterOn", Palette::Green);
    shop.inactiveGroup = state("Inactive", "UI_Shop_BoosterOff", Palette::Muted);
    shop.boosterAmountLabel = Style::labelOf(Style::currency(card, "Booster", "items/stardust", 130).at(240, 0));
}

void fillCoinPage(Node page, ShopView& shop, const Counter& counter) {
    shop.rewardAdsForCoinButton = addFreeCoinsCard(page, counter.app);
    addBoosterCard(page, shop);
    Style::text(page, "Heading", "UI_Shop_SpendCoins", Type::coloured(Type::Heading, Palette::Muted))
        .size(PageWidth, 56);
    const Node grid = page.grid("Small Cards", 3, Vec2(Gap));
    addSlots(grid, SmallPacks, addSmallCard, counter, shop.smallCardGroup, shop.smallGroupActive);

    const Node more = Style::well(grid, "More", SmallCard);
    Style::icon(more, "Icon", "icons/plus", 72).at(0, 26).tint(Palette::Cyan);
    Style::text(more, "Label", "Btn_More", Type::Heading).at(0, -52);
    shop.moreButton = Style::pressable(more, {shop, &ShopView::ClickMoreBtn});
}

// Ball skins

ShopBallItemButton& addBallCard(Node grid, const ItemType& skin, const PurchaseDialogs& dialogs) {
    const Node card = Style::card(grid, fmt::format("Ball {}", skin.idx), {SmallCard.x, 244});
    auto& button = card.add<ShopBallItemButton>();
    static_cast<PurchaseDialogs&>(button) = dialogs;
    // Unlike a pack, a ball uses the shared ItemType directly, so skin must outlive the card.
    button.targetItem = &skin;
    button.purchasingHandler = Rewards::purchase(skin);
    Style::pressable(card, {button, &ShopItemButton::onClicked});

    const Node marker = card.image("Marker", Sprite("ui/frame")).stretch().tint(Palette::Green);
    Style::icon(marker, "Check", "icons/check", 34).dock(Anchor::TopRight).at(-14, -14).tint(Palette::Green);
    button.selectionMarker = marker;
    button.ballImg = card.image("Picture", skin.shopIcon).size(120).at(0, 50);
    Style::text(card, "Name", fmt::format("Ball_{}_Name", skin.idx), Type::sized(Type::Heading, 26)).at(0, -24);

    // The price, the status and the trial time share this spot, so they overlap unless the button
    // shows one at a time.
    constexpr Vec2 Foot{0, -78};
    button.prizeGroup = addPriceTag(card, skin.cost, {172, 62}).at(Foot);
    const Node status = Style::pill(card, "Status", {172, 50}).at(Foot);
    button.statusGroup = status;
    button.statusLabel = status.label("Label", "", Type::sized(Type::Heading, 24));
    button.timerLabel = card.label("Trial Time", "", Type::coloured(Type::Number, Palette::Gold)).at(Foot);
    return button;
}

// The confirmations

Style::Dialog addConfirmation(Node canvas, std::string name, PurchaseDialogs& dialogs) {
    const auto dialog = Style::dialog(canvas, std::move(name), "UI_Title_ConfirmPurchase", {540, 520});
    auto& confirm = dialog.root.add<ConfirmPurchaseDialog>();
    // Written into the caller's dialogs, so a PurchaseDialogs copied before this call lacks the
    // confirmation. costLabel is left to the caller, as the two confirmations carry the price on
    // different buttons.
    dialogs.confirmDlg = confirm;
    dialogs.confirmDlgToggle = dialog.toggle;
    Style::closeCross(dialog);
    stackContent(dialog, 16);
    const Node stage = dialog.frame.child("Stage").size(190);
    Style::rays(stage, "Rays", 280, Palette::Cyan.withAlpha(0.3f));
    confirm.itemImg = Style::icon(stage, "Picture", "", 160);
    confirm.nameLabel = dialog.frame.label("Name", "", Type::Title).size(440, 56);
    return dialog;
}

void addItemConfirmation(Node canvas, PurchaseDialogs& dialogs) {
    const auto dialog = addConfirmation(canvas, "Buy Item Dialog", dialogs);
    const Node buy = Style::priceButton(dialog.frame, "Buy", {dialog.toggle, &OpenCloseDialog::close});
    // A second handler on the same button: the one given above closes the dialog.
    buy.get<Button>().onClick.add(dialogs.confirmDlg, &ConfirmPurchaseDialog::onConfirmed);
    dialogs.confirmDlg->costLabel = Style::labelOf(buy);
}

void addBallConfirmation(Node canvas, PurchaseDialogs& dialogs) {
    const auto dialog = addConfirmation(canvas, "Buy Ball Dialog", dialogs);
    auto& trial = dialog.root.add<TryBallVisual>();
    // Copied after addConfirmation has set the confirmation and its toggle; copied earlier, the
    // trial would lack both.
    static_cast<PurchaseDialogs&>(trial) = dialogs;
    trial.ballName = dialogs.confirmDlg->nameLabel;
    trial.ballImg = dialogs.confirmDlg->itemImg;

    const Node choices = dialog.frame.row("Choices", 24);
    const auto choice = [&](const std::string& name, std::string_view key, Face face, Action onClick) {
        const Node column = choices.column(name + " Choice", 8);
        Style::text(column, "Caption", key, Type::Caption);
        return Style::labelOf(Style::button(column, name, {"", "items/coin", face, {216, 88}}, std::move(onClick)));
    };
    // The trial's price is written once, here, while the label of the Buy button goes to costLabel
    // so that it can be set for the ball in question.
    choice("Try", "Btn_TryForADay", Face::Blue, {trial, &TryBallVisual::onSelectTrial}).get<Label>().text =
        std::to_string(trial.cost);
    dialogs.confirmDlg->costLabel =
        choice("Buy", "Btn_BuyForGood", Face::Green, {dialogs.confirmDlg, &ConfirmPurchaseDialog::onConfirmed});
}

// The view

/// Returns the tab's page.
Node addTab(Node row, ShopView& shop, const std::string& name, std::string_view key, Action onClick) {
    // Adds one entry to each of the four tab lists, so the order of the calls fixes the index:
    // Bundles 0, Coins 1, Balls 2. Off is stretched over the chosen picture, and the label comes
    // after it to stay visible on both. shopScroll must be set before the first call.
    constexpr Vec2 Size{212, 76};
    const Node chosen = row.image(name + " Tab", Sprite("ui/tab-on")).size(Size);
    shop.shopTabItems.push_back(chosen.image("Off", Sprite("ui/tab-off")).stretch());
    Style::text(chosen, "Label", key, Type::sized(Type::Heading, 28));
    shop.shopTabButtons.push_back(Style::touchRegion(chosen, "Touch Region", std::move(onClick)));

    const Node page = Node(shop.shopScroll->object()).column(name + " Page", Gap).dock(Anchor::Top);
    page.get<LayoutGroup>().padding = {0, Gap};
    shop.shopTabs.push_back(page);
    shop.shopTabContents.push_back(page);
    return page;
}

ShopView& addView(Node canvas) {
    // The close action looks the shop up when it is clicked, because the ShopView does not exist
    // yet while the screen is being built.
    const auto view =
        Style::fullScreen(canvas, "Shop View", "UI_Title_Shop", [] { QuellmoorGame::Instance->shopView->close(); });
    view.root->setActive(true);
    view.root.add<TriggerMessage>();
    view.root.add<SendOpenInGameShopViewAnalytics>();
    auto& shop = view.root.add<ShopView>();
    shop.dialogToggle = view.toggle;
    shop.viewTr = view.frame;
    // The title moves into a group together with the coin display, so that titleBar covers both.
    const Node titleBar = Node(*view.title->parent()).group("Title Bar");
    view.title->setParent(*titleBar, false);
    addCoinDisplay(titleBar).dock(Anchor::Right).at(-24, 0);
    shop.titleBar = titleBar;

    shop.adjustForNotch = view.root.add<AdjustForIPhoneX>();
    shop.adjustForNotch->targetTr = view.frame;
    shop.adjustForNotch->adjustByOffset = false;
    shop.adjustForNotch->debugOffset = 0;
    shop.shopScroll = view.frame.child("Pages").stretch(0, TabRowHeight, 0, 0).clipped().add<ScrollView>();
    return shop;
}

} // namespace

void addShop(Node views, Node dialogCanvas, QuellmoorGame& app) {
    ShopView& shop = addView(views);
    app.shopView = shop;
    app.shopViewNotchAdjust = shop.adjustForNotch;

    const auto shortOfCoins = buildInfoDialog(dialogCanvas, "Not Enough Coins", "UI_NotEnoughCoins");
    app.notEnoughCoinDialogToggle = shortOfCoins.toggle;
    PurchaseDialogs forItems{.infoDlgToggle = shortOfCoins.toggle, .infoDlg = shortOfCoins.root};
    // Copied before the confirmations are added, so both share the dialog for missing coins while
    // each gets its own confirmation.
    PurchaseDialogs forBalls = forItems;
    addItemConfirmation(dialogCanvas, forItems);
    addBallConfirmation(dialogCanvas, forBalls);
    app.confirmBuyBallToggle = forBalls.confirmDlgToggle;
    // Created before the confirmations on the same canvas, it would otherwise lie beneath them.
    shortOfCoins.root->bringToFront();
    const Counter counter{app, shop.object().add<ShowPowerUpAmount>(), forItems};

    const Node tabs = Node(*shop.viewTr).row("Tabs", Gap).dock(Anchor::Top).at(0, -24);
    const Node bundles = addTab(tabs, shop, "Bundles", "UI_Shop_Bundles", {shop, &ShopView::OnClickBundleTab});
    shop.largeItemGroupPadding = bundles.add<ShowHideLayoutPaddingItem>();
    addSlots(bundles, LargePacks, addLargeCard, counter, shop.largeCardGroup, shop.largeGroupActive);

    fillCoinPage(addTab(tabs, shop, "Coins", "UI_Shop_Coins", {shop, &ShopView::OnClickCoinTab}), shop, counter);

    const Node balls = addTab(tabs, shop, "Balls", "UI_Shop_Balls", {shop, &ShopView::OnClickBallTab});
    const Node grid = balls.grid("Ball Cards", 3, Vec2(Gap));
    auto& list = views.add<BallVisualList>();
    for (const ItemType* skin : app.settings->ballTypeList)
        list.buttons.emplace_back(addBallCard(grid, *skin, forBalls));
}

} // namespace Tarvend::Quellmoor::Scenes
