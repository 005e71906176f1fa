/*
 * Builds the top bar, the bottom bar and the side buttons, and stores them in the fields of the
 * game object, through which they are shown, hidden and filled later. addTopBar and addHomeButtons
 * are the two ways in, and each calls one helper for each group of pieces. Taps go to handlers of
 * the game object, to small components on the buttons, or to views looked up at the moment of the
 * tap. Much of it starts hidden, and nothing here shows it. Several helpers reach into finished
 * buttons by child names such as "Button Frame/Image", so those names must stay in step with
 * sideButton.
 */
#include "core/ItemType.h"
#include "core/QuellmoorGame.h"
#include "core/motion/SimpleRotation.h"
#include "economy/techtree/TechtreeView.h"
#include "menus/BonusGameDialog.h"
#include "menus/MarqueeView.h"
#include "menus/MenuMarkers.h"
#include "menus/settings/SettingDialog.h"
#include "menus/shop/ShopView.h"
#include "scenes/economy/EconomyViews.h"
#include "scenes/hud/HudViews.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/social/SocialViews.h"
#include "services/analytics/AnalyticsSenders.h"
#include "social/challenge/ChallengeWidgets.h"
#include "social/friends/AvatarItem.h"
#include "ui/kit/effects/IdleEffects.h"

// The bars and buttons around the map. They belong to "Main", because other scenes show some of them too.

namespace Tarvend::Quellmoor::Scenes {

namespace {

// Measured down from the bar's upper edge, to the middle of a row.
constexpr float UpperRow = -38, LowerRow = -98;

/// By its left edge, in one of the top bar's two rows.
Node inBar(Node piece, float left, float row) {
    // Positions are those of a piece's middle, so half the width is added: a pill 222 wide with
    // its left edge at 16 stands at 16 + 111 = 127. The piece must have its final size before it
    // comes here.
    return piece.anchor(Anchor::TopLeft).at(left + piece->size().x / 2, row);
}

void addProfile(Node bar, QuellmoorGame& app) {
    const Node profile = inBar(Style::pill(bar, "Profile", {222, 52}), 16, UpperRow);
    app.profileObject = app.profileButton = Style::pressable(profile, {app, &QuellmoorGame::OnClickProfileButton});
    const Node rim = profile.image("Rim", Sprite("ui/circle")).size(64).anchor(Anchor::Left).at(26, 0);
    app.playerAvatar = buildAvatar(rim.child("Avatar").size(58));
    // A nickname can be of any length and hold any characters. It is cut to the room it has, and
    // with rich text off, tags in it appear as plain letters instead of changing the style.
    TextStyle plain = Type::cutToFit(Type::left(Type::sized(Type::Heading, 24)));
    plain.richText = false;
    app.playerNickName = profile.label("Nickname", "", plain).stretch(66, 0, 14, 0);
}

void addStamina(Node bar, QuellmoorGame& app) {
    const Node group = inBar(Style::pill(bar, "Stamina", {222, 48}), 16, LowerRow).hidden();
    app.hPGroup = group;
    app.hpObject = buildHeart(group.child("Heart").size(54).anchor(Anchor::Left).at(26, 0));
    // The parts share the pill's 222 without overlapping. From its middle, the heart ends at -58,
    // the count runs from -58 to -6, the countdown from -2 to 70, and the refill button starts at
    // 70. Widening one means moving its neighbours.
    app.hpLabel = group.label("Count", "", Type::sized(Type::Number, 24)).size(52, 40).at(-32, 0);
    app.countDownLabel = group.label("Countdown", "", Type::sized(Type::Caption, 20)).size(72, 44).at(34, 0);
    app.addHpButton = Style::iconButton(group, "Refill", "icons/plus", {app, &QuellmoorGame::OnClickAddHpButton},
                                        Style::Face::Green, 46)
                          .anchor(Anchor::Right)
                          .at(-18, 0);
}

void addCurrencies(Node bar, QuellmoorGame& app) {
    // The upper row is laid out by hand: the profile ends at 16 + 222 = 238, coins run from 260 to
    // 436, stardust from 456 to 632, and the settings button starts at 646.
    const Node coins = inBar(addCoinDisplay(bar, 176), 260, UpperRow);
    // The shop view is read when the coins are tapped, not now, so it may be set after the bar has
    // been built.
    Style::pressable(coins, {app, [&app] { app.shopView->open(ShopView::CoinTab); }});
    app.globalCoinDisplayGroup = coins;
    app.coinCollecterTr = Style::iconOf(coins);

    const Node stardust = inBar(addStardustBar(bar, 176), 456, UpperRow);
    app.globalStardustDisplayGroup = stardust;
    app.stardustCollectorTr = Style::iconOf(stardust);

    // Scaled after it is placed, so it shrinks about its middle and its left edge ends up slightly
    // to the right of 260.
    const Node stars = inBar(buildStarBar(bar), 260, LowerRow).scale(0.9f);
    app.starRewardDisplay = stars;
    // Reads through the field set on the line above, so the two must stay in this order.
    app.starCollectorTr = app.starRewardDisplay->starIconTr;

    Style::pressable(inBar(addCashDisplay(bar, 166), 540, LowerRow), {app, &QuellmoorGame::OnClickExchangeButton});
}

// Makes just the looks of a button in the bottom bar; the caller adds what a tap does. Places
// count from 0 at the left, and subtracting 1.5 centres four of them: they stand at -258, -86, 86
// and 258. A fifth would need another middle.
Node addBarButton(Node bar, std::string name, int place, std::string_view picture, std::string_view key, Color colour) {
    const Node button = bar.child(std::move(name)).size(120, 112).anchor(Anchor::Bottom).at((place - 1.5f) * 172, 70);
    Style::glow(button, "Glow", 130, colour.withAlpha(0.3f)).at(0, 14);
    Style::icon(button, "Icon", picture, 62).at(0, 14).tint(colour);
    Style::text(button, "Label", key, Type::sized(Type::Heading, 23)).size(150, 32).at(0, -40);
    return button;
}

void addBottomBar(Node group, QuellmoorGame& app) {
    const Node bar = group.image("Bottom Bar", Sprite("map/bottom-bar")).dock(Anchor::Bottom).blocking();
    auto& buttons = bar.add<BottomBar>();

    const Node shop = addBarButton(bar, "Shop", 0, "icons/shop", "UI_Title_Shop", Palette::Gold);
    buttons.shopButton = shop;
    app.shopButtonToggle = shop.add<ShopButtonToggle>();
    app.shopButtonToggle->iconObj = Style::iconOf(shop);
    // The shop is pressed through a child region, not through the button's own node as its
    // neighbours are, so the toggle can hold the icon and the touch area separately.
    app.shopButtonToggle->touchObj =
        Style::touchRegion(shop, "Touch Region", {app, [&app] { app.shopView->open(ShopView::CoinTab); }});

    const Node skills = addBarButton(bar, "Skills", 1, "icons/tree", "UI_Home_Skills", Palette::Violet);
    buttons.teachTreeButton = Style::pressable(skills, {skills.add<ToTechTree>(), &ToTechTree::openTechtree});
    auto& owed = skills.add<PendingCrystalCompensationHighlight>();
    owed.highlightObj = Style::badge(skills, "Dot", "!").hidden();
    // Added beside the handler that opens the tree, so one tap does both: it opens the tree and
    // turns the highlight off.
    skills.get<Button>().onClick.add(owed, &PendingCrystalCompensationHighlight::turnOff);

    const Node ranking = addBarButton(bar, "Ranking", 2, "icons/trophy", "UI_Home_Leaderboard", Palette::Cyan);
    buttons.leaderboardButton = Style::pressable(ranking, opensLeaderboard(ranking));
    const Node gifts = addBarButton(bar, "Gifts", 3, "icons/gift", "UI_Home_Gifts", Palette::Magenta);
    buttons.giftButton = Style::pressable(gifts, opensGifts(gifts));

    auto& report = bar.add<SendMapClickAnalytics>();
    // The numbers follow the order of the list below: shop 2, skills 3, ranking 4, gifts 5.
    // Reordering the list or inserting into it changes what the reports mean.
    int action = 2; // The first that the map's event leaves to the buttons.
    // This has to come after the buttons are made pressable, because it adds to the Button each
    // already has. The shop's sits on its touch region.
    for (const Node button : {shop.find("Touch Region"), skills, ranking, gifts})
        button.get<Button>().onClick.add(report, [&report, action = action++] { report.send(action); });
}

void addBonusButton(Node group, QuellmoorGame& app) {
    const Node button = sideButton(group, "Bonus Game", Side::Left, 1, "items/gift", "UI_Home_Bonus",
                                   {app, &QuellmoorGame::OnClickBonusGameButton});
    auto& marks = button.hidden().add<BonusGameMapButton>();
    const Node tag =
        Style::roundedBox(button, "Free", {58, 26}, Palette::Green.shaded(0.75f), 13).at(-20, 46).angle(12);
    Style::text(tag, "Label", "Btn_Free", Type::sized(Type::Heading, 18)).stretch(4, 0, 4, 0);
    marks.freeLabel = tag;
    marks.notification = Style::badge(button, "Dot").size(24).at(-16, -16);
    app.bonusGameButton = marks;
}

void addEventButton(Node group, QuellmoorGame& app) {
    const Node button = sideButton(group, "Event", Side::Left, 2, "map/portal-event", "UI_Home_Event",
                                   {app, &QuellmoorGame::OnClickNightMareButton});
    app.activityButton = button.hidden();
    // The field holds the portal picture alone. The skull is a separate icon in the same frame, so
    // a new sprite for the portal leaves it in place.
    app.activityImage = button.find("Button Frame/Image");
    Style::icon(button.find("Button Frame"), "Skull", "balls/skin-10", 46).at(0, 4);
    app.activityLock = padlock(button);
    app.activityTimerText = button.label("Time Left", "", Type::sized(Type::Number, 17)).size(96, 24).at(0, -66);
}

void addFreeCoinsButton(Node group, QuellmoorGame& app) {
    const Node button = sideButton(group, "Free Coins", Side::Right, 3, "items/coins", "UI_Home_FreeCoins",
                                   {app, &QuellmoorGame::onClickRewardButton});
    // Hangs on the picture rather than on the button, so it moves along with the picture.
    Style::badge(button.find("Button Frame/Image"), "Bubble").size(32).at(2, 0);
    app.rewardAdsButton = button.hidden();
}

/// Its three effects are switched on while there is enough for an exchange.
void addCashButton(Node canvas, QuellmoorGame& app) {
    const Node button = sideButton(canvas, "Cash", Side::Right, 1, "items/cash-coin", "UI_Home_Cash",
                                   {app, &QuellmoorGame::OnClickExchangeButton});
    app.getCashButton = button.hidden();
    const Node frame = button.find("Button Frame");
    const Node rays = Style::rays(frame, "Rays", 92, Palette::Gold.withAlpha(0.5f));
    // The frame already holds its picture, so the rays are moved to the first place to lie behind
    // it.
    rays->setSiblingIndex(0);
    rays.get<SimpleRotation>().setEnabled(false);

    auto& wobble = frame.find("Image").add<Animator>();
    wobble.initialClip = "Wobble";
    // The swing ends at 0.5 of 1.6 seconds, so the picture rests for 1.1 seconds before each
    // repeat.
    wobble.addClip("Wobble", 1.6f).angle(wobble.object(), {{0, 0}, {0.1f, 12}, {0.3f, -12}, {0.5f, 0}}).loop();
    wobble.setEnabled(false);

    auto& blink = button.add<FakeBlinkEffects>();
    // The sparkles start at scale 0 and so stay unseen until the blinking enlarges them.
    for (const Vec2 place : {Vec2(-30, 30), Vec2(32, -6)})
        blink.targetList.push_back(frame.image("Sparkle", Sprite("ui/sparkle")).size(16).at(place).scale(0));
    blink.setEnabled(false);

    // A sibling of the cash button, placed once from its position. It neither moves nor hides with
    // that button, so it has to be switched by itself.
    app.cashTutorialButton = Style::iconButton(canvas, "About Cash", "icons/help",
                                               {app, &QuellmoorGame::OnClickCashTutorialButton}, Style::Face::Blue, 38)
                                 .anchor(Anchor::TopRight)
                                 .at(button->anchoredPosition() + Vec2(35, 48))
                                 .hidden();
}

/// The ticker's own window is narrow, so it is shown enlarged.
void addTicker(Node group, QuellmoorGame& app) {
    // What lies inside the window is divided by the zoom, to come out at the intended size: a
    // height of 40 / 2.5 = 16 and letters of 22 / 2.5 = 8.8 are shown as 40 and 22.
    constexpr float Zoom = 2.5f, Height = 40;
    const Node root = group.child("Ticker").anchor(Anchor::Top).at(0, -TopBarHeight - 34).hidden();
    auto& ticker = root.add<MarqueeView>();
    ticker.m_Ground = Style::pill(root, "Ground", {MarqueeView::WindowWidth * Zoom + 32, Height});
    const Node window = root.child("Window").size(MarqueeView::WindowWidth, Height / Zoom).scale(Zoom).clipped();
    // Shifted by the start position, so that x = START_POS within the track falls on the window's
    // right edge.
    const Node track = window.child("Track").anchor(Anchor::Right).at(-MarqueeView::START_POS);
    const TextStyle style = Type::coloured(Type::left(Type::sized(Type::Heading, 22 / Zoom)), Palette::Gold);
    ticker.m_Text = track.label("News", "", style);
    // The text moves in the window's enlarged units, so without this it would run 2.5 times as
    // fast on the screen.
    ticker.m_Speed /= Zoom;
    app.marqueeView = ticker;
}

} // namespace

void addTopBar(Node canvas, QuellmoorGame& app) {
    const Node bar = canvas.child("Top Bar").size(Screen::Width, TopBarHeight).dock(Anchor::Top).blocking().hidden();
    app.topBarGroup = bar;
    bar.image("Shade", Sprite("map/top-shade")).dock(Anchor::Top);
    addProfile(bar, app);
    addStamina(bar, app);
    addCurrencies(bar.group("Currencies"), app); // Lifted above the dialogs while a reward flies into it.
    const Action openSettings{app, [&app] { app.settingDialog->Show(); }};
    app.settingsBtnObj =
        inBar(Style::iconButton(bar, "Settings", "icons/gear", openSettings, Style::Face::Blue, 62), 646, UpperRow);
    // Made last, so that it lies over the rest of the bar and takes its touches while it is shown.
    app.topBarBlockerObj = bar.group("Blocker").blocking().hidden();
}

void addHomeButtons(Node canvas, QuellmoorGame& app) {
    // All that only the home map has comes and goes with the bottom bar.
    const Node homeOnly = canvas.group("Home Only").hidden();
    // The field holds the whole group, not just the bar. The bonus, event and free coins buttons
    // and the ticker are hidden on their own account too, so showing the group does not reveal
    // them.
    app.bottomBarObj = homeOnly;
    addBottomBar(homeOnly, app);
    addBonusButton(homeOnly, app);
    addEventButton(homeOnly, app);
    addFreeCoinsButton(homeOnly, app);
    addTicker(homeOnly, app);

    // The slots on the right are fixed: check-in 0, cash 1, red packet 2, free coins 3. A hidden
    // button leaves its gap. The first three hang on the canvas, outside the home group, so they
    // can be shown without it; the level's top panel docks the cash and red packet buttons.
    const Node checkIn =
        sideButton(canvas, "Check In", Side::Right, 0, "icons/calendar", "UI_Home_CheckIn", opensCheckIn());
    checkIn.find("Button Frame/Image").size(52).tint(Palette::Green);
    app.dailyGiftBtnObj = checkIn.hidden();
    addCashButton(canvas, app);
    app.redPackageButton = sideButton(canvas, "Red Packet", Side::Right, 2, "items/red-pack", "UI_Home_RedPack",
                                      {app, &QuellmoorGame::OnClickRedPackButton})
                               .hidden();
}

} // namespace Tarvend::Quellmoor::Scenes
