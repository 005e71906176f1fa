/*
 * Reads the packaged configuration and then the stored one, and chooses which of them the getters
 * answer from. The order matters, since packaged values stand in for stored ones that do not fit.
 * The choice sets configDownloaded, and is made again when a download ends, so a newer copy can
 * take over later.
 */
#include "core/hotfix/RemoteHotfixLoader.h"

#include "core/hotfix/LocalHotfixStore.h"
#include "core/save/GameSave.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace Tarvend::Quellmoor {

void RemoteHotfixLoader::checkAndDownloadHotfixConfigs() {
    startRoutine(StartCheckAndDownloadConfig_Co());
}

Routine RemoteHotfixLoader::StartCheckAndDownloadConfig_Co() {
    configDownloaded = false;
    co_await LoadConfigFromStreaming_Co();
    if (const Files::Path stored = LocalHotfixStore::hotfixFolder() / CONFIG_FILENAME; Files::exists(stored))
        hotfixConfigInClient = read(stored, hotfixConfigInStreamingAsset);
    chooseConfig();
}

Routine RemoteHotfixLoader::LoadConfigFromStreaming_Co() {
    co_await nextFrame();
    hotfixConfigInStreamingAsset =
        read(packagedFile.empty() ? Files::resourcePath(CONFIG_FILENAME) : packagedFile, nullptr);
}

/// Null, and logged, when the file cannot be used.
const RemoteHotfixConfig* RemoteHotfixLoader::read(const std::filesystem::path& file,
                                                   const RemoteHotfixConfig* packaged) {
    try {
        const std::string text = readJsonFile(file).value_or("");
        // Each record has its own allocation, so when the vector grows only the owners move, and
        // pointers given out earlier stay valid.
        return _copies
            .emplace_back(
                std::make_unique<RemoteHotfixConfig>(RemoteHotfixConfig::fromJson(text, file.string(), packaged)))
            .get();
    } catch (const std::runtime_error& failure) {
        Log::error("[HOTFIX] Failed to deserialize json file {}: {}", file.string(), failure.what());
        return nullptr;
    }
}

void RemoteHotfixLoader::chooseConfig() {
    hotfixConfig = hotfixConfigInStreamingAsset;
    // On equal versions the packaged copy stays: a stored 5 does not replace a packaged 5, but a
    // stored 6 does.
    if (hotfixConfigInClient && (!hotfixConfig || hotfixConfigInClient->version > hotfixConfig->version))
        hotfixConfig = hotfixConfigInClient;
    // Set even when both copies are null; the getters then give null or false.
    configDownloaded = true;
}

const CashConfig* RemoteHotfixLoader::GetCashConfig() const {
    return hotfixConfig && hotfixConfig->cashConfig ? &*hotfixConfig->cashConfig : nullptr;
}

const ActivityConfigMKIII* RemoteHotfixLoader::GetActivityConfigMKIII() const {
    if (!hotfixConfig || !hotfixConfig->activityIII)
        return nullptr;
    const ActivityConfigMKIII& event = *hotfixConfig->activityIII;
    const bool withheld = std::ranges::count(event.ignores, GameSave::DATA_VERSION) > 0;
    // An empty bonus list still passes; only an absent one makes the event null.
    return !event.bonus || withheld ? nullptr : &event;
}

} // namespace Tarvend::Quellmoor
