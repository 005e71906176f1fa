/*
 * Keeps the objects behind the player's balls in step with ballCount and dresses them in the
 * current skin. keepBalls adds and removes objects at the back of _spawnedBalls, and a skin change
 * rebuilds that whole list from a new template. Balls also join from board items, opened cages and
 * fly-ins before a shot. Of these, the ones added through _addTempBalls are tallied in
 * _tempBallCount, which dropTempBalls later takes off ballCount again.
 */
#include "play/ShootBalls.h"

#include "board/GameStateSave.h"
#include "core/App.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "play/BallComponents.h"
#include "play/BallSimulation.h"
#include "play/FallingBalls.h"
#include "play/MoveBackBalls.h"
#include "play/PlayerTapInput.h"

namespace Tarvend::Quellmoor {
namespace {

void wearSprite(const Object& ball, const Sprite& sprite) {
    if (sprite)
        ball.require<BallTextureComponent>().targetRenderer->sprite = sprite;
}

} // namespace

// ---- Skins

int ShootBalls::wornBallVisual() const {
    if (currentType == GameType::Bonus)
        return BallVisualDef::BonusKind;
    return _trialBallVisualIdx.value_or(_app->gameSave->ballVisualIdx);
}

void ShootBalls::startBallTrial(int ballIndex) {
    // Remembering the saved index lets followSkinChange notice a later choice: while the two agree
    // the trial goes on, and once they differ it ends.
    _storedBallVisualIdx = _app->gameSave->ballVisualIdx;
    _trialBallVisualIdx = ballIndex;
    _updateBallVisuals(wornBallVisual());
}

void ShootBalls::endBallTrial() {
    _trialBallVisualIdx.reset();
    _storedBallVisualIdx = -1;
}

void ShootBalls::OnTryBall(int ballIndex) {
    startBallTrial(ballIndex);
    OnCloseTryBall();
}

void ShootBalls::OnCloseTryBall() {
    playerInput->SetDisablePlayerInput(false);
}

/// A skin chosen in the shop takes the place of one on trial.
void ShootBalls::followSkinChange() {
    _ballVisualUpdatePending = false;
    if (_app->gameSave->ballVisualIdx != _storedBallVisualIdx)
        endBallTrial();
    // Nothing is rebuilt while the worn skin stays the same, since _updateBallVisuals destroys and
    // recreates every ball.
    if (wornBallVisual() != _ballVisualIdx)
        _updateBallVisuals(wornBallVisual());
}

void ShootBalls::_updateBallVisuals(int newBallVisualIdx) {
    // An index outside ballDefList falls back to DefaultKind: with 10 entries, 9 is accepted,
    // while 10 and -1 are not.
    const bool known = newBallVisualIdx >= 0 && newBallVisualIdx < std::ssize(settings->ballDefList);
    _ballVisualIdx = known ? newBallVisualIdx : BallVisualDef::DefaultKind;
    const BallVisualDef& kind = *settings->ballDefList[_ballVisualIdx];
    const bool testBalls = _app->remoteConfigLoader && _app->remoteConfigLoader->GetBallTrackSwitch();
    _ballTemplate = testBalls ? kind.testBallPrefab : kind.ballPrefab;
    ballRadius = kind.radius;
    // The time a ball needs to cover ballDistanceCoeff radii at launch speed: radius 0.2,
    // coefficient 3 and speed 12 give 0.05. It has to follow the new ballRadius, or the spacing
    // would still fit the old skin.
    shootInterval = ballRadius * settings->ballDistanceCoeff / initialSpeed;
    playerInput->updateBallRadius(ballRadius);

    if (_indicatorVisualObj)
        _indicatorVisualObj->destroy();
    _indicatorVisualObj = kind.indicatorPrefab.instantiate(*indicatorObj);
    _updateDefaultBallVisuals(*_indicatorVisualObj);
    // Emptying the list first forces new objects from _ballTemplate; keepBalls(ballCount) alone
    // would leave the old ones in place.
    keepBalls(0);
    keepBalls(ballCount);
}

void ShootBalls::_updateDefaultBallVisuals(const Object& ball) const {
    if (_ballVisualIdx == BallVisualDef::DefaultKind)
        wearSprite(ball, levelConfig->theme->defaultBallSprite);
}

// ---- The balls' objects

Object& ShootBalls::createBall() {
    Object& ball = _ballTemplate.instantiate(*containerTr, anchorTr->position());
    ball.setName(fmt::format("Ball_{}", _spawnedBalls.size()));
    ball.setActive(false);
    _updateDefaultBallVisuals(ball);
    return *_spawnedBalls.emplace_back(ball);
}

Object& ShootBalls::createFreedBall() {
    Object& ball = createBall();
    ball.require<BallTextureComponent>().targetRenderer->color = settings->cageBallTint;
    ++ballCount;
    return ball;
}

/// Makes or destroys objects until there are that many.
void ShootBalls::keepBalls(int count) {
    while (std::ssize(_spawnedBalls) < count)
        createBall();
    while (std::ssize(_spawnedBalls) > std::max(count, 0)) {
        _spawnedBalls.back()->destroy();
        _spawnedBalls.pop_back();
    }
}

// ---- Balls won on the board

void ShootBalls::addBall(Object& itemObj) {
    itemObj.setActive(false);
    Object& ball = createBall();
    ball.setPosition(Vec2(itemObj.position()));
    ball.setActive(true);
    ++ballCount;
    _app->audioPlayer->playOnce(hitExtraBallSfxKey);
    fallingBalls->addBall(ball);
}

void ShootBalls::addJailBreakBalls(Vec3 center, int amount) {
    constexpr float FanDegrees = 225.0f;
    for (int k = 0; k < amount; ++k) {
        // Read before createFreedBall appends the ball, so the id equals its index in
        // _spawnedBalls, which touchItem uses to find the object.
        const int entityId = static_cast<int>(_spawnedBalls.size());
        // The fan starts at 0 and stops short of 225 degrees: five balls get 0, 45, 90, 135 and
        // 180.
        const Vec2 direction = directionAt(static_cast<float>(k) * FanDegrees / static_cast<float>(amount));
        const Vec2 position = Vec2(center) + direction * ballRadius * 0.5f;
        Object& ball = createFreedBall();
        if (levelStage != LevelStages::Simulation)
            continue; // It joins the next volley.
        ball.setPosition(position);
        ball.setActive(true);
        // The first chargedCageBallAmount balls are certain to crit on their first brick; hitBrick
        // then puts them back to the base chance.
        const float critChance = k < params().chargedCageBallAmount ? 1.0f : params().baseBallCritChance;
        _simulation->addCageBall({entityId, position, direction, critChance});
    }
    if (awaitsShot())
        showBallCount(ballCount);
}

void ShootBalls::addExtraBalls(int amount) {
    for (int i = 0; i < amount; ++i)
        createFreedBall();
    showBallCount(ballCount);
}

// ---- Balls that fly in before a shot

void ShootBalls::flyInBalls(int amount) {
    constexpr float FlightTime = 0.8f;
    constexpr float LongestWait = 3.0f; // In flight times.
    // It plays until the last of them has arrived.
    _app->audioPlayer->playLooping(addBallSfxKey, 0.0f, false);
    playerInput->chargeEffectObj->setActive(true);
    // A batch that arrives while the hold is still in force joins the running flight, so the
    // overrides are not applied a second time.
    if (!_aimHolds[NewBallsHold]) {
        moveBackBalls->sendArrivalEvent = moveBackBalls->sendCompleteEvent = true;
        moveBackBalls->overrideParameters(FlightTime, false);
        moveBackBalls->setNewTarget(anchorTr->position());
        holdAiming(NewBallsHold);
    }

    for (int i = 0; i < amount; ++i) {
        const Vec2 direction = directionAt(180.0f - static_cast<float>(rng().range(30, 150)));
        Object& ball = createBall();
        ball.setPosition(Vec2(anchorTr->position()) + direction * rng().range(8.0f, 10.0f));
        ball.setActive(true);
    }
    // The span is taken only after all the balls exist, because growing _spawnedBalls may move its
    // storage.
    moveBackBalls->addBalls(std::span(_spawnedBalls).last(amount), -LongestWait, 0.0f);
    ballCount += amount;
}

void ShootBalls::onTempBallArrival() {
    cancelTweens(*indicatorObj);
    indicatorObj->setLocalScale(0.8f);
    tweenScale(*indicatorObj, Vec3(1.0f), 0.3f).ease(Ease::outBack);
}

// Undoes what flyInBalls set up and lets the player aim again. addedBallCount has to be zero
// before the label is refreshed, or the label would still show a sum.
void ShootBalls::onAddTempBallComplete() {
    moveBackBalls->restoreParameters();
    moveBackBalls->sendArrivalEvent = moveBackBalls->sendCompleteEvent = false;
    moveBackBalls->end();
    playerInput->chargeEffectObj->setActive(false);
    addedBallCount = 0;
    UpdateBallCountUI();
    _app->audioPlayer->stopLooping(addBallSfxKey, true);
    releaseAiming(NewBallsHold);
}

void ShootBalls::_addTempBalls(int amount) {
    addedBallCount = amount;
    // Shown before flyInBalls raises ballCount, so 50 balls and 3 new ones read "50 + 3" and not
    // "53 + 3".
    UpdateBallCountUI();
    if (_tempBallCount == 0)
        _tempBallStart = static_cast<int>(_spawnedBalls.size());
    _tempBallCount += amount;
    flyInBalls(amount);
}

void ShootBalls::dropTempBalls() {
    // With 53 balls, 3 of them temporary, ballCount becomes 50 and the tally 0, so calling this
    // twice takes nothing more off.
    ballCount -= std::exchange(_tempBallCount, 0);
    _tempBallStart = 0;
    keepBalls(ballCount);
}

/// The test group's balls, which stay.
Routine ShootBalls::_zq_addBalls(int amount, float interval) {
    co_await nextFrame();
    // Waits for the HUD up to a limit, after which the balls fly in without it. Unscaled time
    // keeps the game speed from stretching that limit. _tempBallCount is not raised, so
    // dropTempBalls does not subtract these balls.
    for (float waited = interval; !_gameSceneUI && waited < Constants::GameSceneUIWaitTime;) {
        co_await nextFrame();
        waited += Time::unscaledDelta();
    }
    if (amount > 0)
        flyInBalls(amount);
}

// ---- The snapshot

void ShootBalls::saveBallCount(GameStateSave& snapshot) const {
    snapshot.ballCount = ballCount;
    snapshot.tempBallCount = _tempBallCount;
    snapshot.tempBallStart = _tempBallStart;
}

void ShootBalls::restoreBallCount(const GameStateSave& snapshot) {
    ballCount = snapshot.ballCount;
    _tempBallCount = snapshot.tempBallCount;
    // The saved ballCount includes the temporary balls, so this subtracts them and then makes or
    // destroys objects to match what is left.
    dropTempBalls();
    showBallCount(ballCount);
}

} // namespace Tarvend::Quellmoor
