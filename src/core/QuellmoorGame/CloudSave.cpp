/*
 * Signs a returning player in to Facebook and settles which save to keep when the device and the
 * cloud may each hold one. Initialization leads to an automatic login, a successful login starts a
 * sync, and the finished download goes down one of two paths: cloud copy found or cloud copy
 * missing. Either path binds the local save to the signed-in user or first asks the player through
 * a shared dialog. The bindedFacebookID in the save tells whose progress it is, and so whether a
 * question is needed.
 */
#include "core/App.h"
#include "engine/io/Files.h"
#include "menus/KDMessageBox.h"
#include "services/analytics/GAHelper.h"
#include "services/analytics/ReportSensor.h"
#include "social/friends/KDFBManager.h"
#include "social/friends/SignInDialogs.h"
#include "social/network/DownloadObject.h"

namespace Tarvend::Quellmoor {

namespace {

KDFBManager& network() {
    return *KDFBManager::Instance;
}

// The name comes from the id of the user signed in now, so the path changes with the user and
// means something only after a login.
Files::Path cloudCopyPath() {
    return Files::dataFolder() / (CloudFiles::saveName(network().GetFacebookID()) + ".txt");
}

bool isSignedInUsers(const GameSave& save) {
    return save.bindedFacebookID == network().GetFacebookID();
}

void reportAutoLogin(bool succeeded) {
    constexpr int Automatic = 1;
    ReportSensor::SensorReportFacebookConnect(Automatic, succeeded ? 1 : 2, 0);
}

} // namespace

void QuellmoorGame::InitializeFacebook() {
    network().OnInitialzed.addOnce(this, &QuellmoorGame::OnInitializedFacebook);
    network().InitializeFacebook();
}

void QuellmoorGame::stopListeningToFacebook() {
    network().OnInitialzed.remove(this, &QuellmoorGame::OnInitializedFacebook);
    network().OnLogin.remove(this, &QuellmoorGame::OnLoginFacebook);
}

void QuellmoorGame::OnInitializedFacebook(bool isInitialized) {
    if (!isInitialized)
        return;
    const std::string token = LocalSaveGame::GetFBToken().value_or("");
    // A remembered id is not enough by itself: there must also be a stored token or a bound id.
    // With a bound id but no token, the login below runs without one.
    const bool wasConnected = !gameSave->facebookID.empty() && (!token.empty() || !gameSave->bindedFacebookID.empty());
    GAHelper::sendDesignEvent(wasConnected ? "Facebook:PreviouslyConnected:True"
                                           : "Facebook:PreviouslyConnected:False");
    if (!wasConnected)
        return;

    network().OnLogin.addOnce(this, &QuellmoorGame::OnLoginFacebook);
    if (token.empty())
        network().LoginFacebook();
    else
        network().LoginFacebookWithToken(token);
}

void QuellmoorGame::OnLoginFacebook(bool loggedIn) {
    // Detached at once, so that a later login made by hand does not land here and get reported as
    // automatic.
    network().OnLogin.remove(this, &QuellmoorGame::OnLoginFacebook);
    if (loggedIn) {
        network().syncAfterSignIn();
    } else {
        Log::error("[Facebook]: Auto Login Facebook failed");
        // An empty id makes OnInitializedFacebook treat the player as not connected. The bound id
        // stays, so the save still shows whose it is.
        gameSave->facebookID.clear();
    }
    reportAutoLogin(loggedIn);
}

void QuellmoorGame::OnSyncFacebook(const DownloadObject& download) {
    // Downloads under other names are passed over, and the handler stays attached until the one
    // for this user's save arrives.
    if (download.Name != cloudCopyPath().filename())
        return;
    network().OnSyncFacbookProgress.remove(this, &QuellmoorGame::OnSyncFacebook);
    if (MessageBox->object().active())
        MessageBox->Hide();
    if (FBLoginDialog->object().active())
        FBLoginDialog->OnClickClose();

    if (download.DownloadResult && !download.foundNothing())
        return onCloudCopyFound(download);
    Log::error("[Facebook]: download progress failed: {},{}", download.Name, download.URL);
    // After any other failure there may well be a copy, which an upload would overwrite.
    if (download.foundNothing())
        onCloudCopyMissing();
}

void QuellmoorGame::onCloudCopyFound(const DownloadObject& download) {
    Log::error("[Facebook]: download progress success: {},{}", download.Name, download.URL);
    Log::error("[Facebook]: Id is: {},{}", gameSave->bindedFacebookID, network().GetFacebookID());
    // Identical files leave nothing to choose, so the player is not asked. The check for a save
    // file comes first because the hash is taken from that file.
    if (isSignedInUsers(*gameSave) && LocalSaveGame::hasSaveFile() &&
        KDUtility::GetMD5HashFromFile(LocalSaveGame::savePath()) == KDUtility::GetMD5HashFromFile(cloudCopyPath()))
        return bindSave();

    Log::error("[Facebook]: load server gamesave");
    const int cloudLevel = LocalSaveGame::LoadGameSaveFromFile(cloudCopyPath()).highestLevel;
    Log::error("[Facebook]: server highlevel : {},{}", cloudLevel, gameSave->highestLevel);
    // For the user's own save, local level 12 against cloud level 10 keeps the local one silently,
    // while 9 against 10 asks. A save bound to anyone else, or to nobody, asks whatever the
    // levels.
    if (isSignedInUsers(*gameSave) && gameSave->highestLevel >= cloudLevel)
        bindSave();
    else
        askAboutSync(localized("UI_FBSyncOldDesc", cloudLevel, gameSave->highestLevel),
                     {this, &QuellmoorGame::OnConfirmSyncFB});
}

void QuellmoorGame::onCloudCopyMissing() {
    // An unbound save is adopted by this user, with a reward and a first upload. One bound to
    // another user is not taken over without asking.
    if (gameSave->bindedFacebookID.empty()) {
        bindSave();
        waitForShowInviteFB = true;
        RewardForFBDiaolog->Show();
        network().uploadSave();
    } else if (isSignedInUsers(*gameSave)) {
        bindSave();
        Log::error("[Facebook]: Some errors happened when sync progress");
    } else {
        askAboutSync(localized("UI_FBSyncDesc", 0, gameSave->lastLevelIndex),
                     {this, &QuellmoorGame::OnConfirmSyncFBWithReward});
    }
}

void QuellmoorGame::askAboutSync(const std::string& question, Callback<bool> answer) {
    syncFBProgressDialogToogle->OnConfirmSyncFB = std::move(answer);
    syncFBProgressDialogToogle->Show();
    syncFBProgressDialogToogle->SetContentText(question);
}

/// The save belongs to somebody else, and the cloud has none for this user: true starts afresh.
void QuellmoorGame::OnConfirmSyncFBWithReward(bool syncFB) {
    if (syncFB) {
        // The reset replaces the whole save, so the starting coins have to be granted after it or
        // they would be lost.
        applyNewGameSave({});
        itemStore->grant(coinType->idx, StartingCoins);
        waitForRestart = true;
    }
    bindSave();
    network().uploadSave();
    RewardForFBDiaolog->Show();
}

/// The two saves differ: true takes the cloud's.
void QuellmoorGame::OnConfirmSyncFB(bool syncFB) {
    // The copy is loaded before the next line deletes its file. If it cannot be read, neither
    // branch below runs and the local save stays as it was.
    const auto cloudCopy = syncFB ? LocalSaveGame::tryLoadCloudCopy(cloudCopyPath()) : std::nullopt;
    Files::remove(cloudCopyPath());
    if (!syncFB) {
        bindSave();
        network().uploadSave();
    } else if (cloudCopy) {
        applyNewGameSave(*cloudCopy);
        // The save from the cloud may not have entered the running event yet. Entering comes
        // before bindSave so that the same write stores it.
        if (_activityConfig)
            gameSave->enterEvent(*_activityConfig);
        bindSave();
        RestartGame();
    }
}

void QuellmoorGame::bindSave() {
    gameSave->bindedFacebookID = gameSave->facebookID = network().GetFacebookID();
    saveGame();
}

} // namespace Tarvend::Quellmoor
