/*
 * Fetches the configuration from the download server, then the level patches listed by the
 * configuration in use, and puts them in the store folder. Control runs through the web manager's
 * finished event: one handler takes the configuration and starts the patches, the other takes the
 * patches as they arrive. Downloads go to a temporary folder first and are renamed into the store
 * once accepted.
 */
#include "core/hotfix/RemoteHotfixLoader.h"

#include "core/Constants.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "engine/io/Files.h"
#include "social/network/KDWebRequestManager.h"

namespace Tarvend::Quellmoor {

namespace {

KDWebRequestManager& web() {
    return *KDWebRequestManager::Instance;
}

void moveIntoStore(const DownloadObject& download, std::string_view logTag) {
    const Files::Path destination = LocalHotfixStore::hotfixFolder() / download.Name;
    std::error_code failure;
    static_cast<void>(Files::makeWayTo(destination)); // A link planted since the store was made; else it shows below.
    // With an error code given, rename reports a failure instead of throwing, so a failed move is
    // only logged. A file already there under the name is replaced.
    std::filesystem::rename(download.localPath(), destination, failure);
    if (failure)
        Log::error("{} Failed to move {} to {}; {}", logTag, download.localPath().string(), destination.string(),
                   failure.message());
}

/// The names that can be those of patches. What the store holds under them is deleted.
std::vector<std::string> _filterHotfixFiles(const std::vector<std::string>& filenames) {
    std::vector<std::string> patches;
    for (const std::string& name : filenames) {
        // The name is joined to the store folder and the file there is deleted, so it has to be
        // plain. The configuration's own name is refused because that file lives in the same
        // folder and would be deleted as if it were a patch.
        if (Files::isPlainName(name) && name != RemoteHotfixLoader::CONFIG_FILENAME) {
            Files::remove(LocalHotfixStore::hotfixFolder() / name);
            patches.push_back(name);
        } else {
            Log::error("[HOTFIX] Refused the patch name {}", name);
        }
    }
    return patches;
}

} // namespace

void RemoteHotfixLoader::downloadConfig() {
    configDownloaded = false;
    _removeTempFiles(); // A file that is there already would not be fetched again.
    web().OnDownloadFinished.addOnce(this, &RemoteHotfixLoader::_onConfigDownloaded);
    if (!enqueue(downloadConfigUrl, CONFIG_FILENAME, "json"))
        chooseConfig();
}

bool RemoteHotfixLoader::enqueue(const std::string& folderUrl, const std::string& name, const std::string& format) {
    return web().EnqueueToDownload(folderUrl + '/' + name, name, format, object(), Constants::HotfixTempFolder, false);
}

void RemoteHotfixLoader::_onConfigDownloaded(const DownloadObject& download) {
    if (!isOwn(download) || download.Name != CONFIG_FILENAME)
        return chooseConfig();
    Log::error("[Cash System] use server");
    web().OnDownloadFinished.remove(this, &RemoteHotfixLoader::_onConfigDownloaded);

    const RemoteHotfixConfig* downloaded = read(download.localPath(), hotfixConfigInStreamingAsset);
    // Only a higher version replaces the copy in use from the store: against 5, a download of 5
    // stays in the temporary folder and one of 6 is moved. Once the read has succeeded,
    // hotfixConfigInClient is not null after this step.
    if (downloaded && (!hotfixConfigInClient || hotfixConfigInClient->version < downloaded->version)) {
        moveIntoStore(download, "[HOTFIX]");
        hotfixConfigInClient = downloaded;
    }
    // Has to come before downloadPatches, which reads hotfixConfig without a null check. The list
    // may still be the packaged copy's: with 7 packaged and 6 downloaded, the patches of 7 are
    // fetched.
    chooseConfig();
    if (downloaded)
        downloadPatches();
}

void RemoteHotfixLoader::downloadPatches() {
    web().OnDownloadFinished.addOnce(this, &RemoteHotfixLoader::_onHotfixDownloaded);
    for (const std::string& name : _filterHotfixFiles(hotfixConfig->filenames))
        enqueue(downloadLevelUrl + hotfixConfig->containerPath, name, Constants::HotfixDownloadFormat);
}

void RemoteHotfixLoader::_onHotfixDownloaded(const DownloadObject& download) {
    if (isOwn(download) && download.Format == Constants::HotfixDownloadFormat)
        moveIntoStore(download, "[WARNING]");
}

bool RemoteHotfixLoader::isOwn(const DownloadObject& download) const {
    return download.DownloadResult && download.DownloadReceiver == &object();
}

void RemoteHotfixLoader::_removeTempFiles() {
    const Files::Path folder = Files::dataFolder() / Constants::HotfixTempFolder;
    std::error_code failure;
    std::filesystem::remove_all(folder, failure);
    if (failure)
        Log::error("[HOTFIX] Failed to remove temp folder {}: {}", folder.string(), failure.message());
}

void RemoteHotfixLoader::onDisable() {
    // web() dereferences the instance, so nothing can be unsubscribed once that is null.
    if (!KDWebRequestManager::Instance)
        return;
    web().OnDownloadFinished.remove(this, &RemoteHotfixLoader::_onConfigDownloaded);
    web().OnDownloadFinished.remove(this, &RemoteHotfixLoader::_onHotfixDownloaded);
}

} // namespace Tarvend::Quellmoor
