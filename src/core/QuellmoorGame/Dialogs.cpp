/*
 * Fills in the player's profile and opens or closes dialogs, mostly by passing one call on to the
 * dialog object. The notification prompt is the exception: it first checks the save, the device
 * setting and the clock.
 */
#include "core/App.h"
#include "economy/SafeBoxDialog.h"
#include "menus/UnlockHistoryChallengeDialog.h"
#include "menus/settings/PlayerProfileDialog.h"
#include "menus/shop/ShopView.h"
#include "services/notifications/KDLocalNotification.h"
#include "services/notifications/LocalNotificationDialog.h"
#include "social/friends/AvatarItem.h"

namespace Tarvend::Quellmoor {

void QuellmoorGame::SetPlayerProfile() {
    // Without a nickname the user id serves as one: id 42 shows as Player42.
    playerNickName->text = gameSave->nickName.empty() ? "Player" + userID : gameSave->nickName;
    playerAvatar->showProfile(gameSave->avatar, userID);
}

// Gives the position of the first sprite with this name, so the third one yields 2, or -1 when
// none matches. Callers must check for -1 before using it as an index.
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

void QuellmoorGame::ShowHistorySafeBoxDialog() {
    safeBoxDialog->Show();
}

void QuellmoorGame::HideHistorySafeBoxDialog() {
    safeBoxDialog->Hide();
}

void QuellmoorGame::OnClickQuitButton(int /*btnIndex*/) {
    Engine::quit();
}

void QuellmoorGame::TryShowNotificationDialog() {
    // Notifications count as enabled just when the save and the device both allow them. Otherwise
    // the dialog waits until the stored time has passed: with 100 stored, it can show from 101.
    const bool enabled = gameSave->enableLocalNotification && KDLocalNotification::IsNotificationEnabled();
    if (!enabled && gameSave->showLocalNotificationTimeStamp < KDUtility::nowSeconds())
        localNotificationDialog->Show();
}

} // namespace Tarvend::Quellmoor
