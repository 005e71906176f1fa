/*
 * Builds the map scene: a winding trail with level buttons, a ball, a tilted camera and the input
 * that works on them. trailPoint places nodes, dots and buttons on one curve, and signboard turns
 * flat pictures towards the camera. buildTrailScene creates the trail and buttons first, hands
 * them to MapSceneControl and MapPlayerInput, and finally ties the fading mask to both: input is
 * switched on after the fade-in, and a pending scene is loaded after the fade-out.
 */
#include "core/CentralConfig.h"
#include "core/SceneIndex.h"
#include "core/motion/SimpleRotation.h"
#include "menus/trail/LevelButton.h"
#include "menus/trail/LevelTrail.h"
#include "menus/trail/MapPlayerInput.h"
#include "menus/trail/MapSceneControl.h"
#include "scenes/SceneList.h"
#include "scenes/hud/HudViews.h"
#include "scenes/menus/MenuParts.h"
#include "ui/kit/FadingMask.h"

// The first levels of the first world, on a trail that winds away from the camera over the plane y = 0.

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr int MostLevels = 10;
// Shared by the camera and signboard, so both tilt together and the pictures stay square to the
// view.
constexpr float CameraPitch = 42;
constexpr float PictureScale = 0.02f; ///< World units for one unit of a picture.

// level may be a fraction, which is how the dots between two levels get their places. Level 1 lies
// at about x 2.32 and z 5.5, and level 1.5 at z 8.25.
Vec3 trailPoint(float level) {
    return {2.6f * std::sin(level * 1.1f), 0, level * 5.5f};
}

Node placed(Node node, Vec3 position) {
    node->setLocalPosition(position);
    return node;
}

/// Faces the camera, and measures its children as pictures are measured.
Node signboard(Node parent, std::string name) {
    // The outer node carries the tilt and the returned inner one the scale, so children are sized
    // in picture units: 50 of them make 50 * 0.02 = 1 world unit.
    const Node node = parent.child(std::move(name));
    node->setLocalRotation({CameraPitch, 0, 0});
    return node.child("Picture").scale(PictureScale);
}

LevelTrail& addTrail(Node root, int levelCount, Color colour) {
    constexpr int DotsPerLevel = 7;
    const Node node = root.child("Trail");
    auto& trail = node.add<LevelTrail>();
    // At least two nodes are made even for a single level, so the trail has a stretch between two
    // points. The dots follow the true count: ten levels give 9 * 7 = 63, one level gives none.
    for (int level = 0; level < std::max(levelCount, 2); ++level)
        trail.nodeTrs.push_back(placed(node.child("Node"), trailPoint(level)));
    trail.camRotateCurve = {{0, 6}, {0.35f, -6}, {0.7f, 6}, {1, 0}};
    for (int dot = 0; dot < (levelCount - 1) * DotsPerLevel; ++dot) {
        const Node place = placed(node.child("Dot"), trailPoint(static_cast<float>(dot) / DotsPerLevel));
        signboard(place, "Sign").image("Dot", Sprite("ui/circle")).size(14).tint(colour).sorted(-1);
    }
    return trail;
}

LevelButton& addButton(Node root, int level, const ThemeDef& theme) {
    const Node node = placed(root.child(fmt::format("Level {}", level + 1)), trailPoint(level));
    auto& button = node.add<LevelButton>();
    button.btnTr = node;
    button.pickRadius = 1.5f;
    button.OnSelectionEvent.add(button, &LevelButton::gotoLevel);

    const Node sign = signboard(node, "Sign");
    button.whirlpoolObj = Style::rays(sign, "Whirlpool", 300, theme.themeColor).hidden();
    // The second argument of sorted stacks the parts of the sign: socket 1, face 2, number and
    // stars 3, beam 4.
    sign.image("Socket", Sprite("map/button-locked")).at(0, -4).sorted(0, 1);
    button.lockedIndicator = sign.image("Face", theme.mapButtonImg).at(0, -4).sorted(0, 2);
    button.levelLabel = sign.label("Number", "", Type::sized(Type::Title, 50)).sorted(0, 3);
    button.lightBeamObj = Style::glow(sign, "Beam", 0, Palette::Gold).size(130, 420).at(0, 90).sorted(0, 4).hidden();
    button.ballAnchor = sign.child("Ball Anchor").at(0, 100);

    const Node stars = starArc(sign, "Stars", 3, 46).at(0, -60);
    button.starGroup = stars;
    // The list receives children 0, 2 and 1 in that order, so its index is not the child's index:
    // button.stars[1] is child 2.
    for (const int leftToRight : {0, 2, 1})
        button.stars.push_back(Node(stars->child(leftToRight)).sorted(0, 3));
    button.offColor = Palette::Dusk;
    return button;
}

TempRainbowAnimation& addSun(Node backdrop, Color colour) {
    auto& sun = backdrop.add<TempRainbowAnimation>();
    sun.tr = Style::glow(backdrop, "Sun", 500, colour.withAlpha(0.5f));
    sun.moveFromTr = backdrop.child("Dawn").at(-260, 560);
    sun.moveToTr = backdrop.child("Noon").at(0, 420);
    sun.scaleTo = 1.8f;
    return sun;
}

MapPlayerInput& addCamera(Node root) {
    const Node anchor = root.child("Camera Anchor");
    // From a height of 18 at a pitch of 42 degrees, the centre of the view meets the ground 18 /
    // tan(42) = 20 units ahead, near z 6 and so a little past the second level.
    const Node eye = placed(anchor.child("Camera"), {0, 18, -14});
    eye->setLocalRotation({CameraPitch, 0, 0});
    auto& input = root.child("Input").add<MapPlayerInput>();
    input.viewCam = eye.add<Camera>();
    input.viewCam->orthographic = false;
    input.camAnchorTr = anchor;
    input.refSwipeTr = eye;
    input.refDistance = 32;
    input.inertiaCurve = Ease::outQuad;
    return input;
}

} // namespace

void buildTrailScene(Node root) {
    CentralConfig& config = CentralConfig::packaged();
    // front() needs at least one theme in the list.
    const ThemeDef& theme = config.themeList.front();
    const int levelCount = std::min(MostLevels, config.levelCount());

    const Node backdrop = root.canvas("Backdrop", CanvasOrder::Backdrop);
    backdrop.image("Picture", theme.mapBG).stretch();
    const Node overlay = root.canvas("Trail Overlay", CanvasOrder::Map);
    auto& home = overlay.add<LoadMap>();
    home.sceneIdx = SceneIndex::Map;
    Style::iconButton(overlay, "Home", "icons/home", {home, &LoadMap::load}).anchor(Anchor::TopLeft).at(70, -70);

    auto& map = root.child("Trail Map").add<MapSceneControl>();
    map.settings = &config;
    map.levelSceneIdx = theme.gameSceneIndex;
    map.trail = addTrail(root, levelCount, theme.themeColor);
    for (int level = 0; level < levelCount; ++level)
        map.levelButtons.emplace_back(addButton(root, level, theme));
    const Node ball = root.child("Ball");
    signboard(ball, "Sign").image("Ball", Sprite("balls/skin-0")).sorted(1);
    map.ballTr = ball;

    MapPlayerInput& input = addCamera(root);
    input.trail = map.trail;
    input.buttonLayer = map.levelButtons;
    input.tempRainbow = addSun(backdrop, theme.themeColor);
    map.playerInput = input;

    map.fadingMask = buildFadingMask(overlay);
    // The handler runs after this function has returned; the captured input refers to the
    // component itself and not to a local variable.
    map.fadingMask->OnFadeInComplete.add(input, [&input] { input.toggleInput(true); });
    map.fadingMask->OnFadeOutComplete.add(map, &MapSceneControl::loadPendingScene);
}

} // namespace Tarvend::Quellmoor::Scenes
