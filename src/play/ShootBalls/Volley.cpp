/*
 * Launches the balls, shows their flight and gathers them for the next shot. shootAll() starts a
 * routine that hands the volley to _simulation, which reports released, hitting and departing
 * balls through the callbacks set in _initializeSimulation(). onFixedStep() advances the flight,
 * while stepVolley() places the visible objects between steps and notices the end. A ball's
 * entityId is its index in _spawnedBalls, which ties the simulated ball to its object. _allShot
 * and _firstReclaim settle when the launch point may move, since the first ball can return before
 * the last has left.
 */
#include "play/ShootBalls.h"

#include "board/SpawnRandomBricks.h"
#include "core/App.h"
#include "play/BallSimulation.h"
#include "play/MoveBackBalls.h"
#include "play/PlayerTapInput.h"
#include "play/SpeedUpTimeScale.h"
#include "ui/hud/BottomPanels.h"
#include "ui/hud/GameSceneUIHub.h"

namespace Tarvend::Quellmoor {

void ShootBalls::_initializeSimulation() {
    _simulation = std::make_unique<BallSimulation>(*settings, brickTable, reclaimTr->position().y);
    _simulation->onReleased = {this, &ShootBalls::onBallReleased};
    _simulation->onHit = {this, &ShootBalls::_handleHit};
    _simulation->onLeftPlay = {this, &ShootBalls::onBallLeftPlay};
    // Gives both positions a usable value before the first volley.
    _restartPos = _originalStartPos = anchorTr->position();
}

// ---- The launch

void ShootBalls::shootAll(Vec2 direction) {
    const bool bySlider = playerInput->aimMode == PlayerTapInput::AimModes::Slider;
    if (bySlider)
        playerInput->toggleAimMode();
    if (const GameSceneUIHub* ui = _gameSceneUI.get()) {
        ui->switchBottomPanels->toRunningGroup(PanelSlideTime);
        if (bySlider)
            ui->switchAimModeView->reset();
        ui->controlTutorialGroup->setActive(false);
        ui->shopButtonObj->setActive(false);
        ui->rewardButton->setActive(false);
    }
    // Taken before the balls fly, so the snapshot holds the board as it was before this shot.
    spawner->takeTurnSnapshot();
    shotStats = {};
    // Stops an earlier launch routine, so two can't count down and change the stage side by side.
    _launch.stop();
    _launch = startRoutine(_waitAndShoot_Co(direction, ballCount));
}

Routine ShootBalls::_waitAndShoot_Co(Vec2 direction, int amount) {
    levelStage = LevelStages::Simulation;
    refreshAiming();
    showWarning(false);
    _allShot = false;
    _firstReclaim = true;
    // Until a ball returns, the restart position is the current launch point. _recallAll() relies
    // on this when it calls back a volley from which none has landed.
    _restartPos = _originalStartPos = anchorTr->position();
    _clampRestartPos();
    _app->audioPlayer->playOnce(shootSfxKey);
    _simulation->launch({.origin = anchorTr->position(),
                         .direction = direction,
                         .count = amount,
                         .radius = ballRadius,
                         .speed = initialSpeed,
                         .spacing = shootInterval * initialSpeed});

    // The routine resumes once per frame to show how many balls are still waiting, and goes on
    // when the last has been released.
    while (_simulation->waitingCount() > 0) {
        showBallCount(_simulation->waitingCount());
        co_await nextFrame();
    }

    _allShot = true;
    showCurrentBallCount(false);
    // If no ball is back yet, there is no new launch point to mark. If one is, its move was held
    // back until now so that the launcher stayed put while firing.
    if (_firstReclaim)
        indicatorObj->setActive(false);
    else
        moveLaunchPoint();
    speedUpTimeScale->startTracking();
}

void ShootBalls::onBallReleased(GroupBall& ball) {
    // Temporary balls fill a half-open range of ids: a start of 40 and a count of 5 cover 40 to
    // 44. They add their own critical chance to the base one.
    const bool temporary = ball.entityId >= _tempBallStart && ball.entityId < _tempBallStart + _tempBallCount;
    ball.critChance = params().baseBallCritChance + (temporary ? params().addedBallCritChance : 0.0f);
    ball.charges = chargeSaverActive ? params().chargeSaverCharges : 0;

    Object& object = *_spawnedBalls.at(ball.entityId);
    object.setPosition(ball.position);
    object.setActive(true);
    // Ball 0 marks the start of the volley, the moment from which recalling makes sense.
    if (ball.entityId == 0 && _gameSceneUI) {
        _gameSceneUI->runningGroupTr->setActive(true);
        _gameSceneUI->runningGroupUIManager->toggleRecall(true);
    }
}

// ---- The flight

void ShootBalls::onFixedStep() {
    if (levelStage != LevelStages::Simulation || _leaving)
        return;
    // Speeding up lengthens the simulated step instead of adding steps: at a scale of 2 each fixed
    // step covers twice the time.
    _simulation->step(Time::FixedStep * speedUpTimeScale->currentScale);
    spawner->clearTriggeredCounters();
}

void ShootBalls::stepVolley() {
    if (!_simulation->flyingBalls().empty()) {
        placeFlyingBalls();
        // Comes last because it may recall the balls and empty the list that was just drawn.
        checkEarlyRecall();
    } else if (_allShot) {
        endFlight();
    }
}

void ShootBalls::placeFlyingBalls() const {
    const float fraction = Time::fixedStepFraction();
    // Drawing between the last two simulated positions keeps motion smooth when frames and fixed
    // steps don't line up. A ball going from x 1 to x 2 is drawn at 1.25 when the fraction is
    // 0.25.
    for (const GroupBall& ball : _simulation->flyingBalls())
        _spawnedBalls[ball.entityId]->setPosition(lerp(ball.previousPosition, ball.position, fraction));
}

/// Nobody wants to watch balls bounce round an empty board, or wait for a finale.
void ShootBalls::checkEarlyRecall() {
    constexpr float CheckInterval = 0.5f;
    // Unscaled time keeps the half-second interval the same however fast the flight runs.
    _checkRecallTicks += Time::unscaledDelta();
    if (_checkRecallTicks < CheckInterval)
        return;
    _checkRecallTicks = 0.0f;

    // A finished board takes two checks: the first disables the pause button, and the next, about
    // half a second later, recalls the balls. A pending finale recalls them at once.
    if (!_earlyRecallPending && currentType != GameType::Bonus && boardFinished()) {
        _earlyRecallPending = true;
        if (_gameSceneUI)
            _gameSceneUI->pauseButtonTouchObj->setActive(false);
    } else if (_earlyRecallPending || bigBangPending || bossBangPending) {
        _earlyRecallPending = true;
        _recallAll();
    }
}

void ShootBalls::_recallAll() {
    if (levelStage != LevelStages::Simulation)
        return;
    _launch.stop();
    _app->audioPlayer->playOnce(recallBallSfxKey);
    // No ball has landed yet, so the target for the returning balls must be set here.
    if (std::exchange(_firstReclaim, false)) {
        moveBackBalls->setNewTarget(_restartPos);
        showCurrentBallCount(false);
    }
    // The flying balls have to be handed over before stop() ends the simulation that lists them.
    for (const GroupBall& ball : _simulation->flyingBalls())
        moveBackBalls->addRecallBall(_spawnedBalls[ball.entityId], {0.0f, 1.0f, 0.0f});
    _simulation->stop();
    indicatorObj->setActive(false);
    endFlight();
}

void ShootBalls::endFlight() {
    levelStage = LevelStages::TurnEndPending;
    if (_gameSceneUI)
        _gameSceneUI->switchBottomPanels->switchOutRunningGroup(PanelSlideTime);
}

void ShootBalls::abandonVolley() {
    _launch.stop();
    _simulation->stop();
    playerInput->setEnabled(false);
}

// ---- The return

void ShootBalls::onBallLeftPlay(const GroupBall& ball) {
    // Captured balls vanish where they are; the others go on to the reclaim line and the trip
    // back.
    Object& object = *_spawnedBalls.at(ball.entityId);
    object.setPosition(ball.position);
    if (ball.captured)
        object.setActive(false);
    else
        onBallReachedReclaimLine(object);
}

void ShootBalls::onBallReachedReclaimLine(Object& ballTr) {
    ballTr.setPosition(Vec2(ballTr.position().x, avatarTr->position().y));
    if (!std::exchange(_firstReclaim, false))
        return moveBackBalls->addBall(ballTr);

    // The first ball back marks where the next volley starts.
    _restartPos = ballTr.position();
    _clampRestartPos();
    moveBackBalls->setNewTarget(_restartPos);
    // If clamping left x unchanged, the ball already lies on the target and is merely counted.
    // With the centre at 0 and a limit of 2.5, a ball landing at 3 gets a target of 2.5 and has to
    // travel there like the rest.
    if (_restartPos.x == ballTr.position().x)
        moveBackBalls->countInitialBall();
    else
        moveBackBalls->addBall(ballTr);
    showCurrentBallCount(false);
    // While balls are still leaving, the move is left to the launch routine.
    if (_allShot)
        moveLaunchPoint();
}

// Keeps the launch point within the limit on either side of the reclaim line's centre; y is not
// changed.
void ShootBalls::_clampRestartPos() {
    const float centre = reclaimTr->position().x;
    const float limit = settings->restartAreaWidthLimit;
    _restartPos.x = std::clamp(_restartPos.x, centre - limit, centre + limit);
}

void ShootBalls::moveLaunchPoint() {
    anchorTr->setPosition(Vec2(_restartPos));
    avatarTr->setPosition(Vec2(_restartPos));
    indicatorObj->setActive(true);
}

} // namespace Tarvend::Quellmoor
