#pragma once

#include "core/SceneIndex.h"
#include "core/levels/GameType.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

namespace Tarvend {
class AudioPlayer;
struct AudioSet;
class BatchUpdateLocalizedLabels;
class EventDispatcher;
class EventPool;
class LocalizedStrings;
} // namespace Tarvend

namespace Tarvend::Quellmoor {

struct ActivityConfigMKIII;
class AvatarItem;
struct BonusGameConfig;
struct CashConfig;
class CashTutorial;
struct CentralConfig;
class ChallengeHP;
class ChallengeInfoDialog;
class ChallengePurchaseBonusDialog;
class ChallengeTutorialDialog;
class CheckInRewardDialog;
class CheckInRewards;
class ConfirmSyncFBDialog;
class ControlScene;
class CrystalCompensationDialog;
struct DownloadObject;
class FBLoginPopUp;
struct GameSave;
struct HpConfig;
class HpRefillDialog;
class InviteFBFriendsPopup;
class InviteFriendsRewardPop;
class ItemStore;
struct ItemType;
class LeaderboardUI;
struct LevelConfig;
class LocalHotfixStore;
class NewCashRewardPopup;
class RemoteHotfixLoader;
class RewardForFBConnect;
struct RuntimeGameplayParameters;
struct RuntimeTheme;
struct RuntimeTimedEvent;
class SafeBoxDialog;
class TechtreeManager;
class TechtreeView;
struct ThemeDef;
struct TimedEventDef;

inline namespace UI {
class AccumulatedStarsDisplay;
class AdjustForIPhoneX;
class BatchChangeImageColor;
class BonusGameDialog;
class BonusGameMapButton;
class BuyPowerUpView;
class CompletionSequence;
class ConfirmRewardItem;
class CongratsRewardDialog;
class FadingMask;
class GameSceneUIHub;
class KDMessageBox;
class LevelPreviewView;
class LoadingAdsUI;
class LoadingUI;
class MarqueeView;
class OpenCloseDialog;
class PlayerProfileDialog;
class SettingDialog;
class ShopButtonToggle;
class ShopView;
class ToggleControl;
class UnlockHistoryChallengeDialog;
class UnlockThemeInfoDialog;
} // namespace UI

inline namespace Services {
struct AdsObject;
enum class AdType;
class ContactMessageBox;
class ContactUsDialog;
class DebugModeDialog;
class FacebookAnalyticsDispatcher;
class LocalNotificationDialog;
enum class RewardScene;
class WatchAdReward;
class WatchRewardVideoView;
} // namespace Services

/// What the map is to do when the player comes back to it.
enum class PendingTitleActions { None, UnlockNext, FocusNext, FocusCurrent };

/// The app singleton. It lives in "Main", owns the player's record and the shared services, starts the app, switches
/// scenes, runs the app-wide timers, and knows every shared dialog. Its code is in `QuellmoorGame/`, a file a topic.
class QuellmoorGame : public Component {
public:
    static constexpr const char* MainSceneName = "Main";
    static constexpr const char* ms_AndroidNotificationClassName = "com.vantor.notify.VantorNotification";

    static inline Ref<QuellmoorGame> Instance;

    /// Takes the item kinds, history levels and timed events from the configuration, so that builders find them set.
    explicit QuellmoorGame(CentralConfig& config);
    ~QuellmoorGame() override;

    // ---- Configuration

    CentralConfig* settings;
    int initSceneIdx = SceneIndex::Map;
    int gameSceneUISceneIndex = SceneIndex::Hud;
    bool IOS_PlATFORM = true;
    bool isDebug = false;

    std::vector<const ItemType*> itemTypes; ///< By index.
    const ItemType* coinType;
    const ItemType* quakeType;
    const ItemType* addBallType;
    const ItemType* addLaserType;
    const ItemType* noSlideType;
    const ItemType* retryType;
    const ItemType* resurrectType;
    const ItemType* stardustType;
    const ItemType* starkeyType;
    const ItemType* cashCoinType;
    const ItemType* ironBallType;

    /// From the hotfix configuration: null until that is loaded, and where it has none.
    const HpConfig* GetHpConfig() const { return _hpConfig; }
    const BonusGameConfig* GetBonusGameConfig() const { return _bonusGameConfig; }
    const CashConfig* GetCashConfig() const { return _cashConfig; }
    const ActivityConfigMKIII* GetActivityConfigMKIII() const { return _activityConfig; }

    bool IsCN() const { return false; }
    int LanguageIndex() const;
    void toggleScreenResolution();
    void changeThemeColor(const ThemeDef&) {}

    // ---- Services. All are ready once the hub is created.

    std::unique_ptr<EventDispatcher> events;
    std::unique_ptr<EventPool> eventPool;
    std::unique_ptr<GameSave> gameSave;
    std::unique_ptr<ItemStore> itemStore;
    std::unique_ptr<RuntimeGameplayParameters> globalGameplayParams; ///< With every learned skill.
    std::unique_ptr<RuntimeGameplayParameters> inGameGameplayParams; ///< For the level being played.
    std::vector<RuntimeTheme> runtimeThemes;
    std::unique_ptr<LocalHotfixStore> localHotfixes;
    std::unique_ptr<FacebookAnalyticsDispatcher> fbAnalytics;

    const AudioSet* audioSet = nullptr;
    Ref<AudioPlayer> audioPlayer;
    Ref<LocalizedStrings> localizedStrings;
    Ref<BatchUpdateLocalizedLabels> batchUpdateLocalizedLabels;
    Ref<TechtreeManager> techtreeMngr;
    Ref<RemoteHotfixLoader> remoteConfigLoader;

    /// Writes the live record.
    void saveGame() const;
    /// Replaces the live record, without writing it.
    void applyNewGameSave(GameSave newSave);

    // ---- The bus

    EventAsset pauseCommand{GameEvents::PauseGame};
    EventAsset resumeCommand{GameEvents::ResumeGame};
    EventAsset startBallTrialCommand{GameEvents::StartBallTrial};
    // The hub neither sends nor hears these three: banner loads come through the ad manager's callbacks, and the level
    // listens for the pre-interstitial command by its own id.
    EventAsset bannerLoaded{ServiceEvents::BannerLoaded};
    EventAsset topBannerLoaded{ServiceEvents::TopBannerLoaded};
    EventAsset performPreInterstitial{GameEvents::PerformPreInterstitial};
    EventAsset getBallEvent{GameEvents::getBallEvent};

    /// `quickEvent({GameEvents::GrantCrystalOvertime}, this, {.iv = 5})`
    void quickEvent(EventAsset eventType, Ref<Tracked> sender = {}, const MsgData& data = {});

    // ---- Start-up and login

    std::string userID;
    std::string userToken;
    bool isLogin = false;
    bool isFirstTimeRun = false;
    bool lostProgress = false; ///< Neither the save nor its backup could be read, and the player starts over.

    void initializeLocalPushnotification();
    Routine AutoLogin_Co();
    /// Grants what the server owes the player.
    Routine CheckCompensation_Co();

    // ---- Scenes

    Ref<ControlScene> controlScene;
    Ref<GameSceneUIHub> gameSceneUI; ///< From the first level on.
    GameActivityType activityType = GameActivityType::Normal;

    // What one scene leaves for the next.
    PendingTitleActions pendingTitleActions = PendingTitleActions::None;
    int pendingLevelIndex = -1;
    int pendingItemRewardAmount = 0;
    bool firstEnterLevelScene = true;
    bool firstEnteringMapScene = false;
    bool shouldPopUpCheckInDialog = false;
    bool checkLevelPreviewSpecial = false;
    bool tryShowLevelPreview = false;
    bool isBossLevel = false;
    bool isTempGoldenAim = false;
    bool isAuoToPlayGame = false;      ///< Nothing plays by itself,
    bool turnedOnGifRecording = false; ///< and nothing records a level: both stay false.
    bool waitForShowInviteFB = false;  ///< Both are acted on when the next coins have been counted.
    bool waitForRestart = false;
    // Not read: the tech-tree screen pays the compensation that the save holds.
    bool crystalCompensationPending = false;
    int pendingCrystalCompensationAmount = 0;

    /// Callers cover the screen first, and ask for one switch at a time.
    void reloadControlScene(int sceneIdx);
    void onControlSceneLoaded(ControlScene& scene);
    void onGameSceneUILoaded(GameSceneUIHub& gameUI);
    /// Starts again from the title, with a new hub.
    void RestartGame();
    Routine RestartGame_Co();
    void backToTitle();

    // ---- The level to play

    std::vector<LevelConfig*> HistoryLevels;
    std::vector<LevelConfig*> activityLevelConfigs; ///< Filled by the event's map.
    int selectedActivityLevelIndex = 0;

    int GetPlayingLevelIndex() const;
    int GetPlayingLevelForAnalysis() const;
    /// Makes a fresh copy of the selected level, ready to play, with the level's patch. It lasts until the next call.
    LevelConfig* GenerateLevelConfig();
    LevelConfig* GetPlayingLevelConfig() const { return m_PlayingLevelConfig.get(); }

    // ---- The challenge event and its button on the map

    bool isActivityOn = false;
    bool isActivityRewardOn = false;
    Ref<Object> activityButton;
    Ref<Object> activityLock;
    Ref<Object> activityImage; ///< Spins.
    Ref<Label> activityTimerText;
    float rotateSpeed = 30.0f;

    bool GetIsActivityOn() const { return isActivityOn; }
    bool GetIsActivityRewardOn() const { return isActivityRewardOn; }
    void OnClickNightMareButton();
    void ShowActivityInfo();

    // ---- Stamina

    Ref<Object> hPGroup;
    Ref<ChallengeHP> hpObject;
    Ref<Label> hpLabel;
    Ref<Label> countDownLabel;
    Ref<Object> addHpButton;
    Ref<HpRefillDialog> hpRefillDialog;

    /// Shows what the save holds, and reports when that is no stamina at all.
    void SetHP();
    void OnClickAddHpButton() { ShowRecoverStaminaDiaolog(); }
    void ShowRecoverStaminaDiaolog();

    // ---- Timed events, trials and the bonus game

    const TimedEventDef* newPlayerEventDef = nullptr;
    const TimedEventDef* newBuyerEventDef = nullptr;
    const TimedEventDef* weekendEventDef = nullptr;
    std::vector<const TimedEventDef*> themeOfferDefList;
    /// New player, new buyer, weekend, then the theme offers. Built when the hub starts.
    std::vector<RuntimeTimedEvent> timedEvents;

    Ref<BonusGameMapButton> bonusGameButton;
    Ref<BonusGameDialog> bonusPopup;

    /// The event with the same timer, or else the first.
    RuntimeTimedEvent& getRuntimeTimedEvent(const TimedEventDef& def);
    bool isTimedEventRunning(const TimedEventDef& def) const;
    void endTimedEvent(const TimedEventDef& def);
    void endSpecificTimedEvent(RuntimeTimedEvent& targetEvent);
    /// Ends and announces the trials that are a day old. Those who listen save.
    void checkExpiredBallVisuals();
    void ResetBonusTimer();
    void OnClickBonusGameButton();

    // ---- Ads

    Ref<Object> rewardAdsButton; ///< Counts the videos left in its label "Button Frame/Image/Bubble/Count".
    Ref<WatchAdReward> watchAdForCoin;
    Ref<WatchRewardVideoView> rewardVideoView;
    Ref<LoadingAdsUI> loadingAdsUI;
    // The states of the ads, for a test screen that this game does not build.
    Ref<Label> topBannerLabel;
    Ref<Label> centralBannerLabel;
    Ref<Label> interstitialLabel;
    Ref<Label> rewardedLabel;

    void OnAdLoaded(AdType type, const AdsObject& adsObject);
    void OnAdsClosed(AdType type, const AdsObject& adsObject);
    void OnAdsRewarded(RewardScene placement);
    void CheckAndShowRewardButton();
    void HideRewardButtonBecauseClosed();
    void onClickRewardButton();

    // ---- Cash

    Ref<Object> getCashButton; ///< Blinks; "Button Frame/Rays" rotates and "Button Frame/Image" has an animator.
    Ref<Object> redPackageButton;
    Ref<Object> cashTutorialButton;
    Ref<CashTutorial> cashTutorial;
    Ref<NewCashRewardPopup> newCashDialog;
    Ref<MarqueeView> marqueeView;

    void GenerateMarqueeMessages();
    void UpdateCashButton(bool canExchange);
    void OnClickExchangeButton();
    void OnClickRedPackButton();
    void OnClickCashTutorialButton();
    void OnGetPlayerCoins(int coins);
    void OnGetPlayerInfoSuccess();
    void OnRegistWX();
    void OnExChangeCash(int /*cost*/) {}

    // ---- The social network and the cloud copy

    Ref<FBLoginPopUp> FBLoginDialog;
    Ref<ConfirmSyncFBDialog> syncFBProgressDialogToogle;
    Ref<RewardForFBConnect> RewardForFBDiaolog;
    Ref<InviteFBFriendsPopup> FBInviteDialog;
    Ref<InviteFriendsRewardPop> inviteRewardDialog;
    Ref<LeaderboardUI> leaderboardMenu;
    Ref<Object> GiftObj;

    void InitializeFacebook();
    void OnInitializedFacebook(bool isInitialized);
    void OnLoginFacebook(bool loggedIn);
    /// The download of the cloud copy has ended: decides which save goes on, or asks the player.
    void OnSyncFacebook(const DownloadObject& download);
    void OnConfirmSyncFB(bool syncFB);
    void OnConfirmSyncFBWithReward(bool syncFB);

    // ---- The profile

    Ref<Object> profileObject;
    Ref<Object> profileButton;
    Ref<AvatarItem> playerAvatar;
    Ref<Label> playerNickName;
    Ref<PlayerProfileDialog> profileDialog;
    std::vector<Sprite> profileAvatarSprites;
    Sprite defaultAvatarSprite;

    void SetPlayerProfile();
    /// -1 when no built-in picture has that name.
    int GetAvatarSpriteIndex(std::string_view name) const;
    void OnClickProfileButton();

    // ---- Dialogs

    /// The roots of the open dialogs, the newest last. `OpenCloseDialog` keeps it.
    std::vector<Ref<Object>> openDialogStack;

    Ref<KDMessageBox> MessageBox;
    Ref<LoadingUI> loadingUI;
    Ref<FadingMask> fadingMask;
    Ref<Object> processingMask;
    Ref<Object> GrdpDialog; ///< Active until the player has given consent.
    Ref<SettingDialog> settingDialog;
    Ref<OpenCloseDialog> howToPlayDialogToogle;
    Ref<ContactUsDialog> contactUsDialog;
    Ref<ContactMessageBox> contactMessageBox;
    Ref<DebugModeDialog> debugModeDialog;
    Ref<LocalNotificationDialog> localNotificationDialog;

    Ref<LevelPreviewView> levelPreview;
    Ref<OpenCloseDialog> levelPreviewToggle;
    Ref<OpenCloseDialog> themeUnlockedDlgToggle;
    Ref<UnlockThemeInfoDialog> themeLockedDlg;
    Ref<UnlockHistoryChallengeDialog> unlockHistoryChallengePopup;
    Ref<SafeBoxDialog> safeBoxDialog;
    Ref<ChallengeInfoDialog> activityInfoDiaolog;
    Ref<ChallengeTutorialDialog> activityTutorialDialog;
    Ref<ChallengePurchaseBonusDialog> purchaseBonusPopup;
    Ref<Object> eventBundlePopup; ///< No flow offers the event's bundle.

    Ref<ShopView> shopView;
    Ref<AdjustForIPhoneX> shopViewNotchAdjust;
    Ref<OpenCloseDialog> confirmBuyBallToggle;
    Ref<OpenCloseDialog> notEnoughCoinDialogToggle; ///< May be absent.
    Ref<BuyPowerUpView> powerUpView;
    Ref<TechtreeView> techtreeView;
    Ref<CrystalCompensationDialog> crystalCompensationDlg;

    Ref<CheckInRewards> checkInRewards;
    Ref<CheckInRewardDialog> checkInDlg;
    Ref<OpenCloseDialog> checkInDlgToggle;
    Ref<ConfirmRewardItem> rewardItemDialog;
    Ref<CongratsRewardDialog> congratsRewardDialog;
    Ref<CongratsRewardDialog> starCongratsDialog;
    Ref<CompletionSequence> rewardCompletion;

    void OnAndroidBackButtonClicked();
    void OnQuitMessageBoxClicked(int btnIndex);
    /// Quits, whichever the button.
    void OnClickQuitButton(int btnIndex);
    /// Opens the shop, whichever the button.
    void OnConfirmBuyCoin(int btnIndex);
    void showProcessingMask();
    void hideProcessingMask();
    void ShowUnlockHistoryChallenge();
    void HideUnlockHistoryChallenge();
    void ShowHistorySafeBoxDialog();
    void HideHistorySafeBoxDialog();
    void TryShowNotificationDialog();

    // ---- The home screen's bars and widgets

    Ref<Object> topBarGroup;
    Ref<Object> topBarBlockerObj;
    Ref<Object> bottomBarObj;
    Ref<Object> globalCoinDisplayGroup;
    Ref<Object> globalStardustDisplayGroup;
    Ref<Object> coinCollecterTr;
    Ref<Object> stardustCollectorTr;
    Ref<Object> starCollectorTr;
    Ref<Object> dailyGiftBtnObj;
    Ref<Object> settingsBtnObj;
    Ref<AccumulatedStarsDisplay> starRewardDisplay;
    Ref<ShopButtonToggle> shopButtonToggle;
    Ref<ToggleControl> musicToggle;
    Ref<ToggleControl> soundToggle;
    // Left alone by `changeThemeColor`, which keeps one look for every theme.
    Ref<BatchChangeImageColor> mainCanvasColorChanger;
    Ref<Camera> ballCamera;
    Color baseBallBGColor;
    Ref<Graphic> decalBlitMat;
    Sprite decalTex;

private:
    static constexpr int StartingCoins = 100;

    // Creation.cpp
    void onCreate() override;
    void onDestroy() override;
    void stageOneInit();
    void initializeEvents();
    void initializeLogSystem();
    void initializeRegular();
    void loadLanguage();
    void QMRemoteConfig_OnRemoteConfigSucc();
    void _cmdPauseGame();
    void _cmdResumeGame();

    // PlayerRecord.cpp
    void loadGameSave();
    void noteUncounted(int eventId, int amount);
    void payUncountedGrants();
    void firstTimeSetup();
    void postUpdateCheck();
    void startCountingDays();
    void _syncStarCount();
    void _applySaveToSettings();
    void _updateDaysInfo();

    // Techtree.cpp
    void estimateOldCrystals();
    void convertStardust();
    void applyTechtree();

    // Levels.cpp
    void _setupRuntimeThemes();
    LevelConfig* selectedLevel() const;

    // StartUp.cpp
    void onStart() override;
    void onAppPause(bool paused) override;
    Routine start_Co();
    Routine showGRDP_Co();
    void tellOfLostProgress();
    void applySoundSwitches();
    void showSoundSwitches();
    void InitializeGameAnalytics();

    // Login.cpp
    void acceptLogin(std::string_view replyText);
    void grantCompensation(std::string_view supplyList);

    // Scenes.cpp
    Routine unloadControlScene_Co(int nextSceneIdx);
    void onMapLoaded();
    bool inScene(int controlSceneType) const;

    // Timers.cpp
    void onUpdate() override;
    void tellOfFailingSaves();
    void runPeriodicChecks();
    void handleDebugGesture();
    void setUpBonusGame();
    void updateBonusFreePlay();
    void _cmdStartBallTrial(const Message& cmd);

    // TimedEvents.cpp
    void _setupTimedEvents();
    void advanceTimedEvents();

    // Stamina.cpp
    void setUpStamina();
    void updateStamina();
    void regenerateStamina();
    void showStamina();
    void updateUnlimitedStamina();
    void reportIfStaminaRanOut();

    // Challenge.cpp
    void setUpChallenge();
    void refreshChallengeButton();
    void updateChallenge();
    void updateChallengeWindows();

    // Ads.cpp
    void initializeAds();
    void stopListeningToAds();
    void setUpAds();
    void refillAdAllowances();
    Routine PreRequestAds_Co();
    void hideBanners();
    void restoreBanners();
    void onVideoAbandoned(RewardScene placement);
    void grantStaminaForVideo();
    void deliverRewardToScene(RewardScene placement);

    // Cash.cpp
    void InitializeCashSystem();
    void setUpCash();

    // CloudSave.cpp
    void stopListeningToFacebook();
    void onCloudCopyFound(const DownloadObject& download);
    void onCloudCopyMissing();
    void askAboutSync(const std::string& question, Callback<bool> answer);
    void bindSave();

    // BackKey.cpp
    void goBackInScene();

    const HpConfig* _hpConfig = nullptr;
    const BonusGameConfig* _bonusGameConfig = nullptr;
    const CashConfig* _cashConfig = nullptr;
    const ActivityConfigMKIII* _activityConfig = nullptr;
    std::unique_ptr<LevelConfig> m_PlayingLevelConfig;

    std::string _unlimitTimeTextFormat = "<color=#CC3995>Unlimited\r\n{0}</color>";
    Vec3 rotateVector{};
    float appStartTime = 0.0f; // Both in real time.
    float checkPointTimeStamp = 0.0f;
    SceneOperation _loadSceneAsync;
    bool _stageOneInitialized = false;
    bool _halfed = false;
    bool _staminaWasEmpty = false;
    bool _toldOfFailingSaves = false; ///< Since the last save that could be written.
};

} // namespace Tarvend::Quellmoor
