/*
 * Turns a won level into stored progress and leads on to the reward screens. completeLevel settles
 * the score and the record, then finishLevel records the stars, saves, pays for a first completion
 * and starts the completion effect. When that effect is over, continueToCompletion opens either
 * the bonus gifts or the star sequence. The figures for that last step travel in a
 * LevelCompletionStat, while the stardust for the dialog is passed on through _adRewardStardust.
 */
#include "play/ShootBalls.h"

#include "board/modes/BigBang.h"
#include "board/modes/PrizeHandlers.h"
#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "economy/techtree/TechtreeManager.h"
#include "economy/techtree/TechtreeView.h"
#include "services/ads/KDAdsManager.h"
#include "social/network/QMRemoteConfig.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/HudLabels.h"
#include "ui/hud/ScoreDisplay.h"
#include "ui/hud/bonus/BonusGameUI.h"
#include "ui/hud/completion/AccumulatedStarsDisplay.h"
#include "ui/hud/completion/CompletionEffect.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/kit/OpenCloseDialog.h"

#include <numeric>

namespace Tarvend::Quellmoor {

void ShootBalls::completeLevel() {
    // A level that already has a result is not completed again, which would pay and report it
    // twice.
    if (resultIsIn())
        return;
    bbm->dontExplode = true;
    abandonVolley();
    endBallTrial();
    // Must come before recordHighscore, which compares _totalScore alone and would miss points
    // still held in the turn's score.
    foldTurnScore();
    reportMilestone();
    recordHighscore();
    if (activity() == GameActivityType::Normal)
        _gameSceneUI->remindDisplay->ShowRemindText(levelIndex());
    finishLevel();
}

void ShootBalls::recordHighscore() {
    // Equalling the old record does not count as beating it.
    const bool beaten = _totalScore > _highscore;
    if (beaten) {
        if (int* stored = storedHighscore())
            *stored = _totalScore;
        _app->saveGame(); // The record is kept even if the rest of the bookkeeping never comes.
        reportHighscore();
    }
    constexpr int TestGroupReminderLevels = 25; // The reminder stands where the record's badge would.
    // For test users on normal levels with index 0 to 24 the badge is held back, though a beaten
    // record is still stored and reported.
    const bool reminds = QMRetentionPowerManager::IsTestUser() && activity() == GameActivityType::Normal &&
                         levelIndex() < TestGroupReminderLevels;
    _gameSceneUI->highscoreDisplay->show(_totalScore, beaten && !reminds);
}

void ShootBalls::finishLevel() {
    endAttempt(LevelResults::Completed);
    showWarning(false);
    reportLevelStats();
    countTowardsInterstitial();

    const int stars = earnedStars();
    const StarChange change = recordProgress(stars);
    _app->saveGame();

    LevelCompletionStat record{.effectiveStars = activity() == GameActivityType::BonusGame ? 0 : stars,
                               .newStars = change.newStars,
                               .oldStars = change.oldStars,
                               .boosterAmount = _app->gameSave->stardustBoosterAmount};
    // Has to run before prepareCompletionDialog, which reads the _adRewardStardust set in here to
    // decide what to offer.
    if (change.firstCompletion)
        record.baseStardust = rewardFirstCompletion();
    prepareCompletionDialog(change.firstCompletion);
    reportResult(record.newStars, &record);

    levelStage = LevelStages::LevelEnding;
    CompletionEffect& effect = *_gameSceneUI->completionEffect;
    // The record is captured by value because the effect calls back after this method has returned
    // and its locals are gone.
    effect.OnCompletion = {this, [this, record] { continueToCompletion(record); }};
    effect.show();
}

int ShootBalls::earnedStars() const {
    // Beating a boss level gives the full number of stars whatever the score; other levels are
    // ranked by levelStats.score.
    if (levelConfig->bossConfig)
        return ScoreDisplay::StarCount;
    return _gameSceneUI->scoreDisplay->getStarRanking(levelStats.score);
}

/// Opens what the level unlocks, and gives the stardust that it pays.
int ShootBalls::rewardFirstCompletion() {
    constexpr int LevelsWithoutStardust = 5;
    LevelHelper::updateThemeLockedStatus();
    _app->techtreeMngr->updateSkillUnlockableByThemes();
    _app->techtreeView->updateThemeGroups();
    _app->techtreeView->updateAllButtons();
    // Outside challenges the first five levels, index 0 to 4, pay nothing, and index 5 is the
    // first that does.
    if (levelIndex() >= LevelsWithoutStardust || isChallenge())
        _adRewardStardust = StardustHelper::getLevelCompleteStardust(levelConfig->theme->index);
    return _adRewardStardust;
}

void ShootBalls::prepareCompletionDialog(bool firstCompletion) {
    LevelCompletionDialog& dialog = *_gameSceneUI->levelCompleteUI;
    dialog.turnOffTechtreeButtons();
    dialog.turnOffCrystalDisplay();
    dialog.prepareContinutButton(firstCompletion);
    dialog.GetCashCoins(cashCoinHandler->GetAwards());
    if (_adRewardStardust == 0)
        return;

    constexpr int FirstDoublingLevel = 11;
    // Outside challenges this holds for index 11, 13, 15 and so on, which the HUD titles as levels
    // 12, 14 and 16. The offer also needs a rewarded video that is ready and no interstitial due,
    // so the player does not get both.
    const bool levelDoubles = isChallenge() || (levelIndex() >= FirstDoublingLevel && levelIndex() % 2 == 1);
    dialog.prepare(levelDoubles && KDAdsManager::Instance().IsRewardedVideoReady() && !_shouldShowInterstitial(), true);
}

void ShootBalls::continueToCompletion(const LevelCompletionStat& record) {
    _app->topBarGroup->setActive(true);
    _app->topBarBlockerObj->setActive(true);
    _app->hPGroup->setActive(activity() != GameActivityType::Nightmare);
    showCashButtons(true);
    indicatorObj->setActive(false);
    hideTopBanner();

    const GameSceneUIHub& ui = *_gameSceneUI;
    // A bonus game has no star sequence: the gifts depend on how many of its bricks were hit, and
    // the game is saved straight after they are given.
    if (currentType == GameType::Bonus) {
        giftHandler->acceptingGifts = false;
        ui.bonusCompleteDlgToggle->openImmediately();
        giftHandler->GiveAwards(OneShotBonus, ui.bonusGameUI->currentBricks, ui.bonusGameUI->maxBricks);
        return _app->saveGame();
    }

    const GameSave& save = *_app->gameSave;
    const int starCount = activity() == GameActivityType::Historic ? sumOfCounts(save.hisLvStars)
                                                                   : AccumulatedStarsDisplay::starsTowardChest(save);
    ui.completeDlgToggle->openImmediately();
    // Subscribed before play, so the end of the sequence cannot be missed even if it comes at
    // once.
    ui.completionSequence->onStarSequenceCompletion.addOnce(this, &ShootBalls::OnStartSequenceCompleted);
    ui.completionSequence->play(record, starCount);
}

void ShootBalls::OnStartSequenceCompleted() {
    _gameSceneUI->completionSequence->onStarSequenceCompletion.remove(this, &ShootBalls::OnStartSequenceCompleted);
    if (activity() == GameActivityType::Normal)
        syncGameSaveToFB();
}

} // namespace Tarvend::Quellmoor
