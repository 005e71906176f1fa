#include "services/transfer/TransferDataDialog.h"

#include "core/App.h"
#include "core/save/BinarySaveGame.h"
#include "economy/rewards/RewardBundle.h"
#include "services/transfer/KDTransferAppTool.h"

namespace Tarvend::Quellmoor::inline Services {

namespace {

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
}

void TransferDataDialog::grantDownloadReward() {
    grantFirstReward(step1Bundle);
}

void TransferDataDialog::trySynchronizeData() {
    if (const auto text = BinarySaveGame::toTransferText(*QuellmoorGame::Instance->gameSave)) {
        Log::info("[DATA] OpenURL({})", *text);
        grantFirstReward(step2Bundle);
    }
}

void TransferDataDialog::tryApplyData(const std::string& text) {
    if (auto save = BinarySaveGame::fromTransferText(text))
        restartWith(std::move(*save));
}

} // namespace Tarvend::Quellmoor::inline Services
