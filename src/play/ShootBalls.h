#pragma once

#include "core/ControlScene.h"
#include "core/levels/GameType.h"
#include "helpers/ResourceKey.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"
#include "play/LevelStats.h"

#include <bitset>
#include <span>

namespace engine {
class Collider;
}

namespace Tarvend::Quellmoor {

class AdjustCameraSize;
class BallHitBrickNumberSystem;
class BallSimulation;
class BigBangManager;
class Brick;
class CashCoinHandler;
struct CentralConfig;
class CoreHandler;
class FallingBalls;
struct GameStateSave;
class GameTypeHandler;
class GiftBoxHandler;
class GridBoard;
struct GroupBall;
struct ItemType;
struct LevelConfig;
class MoveBackBalls;
class PlayerTapInput;
class RedPackHandler;
struct RuntimeGameplayParameters;
class ShowBrickHealthNumbers;
class SimulationAudioHelper;
class SlideBricks;
class SpawnRandomBricks;
class SpeedUpTimeScale;
class SurvivalHandler;
class TempBrickTable;
struct ThemeDef;

inline namespace UI {
class FrameColorLinks;
class FrameTransformLinks;
class GameSceneUIHub;
class LevelPreviewView;
class OpenCloseDialog;
class SkillFeedManager;
} // namespace UI

inline namespace Services {
enum class RewardScene;
}

/// The controller of a level: it sets the level up, runs its turns as a stage machine, keeps the score and the balls,
/// and stores the result. Its code is in `ShootBalls/`, a file a topic.
class ShootBalls : public ControlScene {
public:
    enum class LevelStages {
        ShowPreview,
        ShowLayout, ///< The first bricks are entering.
        Tutorial,   ///< A tutorial stands before the shot.
        PreShoot,
        Simulation,
        RetryPending,
        TurnEndPending, ///< The volley is over, but not its effects.
        ShowCongrats,
        CheckLevelComplete, ///< Never entered.
        PreSliding,
        Sliding,
        CheckGameOver, ///< Never entered.
        BossAction,
        PostSliding,    ///< New bricks are entering.
        NewTurnPending, ///< Never entered.
        LevelEnding,
        KillBossSequence,
    };
    /// Where to go once an interstitial has closed.
    enum class PendingActions { None, BackToHome, Restart, NextLevel };

    ShootBalls();
    ~ShootBalls() override;

    // ---- The scene

    CentralConfig* settings = nullptr;
    Ref<Camera> viewCam;
    Ref<Object> anchorTr;  ///< The launch point.
    Ref<Object> avatarTr;  ///< The player's figure, which bricks must not reach.
    Ref<Object> reclaimTr; ///< A ball that sinks below this is back.
    Ref<Object> indicatorObj;
    Ref<Object> containerTr; ///< The parent of the balls.
    Ref<Object> warningObj;
    Ref<Image> backgroundRenderer;
    Ref<Object> regularBG, regularPlayArea, BonusBG, BonusPlayArea;
    Ref<FrameColorLinks> frameColorLinks;
    Ref<FrameTransformLinks> frameTransformLinks;
    Ref<PlayerTapInput> playerInput;
    Ref<MoveBackBalls> moveBackBalls;
    Ref<FallingBalls> fallingBalls, frozenBalls;
    Ref<SpeedUpTimeScale> speedUpTimeScale;
    Ref<AdjustCameraSize> adjustCamera;

    // ---- The board

    Ref<GridBoard> gridBoard;
    Ref<SpawnRandomBricks> spawner;
    Ref<TempBrickTable> brickTable;
    Ref<SlideBricks> slideBricks;
    Ref<ShowBrickHealthNumbers> showHealth;
    Ref<BallHitBrickNumberSystem> hitBrickNumbers, critBrickNumbers;
    Ref<SimulationAudioHelper> AudioHelper;
    Ref<BigBangManager> bbm;
    Ref<CoreHandler> coreHandler;
    Ref<GiftBoxHandler> giftHandler;
    Ref<SurvivalHandler> survivalHandler;
    Ref<GameTypeHandler> golfHandler;
    Ref<CashCoinHandler> cashCoinHandler;
    Ref<RedPackHandler> redPackHandler;
    Ref<GameTypeHandler> gameTypeHandler; ///< The one of these that the level's type calls for, if any.

    // ---- The HUD: both are empty until it links

    Ref<GameSceneUIHub> _gameSceneUI;
    Ref<SkillFeedManager> skillFeed;

    // ---- The messages that it takes, registered at its start and removed at its clean-up

    EventAsset useStormCommand{GameEvents::TryUseStorm}, addLasersCommand{GameEvents::TryAddLasers};
    EventAsset addBallsCommand{GameEvents::TryAddBalls}, noSlideCommand{GameEvents::TryNoSliding};
    EventAsset retryCommand{GameEvents::Retry}, retryEffectEnded{GameEvents::RetryEffectEnded};
    EventAsset tryContinueCommand{GameEvents::TryContinue}, recallCommand{GameEvents::Recall};
    EventAsset backToHomeCommand{GameEvents::BackToHome}, restartCommand{GameEvents::Restart};
    EventAsset nextCommand{GameEvents::Next}, giveUpContinue{GameEvents::GiveUpContinue};
    EventAsset stopMusicCommand{GameEvents::StopMusic}, toggleAimModeCommand{GameEvents::ToggleAimMode};
    EventAsset resumeInputCommand{GameEvents::ResumeInput}, interstitialClosed{ServiceEvents::InterstitialClosed};
    EventAsset openShopViewCommand{GameEvents::OpenShopView}, tryGoldenAimCommand{GameEvents::TryGoldenAim};
    EventAsset toggleGoldenAimCommand{GameEvents::ToggleGoldenAim}, giveUpRemoveAds{GameEvents::PerformPreInterstitial};
    EventAsset shopViewClosed{GameEvents::ShopViewClosed};
    EventAsset turnTopBannerBackOnCommand{ServiceEvents::TurnTopBannerBackOn};

    // ---- Sounds and tuning

    ResourceKey shootSfxKey, quakeSfxKey, addBallSfxKey, addLasersSfxKey, recallBallSfxKey, retrySfxKey;
    ResourceKey breakSfxKey, freezeBallSfxKey, breakIceSfxKey, hitExtraBallSfxKey;
    ResourceKey warningKey, failBGM, bossBGM;

    bool IOS_PlATFORM = false; ///< Paces interstitials by their counter.
    int threatLevel = 6;       ///< While no brick has come this many rows, they slide again at once.
    int bonusRoundBalls = 100;
    int jailCapacity = 10;

    // ---- The level's state

    LevelStages levelStage = LevelStages::ShowPreview;
    LevelConfig* levelConfig = nullptr;
    GameType currentType = GameType::Classic;
    LevelStats levelStats;
    ShotStats shotStats;
    bool IsFirstAttempt = false;
    bool looping = false;      ///< The layout repeats.
    bool OneShotBonus = false; ///< One volley broke every brick of the level.

    int ballCount = 0; ///< Of the next volley, the temporary ones included.
    int initialBallCount = 5;
    int extraBallCount = 0; ///< Of those, the ones that friends gave.
    int extra_balls = 0;    ///< The test group's, which fly in as the level opens.
    int addedBallCount = 0; ///< Shown after a plus sign.
    float ballRadius = 0.5f;
    float initialSpeed = 5.0f;
    float shootInterval = 0.3f;
    bool chargeSaverActive = false; ///< Balls leave charged.

    bool bigBangPending = false;
    bool bossBangPending = false;
    bool bigBangHappening = false; ///< Either finale runs, and will end the level.
    bool endPending = false;       ///< The level ends after the message that shows.
    bool bossActionPending = false;
    bool bossActionOver = false;
    bool desertBossSlide = false;
    int additionalSlideRows = 0;
    int prisoners = 0; ///< Balls that the space boss holds.
    bool jailBreak = false;

    int Type() const override { return LevelType; }
    void cleanUp() override;
    int turnCount() const { return _turnCount; }
    int totalScore() const { return _totalScore; }
    const BallSimulation& simulation() const { return *_simulation; }

    // ---- The HUD (Hud.cpp)

    void linkGameSceneUI(GameSceneUIHub& ui);
    void linkGameModeUI();
    void UpdateBallCountUI();
    void fitGamingAreaForUI();

    // ---- The opening (Opening.cpp)

    void showPreview();
    void onPreviewClosed();

    // ---- The turn (Turn.cpp, Slide.cpp)

    void startNextTurn(bool isFirstTurn);
    void initiateEndOfTurn();
    void bigBang();
    void bossBang();
    /// The boss died in mid-volley.
    void abortSimulation();
    void slideDesertBossBricks(std::span<const Ref<Object>> targets);
    bool _allBricksCleared() const;

    void onEntranceCompletion();
    void onPostEntranceTaskCompletion();
    void onPostCongrats();
    void onPreSlideTasksComplete();
    void onSlideComplete();
    void onQuicksandComplete() { performBossAction(); }
    void onBossActionComplete() { performPostSlideTasks(); }
    /// The board has cleared the rows of a revive.
    void continueEnd();

    // ---- The volley (Volley.cpp, Hits.cpp)

    void shootAll(Vec2 direction);
    void onBallReachedReclaimLine(Object& ballTr);
    void reportDraggedShot() const { reportAction(LevelAction::Shoot); }

    // ---- The balls (Balls.cpp)

    /// A ball touched this extra-ball item.
    void addBall(Object& itemObj);
    void addJailBreakBalls(Vec3 center, int amount);
    void addExtraBalls(int amount);
    void saveBallCount(GameStateSave& snapshot) const;
    void restoreBallCount(const GameStateSave& snapshot);
    void onTempBallArrival();
    void onAddTempBallComplete();
    void OnTryBall(int ballIndex);
    void OnCloseTryBall();

    // ---- The score (Score.cpp)

    void addBrokenBrick(const Object& brickTr, int baseScore, float coeff, Color color = Color::white());
    void addScore(const Object& brickTr, int score, Color color = Color::white());
    /// These two only show a marker.
    void addCoreScore(Vec3 particlePos, int score);
    void addGiftScore(Vec3 particlePos, int itemIdx);
    /// Blows up what stands on these tiles.
    void _survivalEnd(std::span<const int> tileIndices);
    void clearBrick(Brick& brick);
    /// Recalls the balls and adds the volley's score to the total.
    void updateScore();
    /// What the bricks that never entered would have scored.
    int ExplosionBonusScore() const;
    void awardExplosionBonus();
    static int ThreeStarScore(int numberOfTurns, int numberOfBricks);
    void saveScore(GameStateSave& snapshot) const;
    void restoreScore(const GameStateSave& snapshot);

    // ---- Power-ups (PowerUps.cpp, Retry.cpp)

    /// Uses the power-up that a video has won.
    void OnConfirmRewardItem(int powerUpIndex);
    void setIronBallNextTurn();
    void endEarthQuake();
    void onPlacedLasers();
    void retryCurrentTurnEnd();

    // ---- The result (Completion.cpp, Progress.cpp)

    /// The level is won. Only the first call counts.
    void completeLevel();
    void syncGameSaveToFB();

    // ---- Leaving (Navigation.cpp)

    void InterstitialClosed();
    void performPreInterstitialAction();
    /// Goes where the player was going without waiting for the interstitial.
    void ContinueBtnClick();
    void OnAndroidBackButton();
    void sendGameOverContinueAdAnalytics() const { reportFail(FailAction::ContinueAd); }
    void sendGameOverRemoveAdsAnalytics() const { reportFail(FailAction::RemoveAds); }

    // ---- Videos and banners (Ads.cpp)

    void HandleRewardAdsLoaded();
    void HandleRewardAdsClosed(RewardScene rewardPlacements);
    void HandleRewardAdsRewarded(RewardScene rewardPlacements);
    bool CurrentLevelCanShowBanner() const;
    bool clearToShowTopBanner() const;
    void CheckGameSceneUIForTopBanner();
    void CheckAndShowDialogIncludeMediumBanner();
    void showTopBannerAndAdjustUI();
    void ShowPauseBannerOnCompletionDialog() {}

private:
    /// What can keep the player from aiming in a turn. Aiming comes back when the last of them is over.
    enum AimHold { QuakeHold, NewBallsHold, LasersHold, HudHold, ItemTutorialHold, AimHoldCount };
    /// The codes of the level reports.
    enum class LevelAction { GoldenAim = 2, Shoot = 5, OpenShop = 6, BackToHome = 8, Restart = 9 };
    enum class FailAction { GiveUp = 1, BackToHome, Restart, ContinueAd, RemoveAds };
    enum class CompleteAction { Finish = 1, Restart, BackToHome, Next };
    struct StarChange {
        int oldStars = 0;
        int newStars = 0;
        bool firstCompletion = false;
    };

    static constexpr float PanelSlideTime = 0.3f;

    // SetUp.cpp
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void chooseLevel();
    void applyTechtree();
    void initializeGameMode();
    void startMusic();
    void countStartingBalls();
    int giftedBallCount() const;
    void listenToCommands(bool listen);
    void _applyThemeVisual(const ThemeDef& theme);
    void takePreviewReward(int rewardType, const LevelPreviewView& preview);

    GameActivityType activity() const;
    bool isChallenge() const; ///< The event or the history levels.
    int levelIndex() const;
    int analysisLevel() const;
    const RuntimeGameplayParameters& params() const;
    bool resultIsIn() const { return levelStats.result != LevelResults::Unknown; }
    bool ownsSkill(int skill) const;
    void announceSkill(int skill) const;
    /// Announces the better skill when it is owned, else the lesser when that is.
    void announceOwnedSkill(int better, int lesser) const;

    // Hud.cpp
    void releaseHud();
    void linkBigBangMeter();
    void linkBallCounts();
    void linkAiming();
    void linkScoreDisplay();
    void offerSkullBall();
    void assignThemeColors();
    /// "12", "N-3" and so on; none in an unknown activity.
    std::optional<std::string> levelTitle() const;
    void _updateLevelLabels();
    void showGoldenAimToggle() const;
    void showBallCount(int count) const;
    void showCurrentBallCount(bool shown) const;
    void followLaunchPoint() const;
    void showCashButtons(bool shown) const;
    void showWarning(bool shown);

    // Opening.cpp
    Routine _waitAndStartGame_Co();
    bool wantsPreview() const;
    void showLayout();
    void beginFirstTurn();
    void startDueTutorial();
    bool itemTutorialTurn() const;
    bool hasValidTutorialItem() const;
    void _startItemTutorial(int pageIdx, const ItemType& targetItem);
    void _onItemTutorialEnd();
    void startModeTutorialOnce();
    void _startGameModeTutorial(bool& shownBefore, OpenCloseDialog& dialog);

    // Turn.cpp
    void onUpdate() override;
    void stepStage();
    bool effectsAreOver() const;
    void prepareTurnControls(bool isFirstTurn);
    bool awaitsShot() const;
    void holdAiming(AimHold reason);
    void releaseAiming(AimHold reason);
    void refreshAiming();
    void _cmdResumeInput() { releaseAiming(HudHold); }
    void putBallsAway();
    bool showShotMessage(int turnScore);
    static bool mustBeBroken(const Brick& brick);
    bool boardFinished() const;
    bool startPendingBang();
    bool beginFinale();

    // Slide.cpp
    void preSlideTasks();
    bool bossActsAfterSlide() const;
    void endNoSlide();
    void _slideBricks();
    bool immobileBrickNearSpawn() const;
    void performBossAction();
    void performPostSlideTasks();
    void runTileTasks();
    bool spawnNextRow();
    void _trySpawnAdditionalBricks();
    void stepPostSliding();
    void runAreaBossAction();
    bool tryFinalStand();
    void tryLastChance();
    void burnRow(int row, float share);
    bool _anyBrickCrossedLine() const;
    void onGameOverPending();

    // Volley.cpp
    void _initializeSimulation();
    Routine _waitAndShoot_Co(Vec2 direction, int amount);
    void onBallReleased(GroupBall& ball);
    void onFixedStep() override;
    void stepVolley();
    void placeFlyingBalls() const;
    void checkEarlyRecall();
    void _recallAll();
    void _cmdRecall() { _recallAll(); }
    void endFlight();
    void abandonVolley();
    void onBallLeftPlay(const GroupBall& ball);
    void _clampRestartPos();
    void moveLaunchPoint();

    // Hits.cpp
    void _handleHit(GroupBall& ball, Collider& collider);
    void hitBrick(GroupBall& ball, Brick& brick);
    void tryJail(GroupBall& ball, const Object& boss);
    void touchItem(GroupBall& ball, Brick& item);

    // Balls.cpp
    int wornBallVisual() const;
    void startBallTrial(int ballIndex);
    void endBallTrial();
    void followSkinChange();
    void _updateBallVisuals(int newBallVisualIdx);
    void _updateDefaultBallVisuals(const Object& ball) const;
    Object& createBall();
    Object& createFreedBall();
    void keepBalls(int count);
    void flyInBalls(int amount);
    void _addTempBalls(int amount);
    void dropTempBalls();
    Routine _zq_addBalls(int amount, float interval);

    // Score.cpp
    void foldTurnScore();
    void resetVolleyScore();

    // PowerUps.cpp
    bool canPayFor(const ItemType& item);
    void spend(const ItemType& item);
    bool payFor(const ItemType& item);
    void _cmdUseStorm();
    void _cmdAddBalls();
    void _cmdAddLasers();
    void _cmdNoSlide() { _setNoSlidingNextTurn(); }
    void _startEarthQuake(float percent);
    void useExtraBalls(int amount);
    void _placeRandomLasers(int amount);
    void _setNoSlidingNextTurn();
    void _cmdTryGoldenAim();
    void turnOnGoldenAim();
    void _cmdToggleGoldenAim();
    void _cmdToggleAimMode();
    void _cmdOpenShopView();
    void _onShopViewClosed() { _ballVisualUpdatePending = true; }

    // Retry.cpp
    void _cmdRetry() { _resetLastTurn(); }
    void _resetLastTurn();
    void _onRetryEffectEnded();
    void _retryCurrentTurnMid();
    void clearAwayVolley();
    bool canRevive() const;
    void _cmdTryContinue() { _tryContinueUsePowerup(); }
    void _tryContinueUsePowerup();
    void continueLevelWithPowerup();
    void _tryContinueWithReward();
    void revive(int rows);

    // Completion.cpp
    void recordHighscore();
    void finishLevel();
    int earnedStars() const;
    int rewardFirstCompletion();
    void prepareCompletionDialog(bool firstCompletion);
    void continueToCompletion(const LevelCompletionStat& record);
    void OnStartSequenceCompleted();
    void checkAndShowRatingDialog() {}

    // Progress.cpp. The pointers lead into the live save, and are null where the activity keeps no such record.
    int* storedHighscore() const;
    int* storedStars() const;
    int* storedPlayedCount() const;
    int* recordIn(std::span<int> normal, std::span<int> event, std::span<int> history) const;
    void endAttempt(LevelResults result);
    void _incrementPlayedCount();
    void rememberLevel();
    StarChange recordProgress(int stars);
    bool unlockNextLevel();
    bool unlockNextEventLevel();
    int nextEventLevel() const;
    void uploadEventScore() const;
    bool staminaCounts() const;
    void spendStamina();
    void refundStamina();

    // Navigation.cpp
    void _cmdBackToHome() { goHome(true); }
    void _cmdRestart() { goRestart(true); }
    void _cmdNextLevel() { goNext(true); }
    void goHome(bool asked);
    void goRestart(bool asked);
    void goNext(bool asked);
    void breakOff(PendingActions action, bool asked);
    void leaveBehindMask(PendingActions action, float duration);
    void _backToTitle();
    void restartGame();
    void _nextLevel();
    void settleAttempt();
    void _onGiveUpContinue();
    void _giveUpWithoutReward() { _onGiveUpContinue(); }
    void _onGiveUpRemoveAds() { performPreInterstitialAction(); }
    void _cmdStopMusic();

    // Ads.cpp
    void countTowardsInterstitial() const;
    bool _shouldShowInterstitial() const;
    bool _shouldShowNextLevelInterstitial(int level) const;
    void _showInterstitial(PendingActions then);
    // The handler's given name, which no header that the game includes defines.
    void _OnInterstitialShown(); // NOLINT(bugprone-reserved-identifier)
    void stopWaitingForInterstitial() const;
    void _onInterstitialClosed();
    void checkRewardButton();
    bool offerContinueVideo();
    bool closeContinueOffer() const;
    void HandleRewardAdsForPowerupItem();
    void HandleRewardAdsForFailedLv();
    void HandleRewardAdsForStardusts() const;
    void linkTopBanner();
    void makeRoomForTopBanner();
    void hideTopBanner() const;
    void _turnTopBannerBackOn();

    // Reports.cpp
    void reportFirstLevel() const;
    void reportLevelStart() const;
    int reportedIndex() const;
    void reportAction(LevelAction action, bool succeeded = true, int cost = 0) const;
    void reportGoldenAimPrompt() const;
    void reportGoldenAimBought(int price) const;
    void reportTutorialGift(const ItemType& item) const;
    void reportSpend(const ItemType& item) const;
    void reportUse(const ItemType& item, bool used) const;
    void reportMilestone() const;
    void reportHighscore() const;
    void reportLevelStats() const;
    void reportResult(int stars, const LevelCompletionStat* record) const; ///< No record: the level is lost.
    void reportLeaving(CompleteAction action) const;
    void reportFail(FailAction action) const;
    void reportRestart() const;
    void reportOutOfStamina() const;

    std::unique_ptr<LevelConfig> _ownConfig; ///< Set when the level played is not the hub's own copy.
    std::unique_ptr<BallSimulation> _simulation;
    ResourceKey _bgmKey;
    int _installedDays = 0;

    // The turn
    int _turnCount = 0; ///< Volleys finished.
    std::bitset<AimHoldCount> _aimHolds;
    bool _skipSliding = false;
    bool _newBlocksReady = false;
    bool _clearingRows = false; ///< A revive's lasers are at work.
    bool _justUsedRetry = false;
    bool _noBreakingBefore = true;
    int _lastChanceUsedCount = 0;
    int _finalStandUsedCount = 0;

    // The volley
    RoutineId _launch;
    bool _allShot = false;
    bool _firstReclaim = false; ///< No ball is back yet.
    Vec3 _restartPos{};         ///< The next launch point,
    Vec3 _originalStartPos{};   ///< and this volley's.
    float _checkRecallTicks = 0.0f;
    bool _earlyRecallPending = false;

    // The balls
    std::vector<Ref<Object>> _spawnedBalls; ///< A ball's entity id is its place here.
    int _tempBallStart = 0;
    int _tempBallCount = 0;
    int _ballVisualIdx = 0;
    std::optional<int> _trialBallVisualIdx; ///< Never goes into the save.
    int _storedBallVisualIdx = -1;          ///< The player's own skin when the trial began.
    bool _ballVisualUpdatePending = false;
    Template _ballTemplate;
    Ref<Object> _indicatorVisualObj;

    // The score
    int _totalScore = 0;
    int _turnScore = 0;
    int _bonusScore = 0; ///< Grows with every brick that the volley breaks.
    int _highscore = 0;
    int _brokenBrickCount = 0;
    int _totalBreakCount = 0;
    bool _shownHighscorePrompt = false;

    // Display work that waits for the HUD or for the next frame
    bool _previewPending = false;
    bool _playGoldenAimEffectPending = false;
    bool _adjustCameraPending = false;

    // Ads and leaving
    PendingActions _pendingAction = PendingActions::None;
    bool _leaving = false;
    int _shownInterstitialCount = 0;
    bool _hasFreePowerUp = false;
    bool _showRewardAdsButton = false;
    int _adRewardStardust = 0;
};

} // namespace Tarvend::Quellmoor
