/*
 * Sets up a level and takes it down again: it settles the configuration, upgrades, mode handlers,
 * ball count and music, then connects the scene to the app's events. onCreate() makes these
 * choices in dependency order, because later steps read the levelConfig, currentType and gameplay
 * parameters that earlier ones fill in. onStart() follows with the stored highscore, the command
 * handlers, the theme's visuals and a reward chosen in the preview. cleanUp() raises _leaving
 * first and then undoes the subscriptions. The short queries at the end are shared by the other
 * methods.
 */
#include "play/ShootBalls.h"

#include "board/SimulationAudioHelper.h"
#include "board/SpawnRandomBricks.h"
#include "board/modes/CoreHandler.h"
#include "board/modes/GameTypeHandler.h"
#include "board/modes/PrizeHandlers.h"
#include "core/App.h"
#include "economy/techtree/TechtreeManager.h"
#include "menus/LevelPreviewView.h"
#include "play/BallSimulation.h"
#include "play/PlayerTapInput.h"
#include "play/SpeedUpTimeScale.h"
#include "services/ads/KDAdsManager.h"
#include "services/debug/DebugTools.h"
#include "social/gifts/QMFriendGiftTool.h"
#include "social/network/QMRemoteConfig.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/SkillFeedManager.h"

namespace Tarvend::Quellmoor {

ShootBalls::ShootBalls() = default;
ShootBalls::~ShootBalls() = default;

void ShootBalls::onCreate() {
    attachToApp();
    AudioHelper->initSounds();
    // Assigning a fresh value resets the other statistics too, so it has to come before
    // chooseLevel(), which writes playedCount into the same struct.
    levelStats = {.startTime = Time::scaled()};
    chooseLevel();
    // Depends on currentType from chooseLevel(), and must precede countStartingBalls(), which
    // reads ballsFromUpgrade from the parameters refreshed here.
    applyTechtree();
    initializeGameMode();

    initialSpeed = settings->initialSpeed;
    speedUpTimeScale->maxTimeScale = settings->maxTimeScale;
    countStartingBalls();
    _updateBallVisuals(wornBallVisual());
    _initializeSimulation();
    startMusic();

    _app->onControlSceneLoaded(*this);
    startRoutine(_waitAndStartGame_Co());
}

// Test and historic levels run on a clone held by _ownConfig, so levelConfig is valid just as long
// as that owner keeps it. Other levels point straight at the app's configuration.
void ShootBalls::chooseLevel() {
    levelConfig = _app->GetPlayingLevelConfig();
    if (activity() == GameActivityType::Normal && settings->runTestLevel && settings->testConfig)
        _ownConfig = std::make_unique<LevelConfig>(settings->testConfig->Clone());
    else if (activity() == GameActivityType::Historic)
        _ownConfig = std::make_unique<LevelConfig>(levelConfig->Clone());
    if (_ownConfig)
        levelConfig = _ownConfig.get();

    // Historic levels skip the lookup, so playedCount keeps the value it got from the reset in
    // onCreate() and IsFirstAttempt is not touched here.
    if (activity() != GameActivityType::Historic) {
        const int* played = storedPlayedCount();
        levelStats.playedCount = played ? *played : _app->gameSave->levelPlayedCounts[0];
        IsFirstAttempt = levelStats.playedCount == 0;
    }
    currentType = levelConfig->gameType;
    _app->isBossLevel = currentType == GameType::Boss;
}

// The activity decides which highestTheme is passed on. A normal bonus level passes 0, other
// normal levels and historic ones pass AllThemes, and a nightmare level passes the skill value of
// its config. Without such a config, or in another activity, the parameters stay as they were.
void ShootBalls::applyTechtree() {
    constexpr int AllThemes = TechtreeManager::AllThemes;
    const auto apply = [this](int highestTheme) {
        _app->techtreeMngr->reapplyEffects(*_app->inGameGameplayParams, highestTheme);
    };
    if (activity() == GameActivityType::Normal)
        apply(currentType == GameType::Bonus ? 0 : AllThemes);
    else if (activity() == GameActivityType::Historic)
        apply(AllThemes);
    else if (activity() == GameActivityType::Nightmare && _app->GetActivityConfigMKIII())
        apply(_app->GetActivityConfigMKIII()->skill);
}

// Classic and Boss have no handler of their own and leave gameTypeHandler null, so code using it
// has to check first.
void ShootBalls::initializeGameMode() {
    switch (currentType) {
    case GameType::Collect: gameTypeHandler = coreHandler; break;
    case GameType::Survival: gameTypeHandler = survivalHandler; break;
    case GameType::Golf: gameTypeHandler = golfHandler; break;
    case GameType::Bonus: gameTypeHandler = giftHandler; break;
    case GameType::Classic:
    case GameType::Boss: gameTypeHandler = nullptr; break;
    }
    // These two are switched off explicitly when their mode is not being played; the survival and
    // golf handlers are touched here just to start them.
    coreHandler->setEnabled(currentType == GameType::Collect);
    giftHandler->setEnabled(currentType == GameType::Bonus);

    const auto start = [this](GameTypeHandler& handler) {
        // Enabling comes before Init(), so a handler is already active when it receives the level
        // and this scene.
        handler.setEnabled(true);
        handler.Init(*levelConfig, *this);
    };
    if (gameTypeHandler)
        start(*gameTypeHandler);
    // Red packs and cash coins run beside the mode's own handler, whichever that is, but a bonus
    // round has neither.
    if (currentType != GameType::Bonus) {
        start(*redPackHandler);
        start(*cashCoinHandler);
    }
}

void ShootBalls::startMusic() {
    AudioPlayer& audio = *_app->audioPlayer;
    // A boss level silences what is already playing before its own track starts.
    if (currentType == GameType::Boss)
        audio.pauseAll();
    // The key is kept in a member because continueEnd() resumes the same track after the player
    // comes back.
    _bgmKey = currentType == GameType::Boss ? bossBGM : levelConfig->theme->bgmKey;
    audio.resumeBgm(_bgmKey);
    audio.playLooping(_bgmKey, 0.0f, true);
}

// With 50 balls from the level, 3 from upgrades, 5 gifted and nothing from the other two sources,
// the level starts with 58. A bonus round starts with bonusRoundBalls alone.
void ShootBalls::countStartingBalls() {
    const bool bonus = currentType == GameType::Bonus;
    int count = bonus ? bonusRoundBalls
                      : levelConfig->initialBallCount + QMRemoteConfig::IntForKey("extra_balls", 0) +
                            settings->additionalBallCount + params().ballsFromUpgrade;

    // The test group starts its first levels with few balls, and sees more arrive from level to level.
    constexpr int TestGroupBalls = 25, TestGroupLevels = 26;
    const int index = levelIndex();
    // This replaces the sum above, upgrades included. extra_balls is 0 for indexes 0 and 1, then
    // index plus 5 up to index 9 and index plus 15 from 10 on: index 2 gives 7, 9 gives 14, 10
    // gives 25 and 25 gives 40. It is stored separately and not added to ballCount here.
    if (QMRetentionPowerManager::IsTestUser() && activity() == GameActivityType::Normal && index < TestGroupLevels) {
        count = TestGroupBalls;
        extra_balls = index < 2 ? 0 : index + (index < 10 ? 5 : 15);
    }

    // A bonus round still records the gift in extraBallCount but leaves it out of ballCount. A
    // test-group level does receive it: 25 balls and a gift of 5 make 30.
    extraBallCount = giftedBallCount();
    ballCount = initialBallCount = count + (bonus ? 0 : extraBallCount);
}

// The sources exclude each other, and the first that applies wins: an invitation that has not run
// out, then a non-zero debug setting, then the friend gift. A debug value of 0 means no override,
// so it can't be used to test a level without gifts.
int ShootBalls::giftedBallCount() const {
    constexpr int InvitationBalls = 5;
    if (KDUtility::nowSeconds() < _app->gameSave->addBallTime)
        return InvitationBalls;
    const int debugCount = KDDebugHelper::IsDebug() ? Preferences::getInt("Debug_Ball_Count", 0) : 0;
    // Despite its name, BallIsExpire() supplies the number of balls that is added.
    return debugCount != 0 ? debugCount : QMFriendGiftTool::BallIsExpire();
}

void ShootBalls::onEnable() {
    _app->localizedStrings->OnLanguageChanged.addOnce(this, &ShootBalls::_updateLevelLabels);
}

void ShootBalls::onDisable() {
    // Either object may be null by now, and then there is no list left to unsubscribe from.
    if (_app && _app->localizedStrings)
        _app->localizedStrings->OnLanguageChanged.remove(this, &ShootBalls::_updateLevelLabels);
}

void ShootBalls::onStart() {
    ControlScene::onStart();
    _installedDays = _app->gameSave->installedDays;
    // With no stored score _highscore keeps its earlier value; showShotMessage() announces a
    // record only when it is at least 1.
    if (const int* highscore = storedHighscore())
        _highscore = *highscore;
    reportFirstLevel();
    listenToCommands(true);
    Time::setScale(1.0f);

    if (_gameSceneUI)
        linkScoreDisplay(); // The HUD came first, before the board had counted its bricks.
    _applyThemeVisual(*levelConfig->theme);
    if (_app->dailyGiftBtnObj)
        _app->dailyGiftBtnObj->setActive(false);
    showCashButtons(false);
    playerInput->toggleGoldenAim(true);
    _app->CheckAndShowRewardButton();
    // Both values are cleared as they are read, so the reward is granted once and does not return
    // on the next level. The saved reward type is left alone unless the flag was set.
    if (std::exchange(_app->checkLevelPreviewSpecial, false))
        takePreviewReward(std::exchange(_app->gameSave->lastShowGoldenAimRewardType, 0), *_app->levelPreview);
    spendStamina();
}

void ShootBalls::listenToCommands(bool listen) {
    using Handler = void (ShootBalls::*)();
    // One table serves both adding and removing, so the two can't drift apart: a new command needs
    // a single row here. onStart() subscribes and cleanUp() unsubscribes.
    static constexpr std::pair<EventAsset ShootBalls::*, Handler> Commands[] = {
        {&ShootBalls::useStormCommand, &ShootBalls::_cmdUseStorm},
        {&ShootBalls::addLasersCommand, &ShootBalls::_cmdAddLasers},
        {&ShootBalls::addBallsCommand, &ShootBalls::_cmdAddBalls},
        {&ShootBalls::noSlideCommand, &ShootBalls::_cmdNoSlide},
        {&ShootBalls::retryCommand, &ShootBalls::_cmdRetry},
        {&ShootBalls::retryEffectEnded, &ShootBalls::_onRetryEffectEnded},
        {&ShootBalls::tryContinueCommand, &ShootBalls::_cmdTryContinue},
        {&ShootBalls::recallCommand, &ShootBalls::_cmdRecall},
        {&ShootBalls::backToHomeCommand, &ShootBalls::_cmdBackToHome},
        {&ShootBalls::restartCommand, &ShootBalls::_cmdRestart},
        {&ShootBalls::nextCommand, &ShootBalls::_cmdNextLevel},
        {&ShootBalls::giveUpContinue, &ShootBalls::_onGiveUpContinue},
        {&ShootBalls::stopMusicCommand, &ShootBalls::_cmdStopMusic},
        {&ShootBalls::toggleAimModeCommand, &ShootBalls::_cmdToggleAimMode},
        {&ShootBalls::resumeInputCommand, &ShootBalls::_cmdResumeInput},
        {&ShootBalls::interstitialClosed, &ShootBalls::_onInterstitialClosed},
        {&ShootBalls::openShopViewCommand, &ShootBalls::_cmdOpenShopView},
        {&ShootBalls::tryGoldenAimCommand, &ShootBalls::_cmdTryGoldenAim},
        {&ShootBalls::toggleGoldenAimCommand, &ShootBalls::_cmdToggleGoldenAim},
        {&ShootBalls::giveUpRemoveAds, &ShootBalls::_onGiveUpRemoveAds},
        {&ShootBalls::shopViewClosed, &ShootBalls::_onShopViewClosed},
        {&ShootBalls::turnTopBannerBackOnCommand, &ShootBalls::_turnTopBannerBackOn},
    };
    for (const auto& [asset, handler] : Commands) {
        // The event id is read from the asset on both passes, so an asset must not be swapped
        // while the scene is listening, or its handler would stay registered under the old id.
        const int id = (this->*asset).eventId;
        if (listen)
            _app->events->addHandler(id, this, handler);
        else
            _app->events->removeHandler(id, this, handler);
    }

    // This event belongs to the ads manager instead of the app's event table, so it can't be a row
    // above.
    auto& interstitialShown = KDAdsManager::Instance().OnInterShow;
    if (listen)
        interstitialShown.addOnce(this, &ShootBalls::_OnInterstitialShown);
    else
        interstitialShown.remove(this, &ShootBalls::_OnInterstitialShown);
}

void ShootBalls::_applyThemeVisual(const ThemeDef& theme) {
    backgroundRenderer->sprite = theme.inGameBG;
    if (theme.bgParticlePrefab)
        theme.bgParticlePrefab.instantiate(*regularBG, theme.bgParticlePosition);

    // Exactly one background and one play area are active, so both pairs have to be switched
    // together.
    const bool bonus = currentType == GameType::Bonus;
    regularBG->setActive(!bonus);
    regularPlayArea->setActive(!bonus);
    BonusBG->setActive(bonus);
    BonusPlayArea->setActive(bonus);
}

// Any type other than GoldenAimReward, 0 included, starts a trial of the ball shown in the
// preview.
void ShootBalls::takePreviewReward(int rewardType, const LevelPreviewView& preview) {
    constexpr int GoldenAimReward = 1;
    if (rewardType == GoldenAimReward)
        turnOnGoldenAim();
    else
        startBallTrial(preview.GetBallIndex());
}

void ShootBalls::cleanUp() {
    // Must come first: it makes onUpdate() and onFixedStep() return early and awaitsShot() false,
    // so a refreshAiming() triggered by a later step can't turn the input back on.
    _leaving = true;
    playerInput->setEnabled(false);
    endBallTrial();
    PauseResumeGame::resume();
    hideTopBanner();
    _app->audioPlayer->stopLooping(warningKey, false);
    _app->audioPlayer->stopLooping(addBallSfxKey, false);
    _app->topBarGroup->setActive(false);
    _app->topBarBlockerObj->setActive(false);
    listenToCommands(false);
    releaseHud();
}

GameActivityType ShootBalls::activity() const {
    return _app->activityType;
}

bool ShootBalls::isChallenge() const {
    return activity() == GameActivityType::Nightmare || activity() == GameActivityType::Historic;
}

int ShootBalls::levelIndex() const {
    return _app->GetPlayingLevelIndex();
}

int ShootBalls::analysisLevel() const {
    return _app->GetPlayingLevelForAnalysis();
}

// Refers to the app's live parameters, the same object that applyTechtree() updates, so values
// read before that call may be outdated.
const RuntimeGameplayParameters& ShootBalls::params() const {
    return *_app->inGameGameplayParams;
}

bool ShootBalls::ownsSkill(int skill) const {
    return _app->techtreeMngr->rankAt(skill) > 0;
}

void ShootBalls::announceSkill(int skill) const {
    if (skillFeed)
        skillFeed->queueSkill(skill);
}

// At most one of the two is announced. The better skill hides the lesser one when both are owned,
// and owning neither announces nothing.
void ShootBalls::announceOwnedSkill(int better, int lesser) const {
    if (ownsSkill(better))
        announceSkill(better);
    else if (ownsSkill(lesser))
        announceSkill(lesser);
}

} // namespace Tarvend::Quellmoor
