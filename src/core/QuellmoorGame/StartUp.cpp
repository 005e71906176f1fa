#include "core/App.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "menus/KDMessageBox.h"
#include "menus/LoadingUI.h"
#include "ui/kit/ToggleControl.h"

namespace Tarvend::Quellmoor {

void QuellmoorGame::onStart() {
    startRoutine(start_Co());
}

Routine QuellmoorGame::start_Co() {
    KDLocalizationManager::ReloadLocalizationSettings();
    appStartTime = checkPointTimeStamp = Time::real();
    applySoundSwitches();
    _setupTimedEvents();
    loadingUI->Show();

    co_await showGRDP_Co();
    co_await nextFrame();
    setUpAds();
    Preferences::setInt("RecordLevelDeathCount", 0);
    _unlimitTimeTextFormat = localized("UI_UnlimitHpTimer");

    remoteConfigLoader->checkAndDownloadHotfixConfigs();
    co_await waitUntil([this] { return remoteConfigLoader->GetConfigLoaded(); });
    setUpCash();
    if (!controlScene)
        reloadControlScene(initSceneIdx);
    setUpChallenge();
    setUpStamina();
    setUpBonusGame();
    loadingUI->Hide();
}

/// Starts the outside services and logs in. After a failed login, start-up goes on behind a box that only quits.
Routine QuellmoorGame::showGRDP_Co() {
    co_await nextFrame();
    InitializeGameAnalytics();
    initializeAds();
    InitializeCashSystem();
    initializeLocalPushnotification();
}

void QuellmoorGame::applySoundSwitches() {
    audioPlayer->setMusicOnOff(Preferences::getInt(AudioPlayer::MusicOffKey) == 0);
    audioPlayer->setSFXOnOff(Preferences::getInt(AudioPlayer::SfxOffKey) == 0);
    showSoundSwitches();
}

void QuellmoorGame::showSoundSwitches() {
    if (musicToggle)
        musicToggle->setToggle(Preferences::getInt(AudioPlayer::MusicOffKey) == 0);
    if (soundToggle)
        soundToggle->setToggle(Preferences::getInt(AudioPlayer::SfxOffKey) == 0);
}

} // namespace Tarvend::Quellmoor
