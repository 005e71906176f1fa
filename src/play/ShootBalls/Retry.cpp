/*
 * Plays a turn again or revives a lost level. Both abandon the volley and clear its balls and
 * score before the board changes. A retry goes in steps, from the effect to the mask, the
 * respawned snapshot and then retryCurrentTurnEnd, with RetryPending marking that it is under way.
 */
#include "play/ShootBalls.h"

#include "board/SpawnRandomBricks.h"
#include "core/App.h"
#include "ui/hud/BottomPanels.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/powerups/PowerUpEffects.h"
#include "ui/kit/FadingMask.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr int RowsClearedByItem = 4;
constexpr int RowsClearedByVideo = 2;

} // namespace

// ---- Playing a turn again

void ShootBalls::_resetLastTurn() {
    const bool canWindBack = (awaitsShot() || levelStage == LevelStages::Simulation) && !bossBangPending;
    // payFor comes last, so a retry that has no snapshot to return to costs nothing.
    if (!canWindBack || !spawner->HasSnapshot() || !payFor(*_app->retryType))
        return;
    levelStage = LevelStages::RetryPending;
    abandonVolley();
    _justUsedRetry = true;
    _app->audioPlayer->playOnce(retrySfxKey);
    _gameSceneUI->retryEffect->start();
}

void ShootBalls::_onRetryEffectEnded() {
    _gameSceneUI->retryEffect->end();
    // If the stage has changed while the effect played, the effect still ends but the turn is not
    // wound back.
    if (levelStage == LevelStages::RetryPending)
        _app->fadingMask->fadeOut(0.0f, {this, &ShootBalls::_retryCurrentTurnMid}, false);
}

void ShootBalls::_retryCurrentTurnMid() {
    // Completes an addition of balls still under way before the balls are put away.
    if (_aimHolds[NewBallsHold])
        onAddTempBallComplete();
    _earlyRecallPending = false;
    _gameSceneUI->pauseButtonTouchObj->setActive(true);
    _restartPos = _originalStartPos;
    clearAwayVolley();
    spawner->respawnTurnSnapshot();
}

void ShootBalls::retryCurrentTurnEnd() {
    spawner->updateGridReferences();
    showWarning(spawner->gameOverImminent());
    startNextTurn(false);
}

void ShootBalls::clearAwayVolley() {
    resetVolleyScore();
    putBallsAway();
    _gameSceneUI->switchBottomPanels->toPowerUpGroup(0.0f);
}

// ---- Going on after a loss

bool ShootBalls::canRevive() const {
    // _clearingRows, set by revive, keeps a second revive from being paid for while the rows are
    // still going.
    return levelStage == LevelStages::LevelEnding && !resultIsIn() && !_clearingRows;
}

void ShootBalls::_tryContinueUsePowerup() {
    if (canRevive() && payFor(*_app->resurrectType))
        continueLevelWithPowerup();
}

void ShootBalls::continueLevelWithPowerup() {
    revive(RowsClearedByItem);
    _gameSceneUI->continueDlgToggle->close();
}

void ShootBalls::_tryContinueWithReward() {
    if (!canRevive())
        return;
    revive(RowsClearedByVideo);
    // Only the video route uses up one of the counted offers, and saves at once.
    --_app->gameSave->showFailedLvRewardAdsCount;
    _app->saveGame();
}

void ShootBalls::revive(int rows) {
    abandonVolley();
    clearAwayVolley();
    _clearingRows = true;
    spawner->tryContinue(rows, 0);
}

} // namespace Tarvend::Quellmoor
