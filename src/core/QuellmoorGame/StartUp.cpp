/*
 * Brings the game up in one long routine and reports the app's pauses and returns. start_Co starts
 * the outside services and logs in, waits for the remote configuration, and only then sets up
 * stamina and the bonus game, which read it. The first control scene is asked for once the title
 * has stood its time. onAppPause measures play from appStartTime, which start_Co sets near its
 * beginning.
 */
#include "core/App.h"
#include "core/TitleScene.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "device/Analytics.h"
#include "menus/KDMessageBox.h"
#include "menus/LoadingUI.h"
#include "services/analytics/KDAnalysisHub.h"
#include "services/analytics/ReportSensor.h"
#include "services/notifications/KDLocalNotificationManager.h"
#include "services/platform/VXNativeEvent.h"
#include "social/friends/KDFBManager.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/ToggleControl.h"

namespace Tarvend::Quellmoor {

namespace {

// The kinds of activity that analytics tells apart.
constexpr int AppLaunched = 1;
constexpr int AppResumed = 3;

} // namespace

void QuellmoorGame::onStart() {
    startRoutine(start_Co());
}

Routine QuellmoorGame::start_Co() {
    KDLocalizationManager::ReloadLocalizationSettings();
    // A positive appStartTime tells onAppPause that start-up has begun. checkPointTimeStamp starts
    // the wait for the first periodic checks in onUpdate.
    appStartTime = checkPointTimeStamp = Time::real();
    applySoundSwitches();
    _setupTimedEvents();
    loadingUI->Show();
    tellOfLostProgress();

    // Runs to its end before going on, so that initializeAds and the login attempt come before
    // setUpAds.
    co_await showGRDP_Co();
    co_await nextFrame();
    setUpAds();
    Preferences::setInt("RecordLevelDeathCount", 0);
    // Must be set before setUpStamina, which may already show the unlimited countdown with this
    // format.
    _unlimitTimeTextFormat = localized("UI_UnlimitHpTimer");

    remoteConfigLoader->checkAndDownloadHotfixConfigs();
    // There is no time limit: the loading screen stays until the configuration counts as loaded.
    // onUpdate may run meanwhile, but stamina and the bonus game do nothing while their
    // configurations are null.
    co_await waitUntil([this] { return remoteConfigLoader->GetConfigLoaded(); });
    setUpCash();
    CompletionSequence::payUnpaidBoxes(); // Before the uncounted amounts, among which it leaves its currencies.
    payUncountedGrants();
    // If the title was shown 0.6 seconds ago, this waits another 0.9 of its 1.5 seconds. Without a
    // title it passes at once.
    co_await waitUntil(&TitleScene::hasStoodItsTime);
    if (!controlScene)
        reloadControlScene(initSceneIdx);
    setUpChallenge();
    setUpStamina();
    setUpBonusGame();
    loadingUI->Hide();
    InitializeFacebook();
}

/// Starts the outside services and logs in. After a failed login, start-up goes on behind a box that only quits.
Routine QuellmoorGame::showGRDP_Co() {
    co_await nextFrame();
    InitializeGameAnalytics();
    initializeAds();
    InitializeCashSystem();
    co_await AutoLogin_Co();
    if (!isLogin) {
        // The box has room for one message, and this one quits.
        co_await waitUntil([this] { return !MessageBox->object().active(); });
        MessageBox->ShowMessageBox("错误", "网络连接失败，请检查网络，保持手机处于联网状态", "确定", "",
                                   {this, &QuellmoorGame::OnClickQuitButton}, true, false);
        co_await nextFrame();
    }
    initializeLocalPushnotification();
    ReportSensor::SensorReportAppActive(AppLaunched, gameSave->installedDays);
}

/// Said before anything else, so that no other message takes its place.
void QuellmoorGame::tellOfLostProgress() {
    if (lostProgress)
        MessageBox->ShowNotice("UI_Title_SaveLost", "UI_SaveLost");
}

void QuellmoorGame::applySoundSwitches() {
    // The stored values say that sound is off, hence the comparison with 0: a stored 1 silences
    // the music, a 0 lets it play.
    audioPlayer->setMusicOnOff(Preferences::getInt(AudioPlayer::MusicOffKey) == 0);
    audioPlayer->setSFXOnOff(Preferences::getInt(AudioPlayer::SfxOffKey) == 0);
    showSoundSwitches();
}

void QuellmoorGame::showSoundSwitches() {
    // Either toggle may be missing. onGameSceneUILoaded calls this again, so that toggles present
    // by then show the stored state.
    if (musicToggle)
        musicToggle->setToggle(Preferences::getInt(AudioPlayer::MusicOffKey) == 0);
    if (soundToggle)
        soundToggle->setToggle(Preferences::getInt(AudioPlayer::SfxOffKey) == 0);
}

void QuellmoorGame::InitializeGameAnalytics() {
    using namespace KDAnalysisSDK;
    constexpr int ProductId = 3;

    Log::info("[Channel] KDChannelManager.GetChannelId() : {}", KDChannelManager::GetChannelId());
    device::gameAnalytics().Initialize();
    device::attribution().start(settings->appsFlyerKey, settings->androidAppsFlyerID, "AppsFlyerTrackerCallbacks");
    const int testId = Preferences::getInt("ABTestId");
    Log::info("[QuellmoorGame] testId:{}", testId);

    // Built after attribution has been started, since its id is among the values. A country code
    // that does not parse as a number is sent as 0.
    const Properties common{{"afid", device::attribution().id()},
                            {"prodid", ProductId},
                            {"mcc", parseNumber<int>(KDAnalysisHub::GetPlatFormMCC()).value_or(0)},
                            {"channel", KDChannelManager::GetChannelId()},
                            {"jailbroken", KDAnalysisHub::GetPlatFormJailbroken()},
                            {"sessionid", KDUtility::nowSeconds()},
                            {"ABTestId", testId}};
    // These shared properties are handed over before the user properties and before showGRDP_Co
    // reports the launch.
    KDAnalysisHub::ReportSpecialEvent(KDSentorSDK, KDSpecialMethod::kKDSentor_Tolvex_EventPublicProperties, common);
    ReportSensor::ReportUserProperty();
}

void QuellmoorGame::initializeLocalPushnotification() {
    if (!KDLocalNotificationManager::ms_Instance)
        Object::create("LPNHandler").add<KDLocalNotificationManager>();
}

void QuellmoorGame::onAppPause(bool paused) {
    const bool started = appStartTime > 0.0f;
    if (paused) {
        // Each report covers the time since the launch or the last return. Started at 10 seconds
        // and paused at 70, it reports 60; back at 100 and paused at 130, it reports 30. A pause
        // before start_Co has set the time reports nothing.
        if (started && Time::real() > appStartTime)
            ReportSensor::SensorReportAppLength(static_cast<int>(Time::real() - appStartTime));
        return hideBanners();
    }
    if (KDFBManager::Instance->IsInitialized())
        KDFBManager::Instance->ActivateApp();
    if (started) {
        ReportSensor::SensorReportAppActive(AppResumed, gameSave->installedDays);
        appStartTime = Time::real();
    }
    restoreBanners();
}

} // namespace Tarvend::Quellmoor
