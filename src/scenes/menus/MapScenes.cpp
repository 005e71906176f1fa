/*
 * Builds the two map scenes, the home map and the history map, around the same scrolling list of
 * level chunks. Each build function adds its scene component and fills in the backgrounds, then
 * calls addLevelList, which creates the backdrop and the list and wires both to the component. The
 * canvas that addLevelList returns takes the buttons particular to that scene.
 */
#include "core/CentralConfig.h"
#include "menus/map/HistoryChallengeScene.h"
#include "menus/map/LevelSelectionScene.h"
#include "scenes/SceneList.h"
#include "scenes/menus/MenuParts.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

/// Fits two chunks between the bars and the first level of a third: the map opens on the first two chunks
/// until the seventeenth level has been played, and after the sixteenth that one is next.
constexpr float ListScale = 0.61f;

// At 3 motes a second, each living 5 to 9 seconds, about 21 are in the air at once. Prewarming
// puts them there from the first frame, and the alpha of 0 at both ends of a life keeps them from
// popping in or out.
void addDriftingMotes(Node backdrop) {
    auto& motes = backdrop.child("Motes").add<ParticleSystem>();
    motes.sprite = Sprite("ui/glow");
    motes.color = Color::white().withAlpha(0.4f);
    motes.additive = true;
    motes.area = Screen::Size;
    motes.size = {8, 20};
    motes.speed = {8, 24};
    motes.direction = {70, 110};
    motes.lifetime = {5, 9};
    motes.alphaOverLife = {{0, 0}, {0.3f, 1}, {1, 0}};
    motes.rate = 3;
    motes.loop = motes.playOnEnable = motes.prewarm = true;
}

/// Returns the canvas on which the map's own buttons go.
Node addLevelList(Node root, LevelMapScene& map) {
    const Node backdrop = root.canvas("Backdrop", CanvasOrder::Backdrop);
    auto& picture = backdrop.group("Picture").add<CrossFade>();
    // Needs at least one background, since front() on an empty list is undefined. Both callers
    // fill the list first.
    picture.from = picture.to = map.backgroundImageList.front();
    map.bgRenderer = picture;
    addDriftingMotes(backdrop);

    // The chunks are not clipped: they pass beneath the bars.
    const Vec2 between{Screen::Width, Screen::Height - TopBarHeight - BottomBarHeight};
    // Dividing the size by the scale cancels out on screen: the view fills the room between the
    // bars exactly, while 100 units of that room hold about 164 units of list.
    const Node view = root.canvas("Map", CanvasOrder::Map)
                          .child("Level List")
                          .dock(Anchor::Bottom)
                          .at(0, BottomBarHeight)
                          .size(between / ListScale)
                          .scale(ListScale);
    map.viewTr = view;
    // Starts as large as the view, in the view's own unscaled units.
    map.containerTr = view.child("Content").dock(Anchor::Bottom).size(view->size());
    // A function serves as the prefab: it is given an empty node and builds a chunk on it.
    map.buttonGroupPrefab = buildLevelChunk;
    auto& scroll = view.add<ScrollView>();
    scroll.content = map.containerTr;
    scroll.onValueChanged.add(map, &LevelMapScene::onScrollValueChanged);

    auto& notch = view.add<AdjustForIPhoneX>();
    notch.targetTr = view;
    notch.adjustByOffset = false;
    notch.debugOffset = 0;
    map.levelViewNotchAdjust = notch;

    map.bgmKey = soundKey("music_map");
    map.clickSfx = soundKey("whoosh");
    // Map - 1 holds the paths, Map the levels and Map + 1 the friends' faces, so the first order
    // above everything in the list is Map + 2.
    return root.canvas("Map Buttons", CanvasOrder::Map + 2);
}

} // namespace

void buildMapScene(Node root) {
    auto& map = root.child("Home Map").add<LevelSelectionScene>();
    // Backgrounds keep the order of the themes, so a theme's index finds its picture.
    for (const ThemeDef& theme : CentralConfig::packaged().themeList)
        map.backgroundImageList.push_back(theme.mapBG);
    map.centerAdjustOffset = 0.2f; // The map opens with the current level at the foot of the view.

    const Node history = sideButton(addLevelList(root, map), "History", Side::Left, 0, "map/portal-history",
                                    "UI_Home_History", {map, &LevelSelectionScene::OnClickHistoryButton});
    // Relies on the names that sideButton gives its parts. Renaming them there breaks this lookup.
    map.historicButtonImage = history.find("Button Frame/Image");
    Style::icon(history.find("Button Frame"), "Hourglass", "balls/skin-9", 46).at(0, 4);
    map.historicButtonLock = padlock(history);
}

void buildHistoryScene(Node root) {
    auto& map = root.child("History Map").add<HistoryChallengeScene>();
    map.HistotyLevelPack = {CentralConfig::packaged().historyPack};
    // With a single background the cross-fade has nothing to change to.
    map.backgroundImageList = {Sprite("backdrops/history")};

    const Node buttons = addLevelList(root, map);
    const Node safeBox = sideButton(buttons, "Safe Box", Side::Left, 0, "items/chest", "UI_Home_SafeBox",
                                    {map, &HistoryChallengeScene::OnClickSafeBoxButton});
    map.historyRewardNitify = Style::badge(safeBox, "Dot", "!").at(-16, -16);

    // Blocks touches, because chunks scroll beneath the bar and a press on it must not land on a
    // level.
    const Node bar = buttons.image("History Bar", Sprite("map/bottom-bar")).dock(Anchor::Bottom).blocking();
    Style::text(bar, "Title", "UI_Title_History", Type::Title).at(0, -8);
    Style::iconButton(bar, "Home", "icons/back", {map, &HistoryChallengeScene::OnClickBackButton})
        .anchor(Anchor::Left)
        .at(76, -8);
}

} // namespace Tarvend::Quellmoor::Scenes
