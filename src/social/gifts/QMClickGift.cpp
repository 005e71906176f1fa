#include "core/App.h"
#include "social/friends/KDFBManager.h"
#include "social/gifts/QMFriendGiftTool.h"
#include "social/gifts/QMGiftUI.h"

namespace Tarvend::Quellmoor {

void QMClickGift::onStart() {
    Log::info("[QMClickGift] start:{}", object().name());
    QMFriendGiftTool::InitGiftData();
    QuellmoorGame& app = *QuellmoorGame::Instance;
    if (std::exchange(app.gameSave->isFirstShowGiftAlert, false)) {
        showDot(true);
        app.saveGame();
    } else if (received(QMFriendGiftTool::ReceiveGift(QMFriendGiftTool::npc_userId())) != ReceivedGift::Accepted) {
        showDot(!app.gameSave->isGiftToMax);
    } else if (KDFBManager::Instance->IsLogin()) {
        fetchGifts();
    } else {
        KDFBManager::Instance->OnLogin.addOnce(this, &QMClickGift::onLogin);
    }
}

void QMClickGift::onDisable() {
    KDFBManager::Instance->OnLogin.remove(this, &QMClickGift::onLogin);
    KDFBManager::Instance->OnFetchGifts.remove(this, &QMClickGift::onGiftsFetched);
}

void QMClickGift::onLogin(bool signedIn) {
    if (signedIn)
        fetchGifts();
}

void QMClickGift::fetchGifts() {
    KDFBManager::Instance->OnFetchGifts.addOnce(this, &QMClickGift::onGiftsFetched);
    KDFBManager::Instance->FB_FetchGifts();
}

void QMClickGift::onGiftsFetched(const QMFetchGiftsResult& result) {
    showDot(result.isSucc && !result.giftWrapper.data.empty() && !QuellmoorGame::Instance->gameSave->isGiftToMax);
}

void QMClickGift::GiftBtnClick() {
    auto& giftUI = QuellmoorGame::Instance->GiftObj->require<QMGiftUI>();
    giftUI.Show();
    giftUI.OnGiftUIWillClose.addOnce(this, &QMClickGift::showDot);
}

} // namespace Tarvend::Quellmoor
