#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
struct RewardBundle;
}

namespace Tarvend::Quellmoor::inline Services {

/// Moves the player's progress to another installation, in two steps that each pay a small reward.
class TransferDataDialog : public Component {
public:
    Ref<Object> downloadPanelGroup;
    Ref<Object> downloadBtnObj;
    Ref<Object> syncPanelGroup;
    Ref<Object> syncBtnObj;
    Ref<Label> stepLabel;
    Ref<Image> stepProgressImage;
    Ref<Object> codeGroup; ///< The code once it is made, with a way to copy it.
    Ref<Label> codeLabel;
    const RewardBundle* step1Bundle = nullptr;
    const RewardBundle* step2Bundle = nullptr;

    void prepareContent() { showDownloadInfo(); }
    void showDownloadInfo() { showStep(false); }
    void showSyncInfo() { showStep(true); }
    void grantDownloadReward();

    /// Makes the transfer text, writes it to the log, shows it and puts it on the clipboard.
    void trySynchronizeData();
    /// Puts the code that is shown on the clipboard again.
    void copyCode();
    /// Takes over the progress in a transfer text and restarts the game. Any other text changes nothing.
    void tryApplyData(const std::string& text);

private:
    void onEnable() override { prepareContent(); }
    void showStep(bool syncing);
    void showCode(const std::string& text);
};

} // namespace Tarvend::Quellmoor::inline Services
