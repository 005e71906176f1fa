/*
 * Builds the node tree of the event scene and wires it to a single EventChallengeScene component.
 * buildEventScene adds that component first, because the map, header and control builders write
 * their nodes into its fields and bind its methods as click handlers. Many parts start hidden or
 * share a spot with an alternative, so what the player sees depends on how the component switches
 * them. Levels and reward slots are built here in rising order, while hearts are handed over as a
 * building function.
 */
#include "core/CentralConfig.h"
#include "core/save/GameSave.h"
#include "economy/rewards/Rewards.h"
#include "scenes/SceneList.h"
#include "scenes/economy/EconomyViews.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/social/SocialParts.h"
#include "social/challenge/ChallengeLeaderboardUI.h"
#include "social/challenge/ChallengeWidgets.h"
#include "social/challenge/EventChallengeScene.h"

namespace Tarvend::Quellmoor::Scenes {

using Style::Face;

namespace {

constexpr float HeaderHeight = 214;
constexpr float ControlsHeight = 164;
constexpr float FirstLevelHeight = EventChallengeScene::FirstLevelHeight;
constexpr float LevelOffset = 92; ///< From the middle, to the left and to the right in turn.
// The reward rails on the map and their captions in the header both use this offset, so a caption
// stays in line with its rail when the value changes.
constexpr float TrackOffset = 284;
constexpr float LevelSpacing = EventChallengeScene::LevelSpacing;

/// The way to the next level, which lies up and to that side.
Node addLine(Node button, std::string name, float side) {
    // Levels stand 92 left and 92 right of the middle in turn, so neighbours are 184 apart
    // sideways and LevelSpacing apart in height. The picture is as long as that diagonal, centred
    // on its halfway point and turned from the x axis, so it reaches from one button centre to the
    // next whatever the spacing.
    const Vec2 way{2 * LevelOffset * side, LevelSpacing};
    return button.image(std::move(name), Sprite("map/path-straight"))
        .size(glm::length(way), 80)
        .at(way / 2.0f)
        .angle(signedAngle({1, 0}, way))
        .hidden();
}

Node addMark(Node face, std::string name, std::string_view picture, Color color) {
    // Both marks use this spot at the upper right of the face and start hidden; showing the two
    // together would stack them.
    const Node mark = face.image(std::move(name), Sprite("ui/circle")).size(42).at(46, 44).tint(color).hidden();
    Style::icon(mark, "Icon", picture, 26);
    return mark;
}

// The clips scale the face and not the root, so the path lines and the halo keep their size.
// Highlight starts and ends at 1, which lets it loop without a jump. Reset holds 1, because a loop
// stopped midway can leave the face as large as 1.12.
Animator& addPulse(Node root, Node face) {
    auto& animator = root.add<Animator>();
    animator.addClip("Highlight", 1.2f).scale(face, {{0, 1}, {0.25f, 1.12f}, {1.2f, 1}}).loop();
    animator.addClip("Reset", 0.01f).scale(face, Curve::constant(1));
    return animator;
}

void buildLevelButton(Node root) {
    auto& button = root.add<ChallengeLevelButton>();
    // Every button gets a line to either side, although its next level lies on one side only.
    // Level 1 stands on the left, so the right line is the one that leads to level 2.
    button.leftLine = addLine(root, "Left Line", -1);
    button.rightLine = addLine(root, "Right Line", 1);
    button.bottomImg = root.image("Halo", Sprite("map/halo")).scale(0.9f);

    const Node face = root.child("Face");
    button.highlightAnim = addPulse(root, face);
    button.levelBack = face.image("Back", Sprite("ui/circle")).size(128);
    button.frameImg = face.image("Frame", Sprite("map/button-locked")).scale(0.86f).at(0, -3);
    button.nonBossGroup = face.image("Gloss", Sprite("map/gloss")).scale(0.86f);
    button.bossIconObj = face.image("Boss", Sprite("map/boss")).scale(0.56f).at(0, 62);
    button.levelLabel = face.label("Number", "", Type::sized(Type::Title, 44)).size(80, 60).at(0, 2);

    const Node locked = face.image("Locked", Sprite("ui/circle")).size(130).tint(Palette::Night.withAlpha(0.55f));
    Style::icon(locked, "Lock", "icons/lock", 34).at(0, -46).tint(Palette::Muted);
    button.lockedGroup = locked;
    const Node unlocked = face.child("Unlocked");
    // There is one complete arc for each star count, all in the same place: a result of two stars
    // is the arc at index 1, not two arcs shown together. They hang from the unlocked group, so
    // they belong to it when the groups are switched.
    for (int stars = 1; stars <= 3; ++stars)
        button.starGroups[stars - 1] = starArc(unlocked, fmt::format("{} Stars", stars), stars, 40).at(0, -54);
    button.unlockedGroup = unlocked;

    button.currentIcon = face.image("Current", Sprite("social/here")).at(0, 100).hidden();
    button.passMark = addMark(face, "Passed", "icons/check", Palette::Green);
    button.failedMark = addMark(face, "Failed", "icons/close", Palette::Red);
}

// Content must already have its final size, because the rail copies its height. The slots are
// appended in reward order, so index 0 is the first reward of the track. They all start at the
// foot of the rail, with no height of their own set here.
void addTrack(Node content, std::string_view name, float x, Color color, std::vector<Ref<ChallengeRewardItem>>& slots) {
    content.box(fmt::format("{} Rail", name), color.withAlpha(0.25f)).size(6, content->size().y).at(x, 0);
    for (int index = 0; index < GameSave::CHALLENGE_REWARDCOUNT; ++index) {
        const Node slot = content.child(fmt::format("{} {}", name, index + 1)).anchor(Anchor::Bottom).at(x, 0);
        // The slot has to be built before it is stored, since the list refers to the
        // ChallengeRewardItem that this call puts on the node.
        buildRewardSlot(slot.hidden());
        slots.push_back(slot);
    }
}

void addMap(Node canvas, EventChallengeScene& event) {
    constexpr int Levels = GameSave::CHALLENGE_LEVELCOUNT;
    const Node view = canvas.child("Level List").stretch(0, HeaderHeight, 0, ControlsHeight);
    const Node content =
        view.child("Content").dock(Anchor::Bottom).size(Screen::Width, FirstLevelHeight + LevelSpacing * Levels + 40);
    // The scroll view and the event share this one node, so a position set through containerTr is
    // the scroll position of the map.
    view.add<ScrollView>().content = event.containerTr = content;

    addTrack(content, "Free Reward", -TrackOffset, Palette::Cyan, event._freeRewardItems);
    addTrack(content, "Bonus Reward", TrackOffset, Palette::Gold, event._bonusRewardItems);
    for (int level = 0; level < Levels; ++level) {
        // Names count from 1 and the list from 0: "Event Level 1" is index 0 and stands at -92,
        // "Event Level 2" is index 1 and stands at 92.
        const Node button = content.child(fmt::format("Event Level {}", level + 1))
                                .anchor(Anchor::Bottom)
                                .at(level % 2 == 0 ? -LevelOffset : LevelOffset,
                                    FirstLevelHeight + LevelSpacing * static_cast<float>(level));
        buildLevelButton(button);
        event._challengeLevelButtons.push_back(button);
    }
}

void addTitleBar(Node bar, EventChallengeScene& event) {
    Style::iconButton(bar, "Home", "icons/back", {event, &EventChallengeScene::OnClickBackToHome}, Face::Blue, 80)
        .anchor(Anchor::Left)
        .at(64, 0);
    event.nameLabel = bar.label("Name", "", Type::cutToFit(Type::Title)).size(400, 54).at(0, 20);
    const Node timer = bar.row("Timer", 8).at(0, -28);
    Style::icon(timer, "Clock", "icons/clock", 24).tint(Palette::Muted);
    event.timerLabel = timer.label("Time", "", Type::Caption);
    Style::iconButton(bar, "Info", "icons/info", {event, &EventChallengeScene::OnClickInfoButton}, Face::Blue, 80)
        .anchor(Anchor::Right)
        .at(-64, 0);
    event.topBar = bar;
}

void addStatus(Node group, EventChallengeScene& event) {
    event.playingLevelLabel = Style::labelOf(Style::currency(group, "Level", "social/challenge", 150).at(-250, 0));
    const Node bar = group.row("Life Bar", 4);
    const Node hearts = bar.row("Lives", 6);
    // The row is empty at this point. Taking its width from its children lets the outer row place
    // the count beside however many hearts are added later.
    hearts.get<LayoutGroup>().fitWidth = true;
    event._challengeHPRoot = hearts;
    event.livesCountLabel = bar.label("Count", "", Type::sized(Type::Number, 26)).hidden();
    // A function instead of a hidden sample node: it turns the node it is given into a finished
    // heart.
    event.hpTemplete = [](Node heart) { buildHeart(heart.named("Life").size(52)); };
    addCoinDisplay(group, 170).at(250, 0);
    event.topGroup = group;
}

void addHeader(Node canvas, EventChallengeScene& event) {
    const Node header =
        canvas.box("Header", Palette::Panel).size(Screen::Width, HeaderHeight).dock(Anchor::Top).blocking();
    header.box("Rim", Palette::Rim).size(Screen::Width, 3).dock(Anchor::Bottom);
    addTitleBar(header.child("Title Bar").size(Screen::Width, 128).dock(Anchor::Top), event);
    addStatus(header.child("Status").anchor(Anchor::Bottom).at(0, 48), event);

    const auto addCaption = [&](std::string name, std::string_view key, float x, Color color) {
        // The pill is centred 34 below the lower edge of the header, so it hangs over the top of
        // the map while still belonging to the header.
        const Node pill = Style::pill(header, std::move(name), {128, 44}).anchor(Anchor::Bottom).at(x, -34);
        Style::text(pill, "Text", key, Type::coloured(Type::sized(Type::Heading, 22), color));
        return pill;
    };
    addCaption("Free Track", "UI_FreeTrack", -TrackOffset, Palette::Cyan);
    const Node bonus = addCaption("Bonus Track", "UI_Title_BonusTrack", TrackOffset, Palette::Gold);
    // The button is a child of the caption and moves with it. Its centre lies 58 below that of the
    // pill, which is 92 below the edge of the header.
    event.buyBonusRewardButton =
        Style::button(bonus, "Unlock Bonus", {"Btn_Unlock", "icons/video", Face::Gold, {128, 60}},
                      {event, &EventChallengeScene::OnClickBonusButton})
            .at(0, -58);
}

/// A button and its greyed twin.
std::pair<Node, Node> sideControl(Node band, const std::string& name, Style::ButtonLook look, float x, Action onClick) {
    // The look is a copy, so the size and later the face can be changed without touching the
    // caller's. Both twins get the same x, and the grey one is a bare face without an action.
    look.size = {170, 84};
    const Node normal = Style::button(band, name, look, std::move(onClick)).at(x, 0);
    look.face = Face::Grey;
    return {normal, Style::buttonFace(band, "No " + name, look).at(x, 0)};
}

void addControls(Node band, EventChallengeScene& event) {
    constexpr Vec2 PlaySize{300, 108};
    const Node play = band.child("Play").size(PlaySize);
    // The three faces lie on top of each other in one node of the same size. They carry no action
    // themselves; the touch region below takes the click for whichever is showing.
    event.normalPlayButton = Style::buttonFace(play, "Normal", {"Btn_Start", "icons/play", Face::Green, PlaySize});
    event.greyPlayButton = Style::buttonFace(play, "Closed", {"Btn_EventOver", {}, Face::Grey, PlaySize});
    const Node spend = Style::buttonFace(play, "Spend", {{}, "items/coin", Face::Gold, PlaySize});
    event.spendPlayButton = spend;
    event.playOnCoins = Style::labelOf(spend);
    Style::icon(spend, "Heart", "items/heart", 60).anchor(Anchor::TopLeft).at(16, -12);
    event.playButtonTouchRegion =
        Style::touchRegion(play, "Touch Region", {event, &EventChallengeScene::OnClickPlayButton});

    // The retry button has the size of Play and shares the middle of the band with it, so the two
    // are alternatives.
    const Node retry =
        Style::priceButton(band, "New Circle", {event, &EventChallengeScene::OnClickRetryButton}, PlaySize);
    event.retryButton = retry;
    event.retryCostLabel = Style::labelOf(retry);
    Style::text(Style::pill(retry, "Caption", {170, 40}).anchor(Anchor::Top), "Text", "Btn_Retry",
                Type::sized(Type::Heading, 22));

    // The order of the pair matters: the normal button comes first and its grey twin second, and
    // swapping them would still compile. At 256 from the middle a button 170 wide begins at 171,
    // which leaves 21 beside the 300 wide Play.
    std::tie(event.normalRestarButton, event.greyRestartButton) =
        sideControl(band, "Restart", {"Btn_RestartRun", "icons/restart", Face::Red}, -256,
                    {event, &EventChallengeScene::OnClickRestartButton});
    std::tie(event.leaderboardNormal, event.leaderboardGrey) =
        sideControl(band, "Event Ranking", {"Btn_EventRanking", "icons/trophy", Face::Blue}, 256,
                    {event, &EventChallengeScene::OnClcikLeaderboardButton});
}

} // namespace

void buildEventScene(Node root) {
    // The component sits on a node of its own beside the canvases, so it reaches their contents
    // through the references set below.
    auto& event = root.child("Event Map").add<EventChallengeScene>();
    // The level pack and the reward bundle are kept as pointers to shared data. The scene does not
    // own them, and they have to outlive it.
    event.activityLevelPack = &CentralConfig::packaged().eventPack;
    event.rewardBundleTemplete = &Rewards::bundle("gift");
    event.bgmKey = soundKey("music_map");
    event.clickSfx = soundKey("whoosh");

    root.canvas("Backdrop", CanvasOrder::Backdrop).image("Picture", Sprite("backdrops/event")).stretch();
    const Node canvas = root.canvas("Event Board", CanvasOrder::Map);
    addMap(canvas, event);
    addHeader(canvas, event);
    addControls(footer(canvas, ControlsHeight), event);
    // The leaderboard gets a separate canvas in the dialog order, apart from the map, header and
    // controls.
    event.leaderboardUI = addChallengeLeaderboard(root.canvas("Event Dialogs", CanvasOrder::SceneDialogs));
}

} // namespace Tarvend::Quellmoor::Scenes
