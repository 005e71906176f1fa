#include "core/QuellmoorGame.h"
#include "core/motion/ShakeEffect.h"
#include "helpers/bus/GameEvents.h"
#include "scenes/hud/HudParts.h"
#include "ui/hud/ScoreDisplay.h"
#include "ui/hud/SkillFeedManager.h"
#include "ui/hud/bonus/BonusCompletionDlg.h"
#include "ui/hud/bonus/BonusGameUI.h"
#include "ui/kit/BatchChangeImageColor.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"
#include "ui/kit/layout/Anchors.h"
#include "ui/kit/layout/ShownWith.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr float CashDockScale = 0.6f, CashPitch = 66;
/// The room between the pause button and the cash buttons, which stand left of the shop.
constexpr Vec2 MiddleSize{360, 112};
constexpr float MiddleX = -68;
constexpr float BarWidth = 330;
constexpr float UpperLine = 26, LowerLine = -26;

void addScore(Node middle, GameSceneUIHub& hub) {
    constexpr std::array StarPlaces{0.3f, 0.64f, 0.98f};
    const Node root = middle.group("Score Display");
    auto& score = root.add<ScoreDisplay>();
    score.updateTime = 0.6f;
    score.updateCurve = Ease::outQuad;
    score.scoreLabel =
        root.label("Score", "0", Type::right(Type::Title)).size(230, 48).dock(Anchor::Right).at(-16, UpperLine);

    const auto bar = Style::progressBar(root, "Score Bar", {BarWidth, 26}, Palette::Gold);
    score.barFrameTr = bar.root.at(-4, LowerLine);
    score.fillerImage = bar.fill;
    for (int i = 0; i < ScoreDisplay::StarCount; ++i) {
        const Node place = Style::icon(bar.root, fmt::format("Star {}", i + 1), "ui/star-off", 48);
        score.starAnchors[i] = place.anchor(Anchor::Left).at(BarWidth * StarPlaces[i], 2);
        score.starFillerTrs[i] = Style::icon(place, "Won", "ui/star-on", 48).hidden();
    }
    hub.scoreDisplay = score;
}

void addBonusMeter(Node middle, GameSceneUIHub& hub) {
    const Node root = Style::well(middle, "Bonus Meter", MiddleSize).hidden();
    auto& bonus = root.add<BonusGameUI>();
    bonus.bgImg = root;
    bonus.bgs = {Sprite("ui/well"), Sprite("hud/jackpot-plate")};
    bonus.textColor = Palette::Gold;
    bonus.meterOutlineColor = Palette::Rim;
    bonus.curve = Ease::outQuad;
    bonus.jackPotSounds = {soundKey("jackpot"), soundKey("glass")};
    bonus.meterBorder = Style::roundedBox(root, "Border", {BarWidth + 6, 40}, Palette::Rim, 20).at(0, LowerLine);
    const auto bar = Style::progressBar(root, "Bricks", {BarWidth, 34}, Palette::Magenta);
    bar.root.at(0, LowerLine);
    bonus.meter = bar.fill;
    bonus.brickText = bar.label;

    constexpr float JackpotFromRight = 110;
    const Node jackpot = root.child("Jackpot").at(MiddleSize.x / 2 - JackpotFromRight, UpperLine);
    bonus.rays = Style::rays(jackpot, "Rays", 260).hidden();
    const Node prize = Style::amount(jackpot, "Prize", "items/coins", 48);
    bonus.prizeText = Style::labelOf(prize);
    bonus.prizeText->text = std::to_string(BonusCompletionDlg::JackpotCoins);
    bonus.shakers = {pulsing(prize)};
    bonus.glassParticle = confetti(jackpot, "Glass", "hud/shard", {Palette::Cyan, Palette::Text});
    bonus.coinParticle = confetti(jackpot, "Coins", "items/coin", {});
    bonus.anim = root.add<Animator>();
    bonus.anim->addClip("Jackpot", 0.6f).angle(jackpot, {{0, 0}, {0.15f, 9}, {0.3f, -7}, {0.45f, 4}, {0.6f, 0}});
    hub.bonusGameUI = bonus;
    hub.jackPotEffect = jackpot;
}

void addSkillFeed(Node panel, GameSceneUIHub& hub) {
    const Node banner = Style::pill(panel, "Skill Feed", {440, 76}).anchor(Anchor::BottomLeft).pivot(Anchor::TopLeft);
    auto& feed = banner.add<SkillFeedManager>();
    feed.startPos = {-480, -12};
    feed.endPos = {14, -12};
    banner.at(feed.startPos);
    feed.frequentSkills = {1, 2, 7, 19};
    // Nearly white: it also tints the icon, whose gold a bluer tint turns olive.
    feed.TitleColorBase = Color::hex(0xEEFAFF);
    feed.sfx = soundKey("skill");
    feed.visibility = banner.add<CanvasGroup>();
    feed.icon = Style::icon(banner, "Icon", {}, 56).anchor(Anchor::Left).at(44, 0);
    feed.title = banner.label("Name", "", Type::left(Type::sized(Type::Heading, 24))).stretch(84, 6, 30, 38);
    feed.description = banner.label("Effect", "", Type::left(Type::Caption)).stretch(84, 38, 24, 8);
    const Node counter = Style::badge(banner, "Counter");
    feed.activationCounter = counter;
    feed.counterText = Style::labelOf(counter);
    hub.skillFeed = feed;
}

/// The map's cash buttons show in a level too. While the player aims they stand in the panel, between the score and
/// the shop, off the board, whose walls the aim line marks where it bounces. While the app's top bar covers the panel,
/// at the end of a level, they stand below it, under the row where the bar's counters count up. They follow the bar
/// where it stands, not its counters, which a reward lifts over the panel for a second while the board is live: below
/// the lifted counters the buttons would stand on the board and jump back.
void dockCashButtons(Node panel, GameSceneUIHub& hub) {
    constexpr Vec2 InPanel{-141, 4};    ///< From the panel's right: left of the shop, and level with it.
    constexpr Vec2 BelowBar{-42, -112}; ///< From the panel's lower right corner, which the bar covers.
    const auto& app = *QuellmoorGame::Instance;
    auto& places = panel.add<ShownWith>();
    places.leader = app.topBarGroup;
    places.whereItStands = true;
    const auto dock = [&panel](std::string name, Ref<Object> guest, Vec2 anchor, Vec2 place) {
        const Node made = panel.child(std::move(name)).anchor(anchor).at(place).scale(CashDockScale);
        auto& docked = made.add<TemporaryDock>();
        docked.guest = guest;
        docked.smallestText = Type::SmallestSize;
        return made;
    };
    Vec2 along{};
    for (const Ref<Object>& button : {app.getCashButton, app.redPackageButton}) {
        places.standIns.push_back(dock("Dock", button, Anchor::Right, InPanel + along));
        places.followers.push_back(dock("Dock Below The Bar", button, Anchor::BottomRight, BelowBar + along).hidden());
        hub.dialogViewTrs.push_back(button);
        along.x -= CashPitch;
    }
}

void addButtons(Node panel, GameSceneUIHub& hub) {
    const Action pause{hub, [&hub] {
                           hub.pauseDlgToggle->openImmediately();
                           Style::sends(GameEvents::PauseGame)();
                       }};
    hub.pauseButtonTouchObj =
        Style::iconButton(panel, "Pause", "icons/pause", pause, Style::Face::Blue, 80).anchor(Anchor::Left).at(62, 0);
    hub.shopButtonObj =
        Style::iconButton(panel, "Shop", "icons/shop", Style::sends(GameEvents::OpenShopView), Style::Face::Gold, 80)
            .anchor(Anchor::Right)
            .at(-62, 0);
}

} // namespace

void addTopPanel(Node canvas, GameSceneUIHub& hub) {
    constexpr float RoomForABanner = 200;
    const Node panel = canvas.child("Top Panel").size(Screen::Width, TopPanelHeight).dock(Anchor::Top);
    panel.box("Ground", Palette::Night.withAlpha(0.8f)).stretch(0, -RoomForABanner, 0, 0);
    hub.gameSceneColorChanger->targetImages.push_back(
        panel.box("Rim", Palette::Rim).size(Screen::Width, 2).dock(Anchor::Bottom));
    hub.topPanelTr = panel;
    hub.viewMarkerA = panel.child("View Marker A").anchor(Anchor::BottomLeft).at(0, -6);

    auto& adjust = panel.add<AdjustForIPhoneX>();
    adjust.targetTr = panel;
    adjust.debugOffset = 0;
    hub.topUIsToAdjust = {adjust};

    addButtons(panel, hub);
    dockCashButtons(panel, hub);
    const Node middle = panel.child("Middle").size(MiddleSize).at(MiddleX, 0);
    addScore(middle, hub);
    addBonusMeter(middle, hub);
    const Node title = middle.label("Level", "", Type::left(Type::sized(Type::Heading, 28)))
                           .size(210, 44)
                           .dock(Anchor::Left)
                           .at(20, UpperLine);
    showsLevel(title, "UI_Hud_Level", hub);
    hub.gameSceneColorChanger->targetTexts.push_back(title);
    addSkillFeed(panel, hub);
}

} // namespace Tarvend::Quellmoor::Scenes
