/*
 * Builds the playing scene for a world or the bonus round: board, camera, walls, scenery, launcher
 * and quake wave around one ShootBalls controller. buildLevel creates that controller early and
 * passes it to helpers such as addCamera and addQuake, which store their parts in it. The bonus
 * scene is the same level built with the theme at index 0.
 */
#include "scenes/play/PlayParts.h"

#include "board/Layers.h"
#include "board/SpawnRandomBricks.h"
#include "board/effects/Scenery.h"
#include "core/CentralConfig.h"
#include "engine/collision/Collider.h"
#include "play/QuakeSwipeEffect.h"
#include "play/ShootBalls.h"
#include "scenes/board/BoardScene.h"
#include "scenes/style/Palette.h"

namespace Tarvend::Quellmoor::Scenes {
namespace {

void addCamera(Node root, ShootBalls& level) {
    const Node eye = root.child("Camera").depth(-30);
    auto& camera = eye.add<Camera>();
    camera.orthographicSize = 20.0f;
    level.viewCam = camera;

    constexpr float Margin = 0.4f;
    auto& fit = eye.add<AdjustCameraSize>();
    fit.targetCamera = camera;
    // The markers are opposite corners of the arena, pushed outwards by 0.4, so the area given to
    // AdjustCameraSize includes a small margin on each side.
    fit.areaMarkerA = root.child("Area Marker A").at(Arena::Left - Margin, Arena::Top + Margin);
    fit.areaMarkerB = root.child("Area Marker B").at(Arena::Right + Margin, Arena::Bottom - Margin);
    level.adjustCamera = fit;
}

void addQuake(Node root, ShootBalls& level) {
    const Node quake = root.child("Quake Wave");
    // The pivot lies 88 percent up the picture of height 5, so 4.4 units trail below the moving
    // point and 0.6 reach ahead of it on the way up.
    const Node wave = quake.image("Wave", Sprite("play/quake-wave")).size(Arena::Size.x, 5).pivot({0.5f, 0.88f});
    wave.tint(Palette::Gold).additive().sorted(SortingLayer::Balls).hidden();
    // As a child of the hidden wave with playOnEnable set, the dust starts when the wave is shown.
    // At 90 a second and at most 0.5 seconds each, no more than about 45 specks live at once.
    auto& dust = wave.child("Dust").add<ParticleSystem>();
    dust.sprite = Sprite("ui/sparkle");
    dust.color = Palette::Gold;
    dust.additive = dust.loop = dust.playOnEnable = dust.unscaled = true;
    dust.sortingLayer = SortingLayer::Balls;
    dust.area = {Arena::Size.x, 0.5f};
    dust.rate = 90;
    dust.lifetime = {0.25f, 0.5f};
    dust.size = {0.4f, 0.9f};

    auto& swipe = quake.add<QuakeSwipeEffect>();
    swipe.tr = swipe.waveObj = wave;
    swipe.startTr = swipe.gridRefTr = quake.child("Start").at(0, Arena::Bottom);
    swipe.endTr = quake.child("End").at(0, Arena::Top);
    swipe.swipeCurve = Ease::inOutSine;
    // Needs level.spawner to be set already, so addQuake has to come after the step that sets it.
    // The swipe and the spawner end up pointing at each other.
    swipe.spawner = level.spawner;
    swipe.control = level;
    level.spawner->quakeSwipe = swipe;
}

void assignSounds(ShootBalls& level) {
    level.shootSfxKey = soundKey("shoot");
    level.quakeSfxKey = soundKey("quake");
    level.addBallSfxKey = soundKey("add_balls");
    level.addLasersSfxKey = soundKey("add_lasers");
    level.recallBallSfxKey = soundKey("recall");
    level.retrySfxKey = soundKey("retry");
    level.hitExtraBallSfxKey = soundKey("extra_ball");
    level.warningKey = soundKey("warning");
    level.failBGM = soundKey("music_fail");
    level.bossBGM = soundKey("music_boss");
}

void buildLevel(Node root, int world) {
    // Objects are created in this order: the board prepares the level that the launcher and the controller read.
    const Node board = root.child("Board");
    const Node stage = root.child("Stage");
    auto& level = root.child("Level").add<ShootBalls>();
    level.settings = &CentralConfig::packaged();
    // world counts from 0 and must be an index within the theme list.
    const ThemeDef& theme = level.settings->themeList.at(world);

    assignSounds(level);
    addCamera(stage, level);
    addWalls(stage);
    buildBoard(board, level);
    addScenery(stage, level, theme);
    addLauncher(stage, level, theme);
    addQuake(stage, level);
}

} // namespace

void addWalls(Node parent) {
    constexpr float Thickness = 4.0f;
    constexpr float FloorY = Arena::Bottom - 4.0f; // Balls are back well before they get here.
    const Node walls = parent.child("Walls");
    const auto wall = [walls](std::string name, Vec2 min, Vec2 max) {
        walls.child(std::move(name))
            .at((min + max) * 0.5f)
            .add<Collider>(Collider::box(max - min), CollisionLayer::Wall);
    };
    // Reaches from the floor to the top of the arena, plus 4 on each side. The walls run out to
    // its corners, so they overlap there and leave no gap. If Arena::Left were -10, the left wall
    // would span x -14 to -10 and be centred at -12.
    const Rect outer = Rect{{Arena::Left, FloorY}, {Arena::Right, Arena::Top}}.grown(Thickness);
    wall("Left", outer.min, {Arena::Left, outer.max.y});
    wall("Right", {Arena::Right, outer.min.y}, outer.max);
    wall("Top", {outer.min.x, Arena::Top}, outer.max);
    wall("Floor", outer.min, {outer.max.x, FloorY});
}

void buildWorldScene(Node root, int world) {
    buildLevel(root, world);
}

void buildBonusScene(Node root) {
    buildLevel(root, 0);
}

} // namespace Tarvend::Quellmoor::Scenes
