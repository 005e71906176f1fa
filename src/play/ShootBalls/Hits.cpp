/*
 * Decides what a ball's contact with a collider does on the board. _handleHit finds the brick
 * behind the collider and passes solid shapes to hitBrick and items to touchItem. Both may change
 * the ball's own state, such as its charges, crit chance or capture, and the ball total can shift
 * in either direction.
 */
#include "play/ShootBalls.h"

#include "board/Brick.h"
#include "board/SimulationAudioHelper.h"
#include "board/Skills.h"
#include "board/SpawnRandomBricks.h"
#include "board/TempBrickTable.h"
#include "board/boss/BossComponent.h"
#include "core/App.h"
#include "play/BallSimulation.h"
#include "play/BallTriggerComponent.h"

namespace Tarvend::Quellmoor {

void ShootBalls::_handleHit(GroupBall& ball, Collider& collider) {
    // Colliders whose table entry has no host object are ignored.
    const Object* host = (*brickTable)[collider].hostObj.get();
    if (!host)
        return;
    auto& brick = host->require<Brick>();
    if (brick.kind.shape == BrickShapes::Triangle || brick.kind.shape == BrickShapes::Square)
        hitBrick(ball, brick);
    else if (brick.isItem())
        touchItem(ball, brick);
}

void ShootBalls::hitBrick(GroupBall& ball, Brick& brick) {
    if (ball.charges > 0) {
        Log::info("CHARGED HIT");
        --ball.charges;
    }
    // A special crit chance, such as that of a freed cage ball, is spent on this one hit; from the
    // next brick on the base value applies.
    const float critChance = std::exchange(ball.critChance, params().baseBallCritChance);

    if (spawner->handleBrickHit(brick, 1, critChance, true)) {
        brick.collider->hitBox->setEnabled(false);
        AudioHelper->playBrickBreakSound(brick.kind.type);
    }
    if (brick.is(BrickTypes::Boss) && levelConfig->bossType == LevelTheme::Space)
        tryJail(ball, brick.object());
}

void ShootBalls::tryJail(GroupBall& ball, const Object& boss) {
    // The order matters: captured is set only once there is room in the jail and no break is under
    // way, and a ball already captured is not counted twice.
    if (prisoners >= jailCapacity || jailBreak || std::exchange(ball.captured, true))
        return;
    ++prisoners;
    --ballCount;
    boss.require<BossComponent>().updateSpaceBossText(false);
}

void ShootBalls::touchItem(GroupBall& ball, Brick& item) {
    constexpr float LaserSoundGap = 0.1f;
    Object& object = item.object();
    BallTriggerComponent* trigger = item.trigger.get();
    // entityId has to be a valid index into _spawnedBalls here.
    if (trigger)
        trigger->noteTouch(*_spawnedBalls[ball.entityId]);

    switch (item.kind.type) {
    case BrickTypes::HorizontalLaser:
    case BrickTypes::VerticalLaser:
        spawner->TriggerLaser(object);
        _app->audioPlayer->playOnceUnique(spawner->laserSfxKey, LaserSoundGap);
        break;
    case BrickTypes::AddBall:
        if (trigger) {
            // Switched off before the ball is added, so the next ball to pass cannot collect the
            // same item again.
            trigger->trigger->setEnabled(false);
            addBall(object);
        }
        break;
    case BrickTypes::UpShoot: _simulation->lift(ball, object.require<UpLift>()); break;
    case BrickTypes::ChargeZone:
        if (ownsSkill(Skill::Overcharge))
            announceSkill(Skill::Overcharge);
        // Set, not added: a ball with 1 charge left that enters a zone worth 3 leaves with 3, not
        // 4.
        ball.charges = params().chargeZoneCharges;
        break;
    default:
        if (trigger)
            trigger->onEnterEvent();
        break;
    }
}

} // namespace Tarvend::Quellmoor
