/*
 * Moves the player's save and progress files to and from the cloud, and fetches the friends'
 * progress. Downloads start in fetchAfresh and end in a listener on the web manager's shared
 * event, so each listener first checks that the file is one of its own. A sync blocks both uploads
 * through _cloudIsUnknown until its answer shows what the cloud holds. Friends' files are ticked
 * off in _awaitedProgress, and the map is refreshed once the last has arrived.
 */
#include "core/App.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "social/friends/KDFBManager.h"
#include "social/network/Addresses.h"
#include "social/network/KDWebRequestManager.h"

namespace Tarvend::Quellmoor {

namespace {

KDWebRequestManager& web() {
    return *KDWebRequestManager::Instance;
}

std::string readBackName(const std::string& cloudName) {
    return cloudName + ".txt";
}

std::string contentOf(const DownloadObject& download) {
    return download.DownloadResult ? readJsonFile(download.localPath()).value_or("") : "";
}

FBProgressObject progressIn(const DownloadObject& download) {
    // A record that was only partly read is dropped for an empty one.
    if (FBProgressObject progress; readJson(parseJson(contentOf(download)), progress, "a friend's progress"))
        return progress;
    Log::error("[Facebook]: load friend progress failed, file name is： {}", download.localPath().string());
    return {};
}

} // namespace

std::string CloudFiles::saveName(std::string_view userId) {
    return KDUtility::GetMd5HashFromString(userId, 16) + "_gamesave";
}

std::string CloudFiles::progressName(std::string_view userId) {
    return KDUtility::GetMd5HashFromString(userId, 16) + "_p";
}

void KDFBManager::fetchAfresh(const std::string& name, Callback<const DownloadObject&> listener) {
    // The copy from an earlier fetch goes first, so that it cannot pass for the new answer. The
    // time in the address keeps a cache from answering with an old file.
    Files::remove(Files::dataFolder() / name);
    web().OnDownloadFinished.addOnce(listener);
    const std::string url = fmt::format("{}{}?{}", Addresses::DOWNLOAD_URL(), name, KDUtility::nowSeconds());
    // A refused download would raise no event, so the listener is given an answer with just the
    // name. It comes later, as a real one would, and never inside the caller's own loop.
    if (!web().EnqueueToDownload(url, name, "txt", object(), "", true))
        callLater({this, [listener, name] { listener({.Name = name}); }});
}

void KDFBManager::syncAfterSignIn() {
    // The hub must listen before the sync starts, or it could miss the outcome.
    OnSyncFacbookProgress.addOnce(QuellmoorGame::Instance, &QuellmoorGame::OnSyncFacebook);
    SyncMyFacebookProgress();
    refreshMap();
}

void KDFBManager::SyncMyFacebookProgress() {
    _cloudIsUnknown = true;
    fetchAfresh(readBackName(CloudFiles::saveName(m_FacebookUserID)), {this, &KDFBManager::OnGameSaveDownloadFinish});
}

void KDFBManager::OnGameSaveDownloadFinish(const DownloadObject& download) {
    if (download.Name != readBackName(CloudFiles::saveName(m_FacebookUserID)))
        return;
    web().OnDownloadFinished.remove(this, &KDFBManager::OnGameSaveDownloadFinish);

    // Anything but a save, such as a proxy's page, says nothing about what the cloud holds.
    DownloadObject outcome = download;
    outcome.DownloadResult = parseJson(contentOf(download)).contains("highestLevel");
    // The cloud counts as known when it gave a real save or plainly had none. After anything else
    // the uploads stay blocked until another sync. The flag is settled before the event, so that a
    // listener may upload at once.
    _cloudIsUnknown = !outcome.DownloadResult && !outcome.foundNothing();
    OnSyncFacbookProgress(outcome);
}

void KDFBManager::uploadSave() {
    if (m_IsLogin && mayUpload())
        web().UploadFile(CloudFiles::saveName(m_FacebookUserID), LocalSaveGame::savePath(), Addresses::UPLOAD_URL());
}

void KDFBManager::uploadProgress() {
    const FBProgressObject progress = FBProgressObject::of(*QuellmoorGame::Instance->gameSave);
    // The own record is brought up to date even when nothing may be uploaded.
    RefreshMyFacebookAttribute(progress);
    if (!m_IsLogin || !mayUpload())
        return;
    const std::string name = CloudFiles::progressName(m_FacebookUserID);
    const Files::Path file = Files::dataFolder() / (name + ".data");
    if (const auto outcome = writeJsonFile(file, toText(toJson(progress))))
        web().UploadFile(name, file, Addresses::UPLOAD_URL());
    else
        Log::error("[Facebook]: cannot write the progress: {}", outcome.error);
}

void KDFBManager::loadFriendsProgress() {
    _awaitedProgress.clear();
    for (const FBFriendInfo& person : m_FriendsInGame)
        _awaitedProgress.insert(readBackName(CloudFiles::progressName(person.userId)));
    // Runs over a copy, because the listener erases names from the set itself. The set is complete
    // before the first fetch, so an early answer cannot make the list look finished.
    for (const std::string& name : std::set(_awaitedProgress))
        fetchAfresh(name, {this, &KDFBManager::OnFriendsProgressLoaded});
}

void KDFBManager::OnFriendsProgressLoaded(const DownloadObject& download) {
    if (_awaitedProgress.erase(download.Name) == 0)
        return;
    // A failed download still counts as arrived and leaves that friend with empty progress, so one
    // missing file does not hold back the others.
    for (FBFriendInfo& person : m_FriendsInGame)
        if (readBackName(CloudFiles::progressName(person.userId)) == download.Name)
            person.setProgress(progressIn(download));
    if (_awaitedProgress.empty()) {
        web().OnDownloadFinished.remove(this, &KDFBManager::OnFriendsProgressLoaded);
        refreshMap();
    }
}

} // namespace Tarvend::Quellmoor
