/*
 * Drives a turn from aiming to its end. onUpdate() calls stepStage(), which acts on levelStage: it
 * waits for the shot, watches the volley, and once the effects settle hands over to
 * initiateEndOfTurn(). That puts the balls away, may show a message, and reaches onPostCongrats(),
 * which completes the level, starts a finale or begins the slide. startNextTurn() closes the
 * circle by returning to PreShoot. Aiming is derived from the stage and the current holds in
 * refreshAiming(), so a change to either must be followed by that call.
 */
#include "play/ShootBalls.h"

#include "board/Brick.h"
#include "board/SimulationAudioHelper.h"
#include "board/Skills.h"
#include "board/SpawnRandomBricks.h"
#include "board/modes/BigBang.h"
#include "core/App.h"
#include "play/BallComponents.h"
#include "play/FallingBalls.h"
#include "play/MoveBackBalls.h"
#include "play/PlayerTapInput.h"
#include "play/SpeedUpTimeScale.h"
#include "ui/hud/BottomPanels.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/ScoreDisplay.h"
#include "ui/hud/ShotCongratsMessage.h"
#include "ui/hud/ShowIndividualScore.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/powerups/PowerUpUIManager.h"

namespace Tarvend::Quellmoor {

void ShootBalls::onUpdate() {
    if (_leaving)
        return;
    stepStage();
    // A new ball look waits until the volley is over, so the balls don't change in flight.
    if (_ballVisualUpdatePending && levelStage != LevelStages::Simulation)
        followSkinChange();
    if (std::exchange(_adjustCameraPending, false))
        fitGamingAreaForUI();
    followLaunchPoint();
}

void ShootBalls::stepStage() {
    switch (levelStage) {
    case LevelStages::PreShoot:
        if (bigBangPending)
            bigBang();
        break;
    case LevelStages::Simulation:
        showCashButtons(false);
        stepVolley();
        break;
    case LevelStages::TurnEndPending:
        // A finale started by the end of the turn leaves the stage at TurnEndPending. Testing
        // bigBangHappening keeps the turn from being counted and ended again on each frame.
        if (!bigBangHappening && effectsAreOver()) {
            ++_turnCount;
            initiateEndOfTurn();
        }
        break;
    case LevelStages::PostSliding:
        showCashButtons(true);
        if (!bigBangHappening)
            stepPostSliding();
        break;
    case LevelStages::LevelEnding:
        showCashButtons(!_gameSceneUI || !_gameSceneUI->completionSequence->madeWayForChest());
        break;
    default: showCashButtons(false); break;
    }
}

// The turn waits for returning balls, board effects and the score count. Without a HUD there is no
// count to wait for.
bool ShootBalls::effectsAreOver() const {
    const bool counting = _gameSceneUI && _gameSceneUI->scoreDisplay->StillUpdating();
    return !moveBackBalls->StillRunning() && !spawner->effectsRunning() && !counting;
}

// ---- The start of a turn

void ShootBalls::startNextTurn(bool isFirstTurn) {
    if (activity() == GameActivityType::Normal && levelIndex() == 0 && _turnCount == 1)
        _app->firstEnteringMapScene = false;
    checkRewardButton();

    spawner->updateTurnHealth();
    spawner->setBossStunned(false);
    jailBreak = false;
    AudioHelper->resetCombo();
    if (_gameSceneUI)
        prepareTurnControls(isFirstTurn);
    _justUsedRetry = false;

    // Must be set before refreshAiming(), which reads the stage through awaitsShot(). A tutorial
    // may move it on to Tutorial, where aiming is allowed as well.
    levelStage = LevelStages::PreShoot;
    startDueTutorial();
    refreshAiming();

    if (isFirstTurn && params().ballsFromUpgrade >= 1) {
        announceSkill(Skill::MoreBalls);
        addedBallCount = 0;
        UpdateBallCountUI();
    }
}

void ShootBalls::prepareTurnControls(bool isFirstTurn) {
    using enum PowerUpButton::Status;
    const GameSceneUIHub& ui = *_gameSceneUI;
    ui.switchBottomPanels->switchInPowerUpGroup(isFirstTurn ? 0.0f : PanelSlideTime);
    // Right after a retry the power-up buttons keep their state. On other turns the retry button
    // is enabled only if a snapshot exists to go back to. startNextTurn() clears the flag after
    // this has read it.
    if (!_justUsedRetry) {
        ui.powerUpUIManager->reenableAll();
        ui.powerUpUIManager->setButtonStatus(*_app->retryType, spawner->HasSnapshot() ? Enabled : Disabled);
    }
    ui.shopButtonObj->setActive(true);
    ui.rewardButton->setActive(_showRewardAdsButton);
}

void ShootBalls::onPostEntranceTaskCompletion() {
    Log::info("onPostEntranceTaskCompletion()");
    spawner->updateTurnHealth();
    refreshAiming();
    if (_gameSceneUI)
        _gameSceneUI->switchBottomPanels->switchInPowerUpGroup(PanelSlideTime);
}

bool ShootBalls::awaitsShot() const {
    return (levelStage == LevelStages::PreShoot || levelStage == LevelStages::Tutorial) && !bigBangHappening &&
           !_leaving;
}

// Reasons are kept as a set: with two different holds active, releasing one leaves aiming off. The
// same reason held twice is gone after one release.
void ShootBalls::holdAiming(AimHold reason) {
    _aimHolds.set(reason);
    refreshAiming();
}

void ShootBalls::releaseAiming(AimHold reason) {
    _aimHolds.reset(reason);
    refreshAiming();
}

void ShootBalls::refreshAiming() {
    playerInput->setEnabled(awaitsShot() && _aimHolds.none());
}

// ---- The end of a volley

void ShootBalls::initiateEndOfTurn() {
    // Read before foldTurnScore(), because the message below needs the score of this turn alone.
    const int turnScore = _turnScore;
    // Reading the count also resets it, ready for the next volley.
    const bool nothingBroke = std::exchange(_brokenBrickCount, 0) == 0;
    foldTurnScore();
    // The bonus score is kept while a finale is pending and dropped otherwise.
    if (!bigBangPending && !bossBangPending)
        _bonusScore = 0;
    if (_gameSceneUI && _gameSceneUI->individualScore && !bigBangHappening)
        _gameSceneUI->individualScore->clearAll();

    spawner->removeTriggeredItems();
    dropTempBalls();
    putBallsAway();
    bossActionOver = false;
    // abortSimulation() comes through here for the cleanup alone; the killing of the boss decides
    // what follows, so neither a message nor a slide may start.
    if (levelStage == LevelStages::KillBossSequence)
        return;

    const bool messageShows = showShotMessage(turnScore);
    // Updated after showShotMessage(), which has to see whether the turn before this one broke
    // nothing.
    _noBreakingBefore = nothingBroke;
    if (messageShows)
        levelStage = LevelStages::ShowCongrats;
    else
        onPostCongrats();
}

void ShootBalls::putBallsAway() {
    frozenBalls->end();
    fallingBalls->end();
    moveBackBalls->end();
    speedUpTimeScale->stopTracking();
    for (const auto& ball : _spawnedBalls) {
        ball->setActive(false);
        ball->require<BallTextureComponent>().thaw();
    }
    // Needed here too because a recall hides the indicator and leaves the anchor where the volley
    // began.
    moveLaunchPoint();
    showBallCount(ballCount);
    showCurrentBallCount(true);
}

bool ShootBalls::showShotMessage(int turnScore) {
    if (!_gameSceneUI || bigBangHappening)
        return false;
    ShotCongratsMessage& message = *_gameSceneUI->shotCongratsMessage;
    message.pendingRecordScore = turnScore;
    message.control = this;
    // The order of the tests matters: the prompt is marked as shown only once a record is really
    // beaten, and after that it does not appear again.
    if (_highscore >= 1 && _totalScore > _highscore && !std::exchange(_shownHighscorePrompt, true)) {
        message.showHighscoreMessage();
        return true;
    }
    return message.checkAndShow(shotStats, spawner->LevelBrickCount(), ballCount, spawner->gameOverImminent(),
                                _noBreakingBefore);
}

void ShootBalls::onPostCongrats() {
    if (resultIsIn())
        return;
    const bool finaleIsOver = std::exchange(endPending, false);
    // A bonus round ends after its volley whatever is left on the board. The same holds when
    // endPending was set.
    if (currentType == GameType::Bonus || finaleIsOver)
        return completeLevel();
    if (bigBangHappening || startPendingBang())
        return;
    if (!levelConfig->bossConfig && boardFinished())
        completeLevel();
    else
        preSlideTasks();
}

// Also true for an empty board, since none_of() finds no counterexample there.
bool ShootBalls::_allBricksCleared() const {
    return std::ranges::none_of(spawner->bricks(), [](const auto& brick) { return mustBeBroken(*brick); });
}

// Items and broken bricks never hold up the level. An indestructible brick does if its kind is
// marked shouldDestroy.
bool ShootBalls::mustBeBroken(const Brick& brick) {
    return !brick.broken && !brick.isItem() && (brick.kind.destructible || brick.kind.shouldDestroy);
}

// Clearing the visible bricks is not enough while blocks remain to come or a continue row is
// waiting.
bool ShootBalls::boardFinished() const {
    return spawner->RemainingBlockCount() <= 0 && !spawner->HasContinueRow() && _allBricksCleared();
}

// ---- The finales. They leave the stage as it is, and end the level through their clips.

bool ShootBalls::startPendingBang() {
    if (bigBangPending)
        bigBang();
    else if (bossBangPending)
        bossBang();
    return bigBangHappening;
}

// Returns true to the first caller alone, so a big bang and a boss bang can't both play. Input is
// stopped and the references are refreshed before the finale acts on the board.
bool ShootBalls::beginFinale() {
    if (std::exchange(bigBangHappening, true))
        return false;
    playerInput->abortAndDisable();
    spawner->updateGridReferences();
    spawner->updateTileReferences();
    return true;
}

void ShootBalls::bigBang() {
    if (!beginFinale())
        return;
    Object& bang = *_gameSceneUI->bigBang;
    bang.setActive(true);
    bang.require<Animator>().setTrigger("Bang");
}

void ShootBalls::bossBang() {
    if (beginFinale())
        spawner->killBoss();
}

void ShootBalls::abortSimulation() {
    // Stops the launch routine first, so it can't go on to show the launch point or start speed
    // tracking after the balls are put away.
    _launch.stop();
    levelStage = LevelStages::KillBossSequence;
    initiateEndOfTurn();
}

} // namespace Tarvend::Quellmoor
