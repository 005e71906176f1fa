/*
 * Exports the current save as text for another installation, and takes such a text in. Enabling
 * the dialog shows the download step. In the sync step the text is made, shown, copied and
 * rewarded, in that order, and nothing is paid when no text could be made. Taking a text in ends
 * in restartWith, which replaces the current save.
 */
#include "services/transfer/TransferDataDialog.h"

#include "core/App.h"
#include "core/save/BinarySaveGame.h"
#include "device/Phone.h"
#include "economy/rewards/RewardBundle.h"
#include "services/transfer/KDTransferAppTool.h"

namespace Tarvend::Quellmoor::inline Services {

namespace {

// Pays only the first reward in the pool of the first set. A missing bundle, an empty list or a
// reward without a handler pays nothing.
void grantFirstReward(const RewardBundle* bundle) {
    if (!bundle || bundle->rewardSet.empty() || bundle->rewardSet.front()->pool.empty())
        return;
    if (const auto& handler = bundle->rewardSet.front()->pool.front().handler)
        handler->process();
}

} // namespace

void TransferDataDialog::showStep(bool syncing) {
    downloadPanelGroup->setActive(!syncing);
    downloadBtnObj->setActive(!syncing);
    syncPanelGroup->setActive(syncing);
    syncBtnObj->setActive(syncing);
    stepLabel->text = syncing ? "Step 2/2/" : "Step 1/2";
    stepProgressImage->fillAmount = syncing ? 1.0f : 0.5f;
    // Changing the step also hides a code shown earlier, until trySynchronizeData makes one again.
    if (codeGroup)
        codeGroup->setActive(false);
}

void TransferDataDialog::grantDownloadReward() {
    grantFirstReward(step1Bundle);
}

void TransferDataDialog::trySynchronizeData() {
    if (const auto text = BinarySaveGame::toTransferText(*QuellmoorGame::Instance->gameSave)) {
        Log::info("[DATA] OpenURL({})", *text);
        showCode(*text);
        // Reads the text back from the label, so showCode has to come first.
        copyCode();
        grantFirstReward(step2Bundle);
    }
}

// The other installation takes the code from its clipboard, so the player must be able to carry it there.
void TransferDataDialog::showCode(const std::string& text) {
    if (!codeLabel)
        return;
    codeLabel->text = text;
    syncPanelGroup->setActive(false);
    codeGroup->setActive(true);
}

void TransferDataDialog::copyCode() {
    if (codeLabel && !codeLabel->text.empty())
        device::phone().copyToClipboard(codeLabel->text);
}

void TransferDataDialog::tryApplyData(const std::string& text) {
    if (auto save = BinarySaveGame::fromTransferText(text))
        restartWith(std::move(*save));
}

} // namespace Tarvend::Quellmoor::inline Services
