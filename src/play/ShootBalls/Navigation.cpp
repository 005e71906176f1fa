/*
 * Takes the player out of a level: home, into a restart, or on to the next one. Each way out goes
 * through leaveBehindMask, either directly or after an interstitial that leaves its action in
 * _pendingAction. The mask then calls _backToTitle, restartGame or _nextLevel, which load the next
 * scene. _leaving blocks further requests from the moment the mask starts to close. Giving up ends
 * the attempt but stays in the scene, so the attempt's cost is settled only on leaving.
 */
#include "play/ShootBalls.h"

#include "core/App.h"
#include "services/ads/CheckAndShowBanner.h"
#include "services/ads/VXAdmobHelper.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/LevelDialogs.h"
#include "ui/hud/completion/CompletionEffect.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/FadingMask.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr float MaskCloseTime = 0.3f;

int mapSceneOf(GameActivityType activity) {
    switch (activity) {
    case GameActivityType::Nightmare: return SceneIndex::Event;
    case GameActivityType::Historic: return SceneIndex::History;
    // Normal levels and bonus games both return to the main map.
    default: return SceneIndex::Map;
    }
}

} // namespace

// ---- The three ways out. `asked` is false when one is taken up again after its interstitial.

void ShootBalls::goHome(bool asked) {
    if (_leaving)
        return;
    _app->audioPlayer->stopLooping(_bgmKey, true);
    breakOff(PendingActions::BackToHome, asked);
    reportAction(LevelAction::BackToHome);
    reportLeaving(CompleteAction::BackToHome);
    reportFail(FailAction::BackToHome);
}

void ShootBalls::goRestart(bool asked) {
    if (_leaving)
        return;
    _app->audioPlayer->stopLooping(warningKey, true);
    // Counterpart to the pauseBgm in _onGiveUpContinue: music paused by the failed dialog plays on
    // into the new attempt.
    _app->audioPlayer->resumeBgm(_bgmKey);
    breakOff(PendingActions::Restart, asked);
    reportAction(LevelAction::Restart);
    reportLeaving(CompleteAction::Restart);
    reportFail(FailAction::Restart);
}

void ShootBalls::breakOff(PendingActions action, bool asked) {
    _app->audioPlayer->stopLooping(failBGM, true);
    // When the action is resumed after its interstitial, asked is false, so the level is not
    // counted twice and no second ad is shown in a loop.
    if (asked && activity() == GameActivityType::Normal)
        VXAdmobHelper::AddInterstitialCount(levelIndex());
    // A changed game speed would otherwise carry over into the mask and the next scene.
    Time::setScale(1.0f);
    abandonVolley();
    if (asked && _shouldShowInterstitial())
        _showInterstitial(action);
    else
        leaveBehindMask(action, MaskCloseTime);
}

void ShootBalls::goNext(bool asked) {
    if (_leaving)
        return;
    Time::setScale(1.0f);
    _gameSceneUI->completeDlgToggle->closeImmediately();
    const bool normal = activity() == GameActivityType::Normal;
    // The check is made for the level about to start, and wraps round after the last one just as
    // _nextLevel does.
    if (normal && asked && _shouldShowNextLevelInterstitial((levelIndex() + 1) % settings->levelCount()))
        _showInterstitial(PendingActions::NextLevel);
    else if (normal || isChallenge())
        leaveBehindMask(PendingActions::NextLevel, MaskCloseTime);
    reportLeaving(CompleteAction::Next);
}

void ShootBalls::performPreInterstitialAction() {
    // Cleared before the action runs, so it is carried out once. Of this method and
    // ContinueBtnClick, whichever comes second finds None and does nothing.
    switch (std::exchange(_pendingAction, PendingActions::None)) {
    case PendingActions::BackToHome: goHome(false); break;
    case PendingActions::Restart: goRestart(false); break;
    case PendingActions::NextLevel: goNext(false); break;
    case PendingActions::None: break;
    }
}

void ShootBalls::ContinueBtnClick() {
    if (_pendingAction == PendingActions::None)
        return;
    stopWaitingForInterstitial();
    // The player has already waited here, so the mask gets a duration of 0 in place of
    // MaskCloseTime.
    leaveBehindMask(std::exchange(_pendingAction, PendingActions::None), 0.0f);
}

void ShootBalls::leaveBehindMask(PendingActions action, float duration) {
    // Set at once and not in the callback, because buttons can still be pressed while the mask is
    // closing.
    _leaving = true;
    if (action != PendingActions::BackToHome)
        _app->tryShowLevelPreview = true;
    if (action == PendingActions::NextLevel && activity() == GameActivityType::Normal)
        VXAdmobHelper::ResetInterstitialCount();

    // Every action other than BackToHome and Restart ends in _nextLevel, so None must not be
    // passed in; ContinueBtnClick checks for it beforehand.
    const auto leave = action == PendingActions::BackToHome ? &ShootBalls::_backToTitle
                       : action == PendingActions::Restart  ? &ShootBalls::restartGame
                                                            : &ShootBalls::_nextLevel;
    FadingMask& mask = *_app->fadingMask;
    mask.cutOut(duration, {this, leave}, false);
    mask.setMaskColor(mask.outColor);
}

// ---- Behind the mask

void ShootBalls::_backToTitle() {
    // Comes first because the report and the check below read the result that it may still have to
    // set.
    settleAttempt();
    reportLevelStats();
    // The Nightmare position moves on only after a win; leaving a lost level keeps the player on
    // it.
    if (levelStats.result == LevelResults::Completed && activity() == GameActivityType::Nightmare)
        _app->gameSave->evCurLv = _app->selectedActivityLevelIndex = nextEventLevel();
    _app->saveGame();
    _app->reloadControlScene(mapSceneOf(activity()));
}

void ShootBalls::restartGame() {
    settleAttempt();
    // Saved after settleAttempt, so a refund or a lost life is stored before the scene is loaded
    // again.
    _app->saveGame();
    reportLevelStats();
    reportRestart();
    _app->reloadControlScene(object().scene().buildIndex());
}

void ShootBalls::_nextLevel() {
    const LevelConfig* next = nullptr;
    GameSave& save = *_app->gameSave;
    if (activity() == GameActivityType::Nightmare) {
        save.evCurLv = _app->selectedActivityLevelIndex = nextEventLevel();
        next = _app->activityLevelConfigs.at(save.evCurLv);
    } else if (activity() == GameActivityType::Historic) {
        // History stops at its last level: with 40 levels, index 39 stays 39.
        save.curHisLevelIndex = std::min(levelIndex() + 1, static_cast<int>(_app->HistoryLevels.size()) - 1);
        next = _app->HistoryLevels.at(save.curHisLevelIndex);
    } else {
        // Normal levels wrap round: with 100 levels, index 99 leads to 0. The max below keeps the
        // highest unlocked level from falling back when that happens.
        settings->levelConfigIdx = (levelIndex() + 1) % settings->levelCount();
        settings->highestUnlockedLevelIdx = std::max(settings->highestUnlockedLevelIdx, settings->levelConfigIdx);
        next = settings->levelList.at(settings->levelConfigIdx);
    }
    // The music is stopped only if the next theme uses another track, so the same track can play
    // on across the scene change.
    if (next->theme->bgmKey != _bgmKey)
        _app->audioPlayer->stopLooping(_bgmKey, true);
    _app->reloadControlScene(next->theme->gameSceneIndex);
}

/// Leaving after the first shot is losing.
void ShootBalls::settleAttempt() {
    // An attempt already won or given up keeps its result, but the costs below still apply to it.
    // Here the turn's score is added by hand, as the turn was cut short.
    if (!resultIsIn()) {
        levelStats.score = _totalScore + _turnScore;
        // With no turn played the attempt is a Quit and its stamina is refunded. Otherwise it is
        // Failed, and in Nightmare it costs one evHP, which does not go below 0.
        endAttempt(_turnCount == 0 ? LevelResults::Quit : LevelResults::Failed);
        rememberLevel();
    }
    GameSave& save = *_app->gameSave;
    if (levelStats.result == LevelResults::Quit)
        refundStamina();
    else if (levelStats.result == LevelResults::Failed && activity() == GameActivityType::Nightmare)
        save.evHP = std::max(0, save.evHP - 1);
    else if (levelStats.result == LevelResults::Failed && staminaCounts() && save.curHp <= 0)
        reportOutOfStamina();
}

// ---- Giving up, and the back key

void ShootBalls::_onGiveUpContinue() {
    if (!canRevive() || _leaving)
        return;
    OpenCloseDialog& dialog = *_gameSceneUI->gameOverDlgToggle;
    dialog.openImmediately();
    // The dialog may lack this component or the banner one below, so each is looked up and checked
    // before use.
    if (auto* failed = dialog.object().get<LevlFailedDialog>())
        failed->Show();
    if (auto* banner = dialog.object().get<CheckAndShowBanner>())
        banner->checkAndShow(false);
    // Paused and not stopped, so that goRestart can resume it.
    _app->audioPlayer->pauseBgm(_bgmKey);
    _app->audioPlayer->playLooping(failBGM, 0.0f, true);
    hideTopBanner();

    // The result is set before the reports that follow. No life is taken here; settleAttempt does
    // that when the player leaves.
    endAttempt(LevelResults::Failed);
    reportLevelStats();
    reportFail(FailAction::GiveUp);
    reportResult(earnedStars(), nullptr);
    rememberLevel();
    if (activity() == GameActivityType::Normal)
        Preferences::setInt(Constants::LEVEL_FAILEDCOUNT, Preferences::getInt(Constants::LEVEL_FAILEDCOUNT, 0) + 1);
    _app->saveGame();
}

void ShootBalls::_cmdStopMusic() {
    _app->audioPlayer->pauseBgm(_bgmKey);
}

void ShootBalls::OnAndroidBackButton() {
    if (!_gameSceneUI || _leaving)
        return;
    const GameSceneUIHub& ui = *_gameSceneUI;
    // The back key is ignored while the completion effect runs or the chest dialog is open, so the
    // pause dialog cannot cover them.
    if (ui.completionEffect->IsShowing || ui.completionSequence->getChestDlgToggle->isOpen())
        return;
    ui.pauseDlgToggle->openImmediately();
    _app->quickEvent(_app->pauseCommand, this);
}

} // namespace Tarvend::Quellmoor
