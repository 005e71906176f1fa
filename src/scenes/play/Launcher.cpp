/*
 * Builds the part of a level that aims, fires and takes balls back, and stores what it makes in
 * the `ShootBalls` it is given. `addLauncher` first makes the launch point, since the charge
 * effect hangs from it, then the avatar, the aiming and the ball return. The aiming side goes from
 * `PlayerTapInput` to both the `AimLine` and the level, while the return side reports landings and
 * arrivals to the level's handlers. Aiming copies `settings`, `brickTable` and `viewCam` out of
 * the level as it is built, so these must be set before the call.
 */
#include "scenes/play/PlayParts.h"

#include "core/levels/ThemeDef.h"
#include "play/AimLine.h"
#include "play/BallComponents.h"
#include "play/FallingBalls.h"
#include "play/MoveBackBalls.h"
#include "play/PlayerTapInput.h"
#include "play/ShootBalls.h"
#include "play/SpeedUpTimeScale.h"

namespace Tarvend::Quellmoor::Scenes {
namespace {

// Order -2 puts the dots beneath the bounce marker at -1 and above the charge effect and cradle at
// -3.
void buildDot(Node dot) {
    dot.named("Dot").size(0.2f).add<Image>(Sprite("ui/circle"));
    dot.sorted(SortingLayer::Balls, -2).add<AimingDotRenderer>().image = dot;
}

void buildMarker(Node marker) {
    marker.named("Bounce Marker").size(0.66f).add<Image>(Sprite("play/aim-marker"));
    marker.sorted(SortingLayer::Balls, -1);
}

// Light that gathers at `anchor`, returned hidden, with its looping clip ready to play.
Node chargeEffect(Node anchor, Color color) {
    const Node charge = anchor.child("Charge");
    const Node glow = charge.image("Glow", Sprite("ui/glow")).size(3.4f);
    const Node ring = charge.image("Ring", Sprite("ui/ring")).size(2.6f);
    for (const Node part : {glow, ring})
        part.tint(color).additive().sorted(SortingLayer::Balls, -3);

    auto& animator = charge.add<Animator>();
    // The glow starts and ends at 0.85, so the loop has no jump. The ring does jump, from 0.3 back
    // to 1, but its fade is 0 at both ends and hides that.
    animator.addClip("Gather", 0.7f)
        .scale(glow, {{0, 0.85f}, {0.35f, 1.1f}, {0.7f, 0.85f}})
        .scale(ring, {{0, 1}, {0.7f, 0.3f}})
        .fade(ring, {{0, 0}, {0.4f, 0.8f}, {0.7f, 0}})
        .loop();
    // Must match the name given to `addClip` above.
    animator.initialClip = "Gather";
    return charge.hidden();
}

void addAiming(Node root, Node anchor, ShootBalls& level, const ThemeDef& theme) {
    auto& line = root.child("Aim Line").add<AimLine>();
    line.settings = level.settings;
    line.brickTable = level.brickTable;
    // These prefabs are functions that dress a node handed to them, not nodes kept in the scene.
    line.dotPrefab = [](Node dot) { buildDot(dot); };
    line.indicatorPrefab = [](Node marker) { buildMarker(marker); };

    auto& input = root.child("Aiming").add<PlayerTapInput>();
    // Starts disabled; the level gets hold of it through `playerInput` below.
    input.setEnabled(false);
    input.viewCam = level.viewCam;
    input.settings = level.settings;
    input.anchorTr = anchor;
    input.chargeEffectObj = chargeEffect(anchor, theme.mainColor);
    input.aimLine = line;
    input.shooter = level;
    level.playerInput = input;
}

// Reads `level.reclaimTr` at once, so the reclaim line has to be stored before this is called.
// Each call adds a component of its own.
FallingBalls& falling(Node balls, ShootBalls& level) {
    auto& fall = balls.add<FallingBalls>();
    fall.reclaimLineTr = level.reclaimTr;
    fall.onLanded = {level, &ShootBalls::onBallReachedReclaimLine};
    return fall;
}

void addBallReturn(Node root, ShootBalls& level) {
    // Lies a hair beneath the launch point: -14.3 - 0.05 = -14.35.
    const Node reclaim = root.child("Reclaim Line").at(0, Arena::LaunchY - 0.05f);
    reclaim->setLocalRotation({90, 0, 0}); // Faces down the board.
    level.reclaimTr = reclaim;

    const Node balls = root.child("Volley");
    level.containerTr = balls;
    // Two separate components on one node, with the same reclaim line and the same landing
    // handler, so the handler hears from both.
    level.fallingBalls = falling(balls, level);
    level.frozenBalls = falling(balls, level);

    auto& back = balls.add<MoveBackBalls>();
    back.setEnabled(false);
    back.onArrival.add(level, &ShootBalls::onTempBallArrival);
    back.onCompletion.add(level, &ShootBalls::onAddTempBallComplete);
    level.moveBackBalls = back;

    auto& speedUp = balls.add<SpeedUpTimeScale>();
    speedUp.setEnabled(false);
    speedUp.scaleUpTime = 0.8f; // Long enough for its badge to be read.
    level.speedUpTimeScale = speedUp;
}

} // namespace

void addLauncher(Node root, ShootBalls& level, const ThemeDef& theme) {
    const Node anchor = root.child("Launch Point").at(0, Arena::LaunchY);
    level.anchorTr = anchor;
    level.indicatorObj = anchor.child("Indicator");

    // A sibling of the launch point at the same spot, not its child: moving one leaves the other
    // where it is.
    const Node avatar = root.child("Avatar").at(0, Arena::LaunchY);
    avatar.image("Glow", Sprite("ui/glow"))
        .size(2.4f)
        .tint(theme.mainColor.withAlpha(0.5f))
        .additive()
        .sorted(SortingLayer::Balls, -4);
    avatar.image("Cradle", Sprite("play/cradle")).size(1.7f).tint(theme.overColor).sorted(SortingLayer::Balls, -3);
    level.avatarTr = avatar;

    addAiming(root, anchor, level, theme);
    addBallReturn(root, level);
}

} // namespace Tarvend::Quellmoor::Scenes
