#pragma once

#include "core/hotfix/RemoteHotfixConfig.h"
#include "helpers/Engine.h"

#include <filesystem>

namespace Tarvend::Quellmoor {

struct DownloadObject;

/// Loads the hotfix configuration: the packaged copy, or a newer one from the data folder.
/// What its getters give is null where the copy in use has none, and stays valid as long as the loader.
class RemoteHotfixLoader : public Component {
public:
    static constexpr const char* CONFIG_FILENAME = "hotfix_list.json";

    std::filesystem::path packagedFile; ///< By default the one among the assets.
    std::string downloadConfigUrl;
    std::string downloadLevelUrl;

    void checkAndDownloadHotfixConfigs();
    bool GetConfigLoaded() const { return configDownloaded; }

    /// Fetches the configuration from the download server, and then the level patches that it lists.
    /// The game does not do this by itself.
    void downloadConfig();

    const HpConfig* GetHpConfig() const { return hotfixConfig ? &hotfixConfig->hpConfig : nullptr; }
    const BonusGameConfig* GetBonusGameConfig() const { return hotfixConfig ? &hotfixConfig->bonusConfig : nullptr; }
    const CashConfig* GetCashConfig() const;
    /// Also null for an event without a bonus track, or one that is withheld from this data version.
    const ActivityConfigMKIII* GetActivityConfigMKIII() const;
    const ActivityConfigMKII* GetActivityConfigMKII() const { return hotfixConfig ? &hotfixConfig->activity : nullptr; }
    const ActivityConfig* GetActivityConfig() const { return hotfixConfig ? &hotfixConfig->activityConfig : nullptr; }
    bool GetBallTrackSwitch() const { return hotfixConfig && hotfixConfig->iIsTestBall == 1; }

    void _onConfigDownloaded(const DownloadObject& download);
    void _onHotfixDownloaded(const DownloadObject& download);
    static void _removeTempFiles();

private:
    void onDisable() override;
    Routine StartCheckAndDownloadConfig_Co();
    Routine LoadConfigFromStreaming_Co();
    /// A value of the file that does not fit reads as `packaged`'s, where there is one.
    const RemoteHotfixConfig* read(const std::filesystem::path& file, const RemoteHotfixConfig* packaged);
    void chooseConfig();
    bool enqueue(const std::string& folderUrl, const std::string& name, const std::string& format);
    void downloadPatches();
    /// A download that succeeded, and that this loader asked for.
    bool isOwn(const DownloadObject& download) const;

    std::vector<std::unique_ptr<RemoteHotfixConfig>> _copies; // Every one that was read.
    const RemoteHotfixConfig* hotfixConfig = nullptr;
    const RemoteHotfixConfig* hotfixConfigInStreamingAsset = nullptr;
    const RemoteHotfixConfig* hotfixConfigInClient = nullptr;
    bool configDownloaded = false;
};

} // namespace Tarvend::Quellmoor
