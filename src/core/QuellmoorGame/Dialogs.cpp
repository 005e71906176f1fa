#include "core/App.h"
#include "menus/UnlockHistoryChallengeDialog.h"
#include "menus/settings/PlayerProfileDialog.h"
#include "menus/shop/ShopView.h"

namespace Tarvend::Quellmoor {

void QuellmoorGame::SetPlayerProfile() {
    playerNickName->text = gameSave->nickName.empty() ? "Player" + userID : gameSave->nickName;
}

int QuellmoorGame::GetAvatarSpriteIndex(std::string_view name) const {
    const auto found = std::ranges::find(profileAvatarSprites, name, &Sprite::name);
    return found == profileAvatarSprites.end() ? -1 : static_cast<int>(found - profileAvatarSprites.begin());
}

void QuellmoorGame::OnClickProfileButton() {
    profileDialog->Show();
}

void QuellmoorGame::OnConfirmBuyCoin(int /*btnIndex*/) {
    constexpr int CoinsTab = 1;
    shopView->open(CoinsTab);
}

void QuellmoorGame::showProcessingMask() {
    processingMask->setActive(true);
}

void QuellmoorGame::hideProcessingMask() {
    processingMask->setActive(false);
}

void QuellmoorGame::ShowUnlockHistoryChallenge() {
    unlockHistoryChallengePopup->Show();
}

void QuellmoorGame::HideUnlockHistoryChallenge() {
    unlockHistoryChallengePopup->Hide();
}

void QuellmoorGame::OnClickQuitButton(int /*btnIndex*/) {
    Engine::quit();
}

} // namespace Tarvend::Quellmoor
