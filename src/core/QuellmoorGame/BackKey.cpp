/*
 * Decides what the Android back key does. The newest active dialog gets the key first: the app's
 * own dialogs are tried, then those of the level's HUD, and a dialog that neither group treats
 * specially is just closed. With no dialog open, the key goes to the scene. One press therefore
 * deals with one layer at most, and the dialogs are recognised by comparing their root objects
 * with the top of openDialogStack.
 */
#include "core/App.h"
#include "device/Phone.h"
#include "economy/cash/SlotPopup.h"
#include "economy/techtree/TechtreeView.h"
#include "menus/KDMessageBox.h"
#include "menus/LevelPreviewView.h"
#include "menus/shop/ShopView.h"
#include "play/ShootBalls.h"
#include "services/ads/AdOffers.h"
#include "services/ads/KDAdsManager.h"
#include "social/challenge/EventChallengeScene.h"
#include "social/friends/InviteDialogs.h"
#include "social/friends/SignInDialogs.h"
#include "social/gifts/QMGiftUI.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/completion/CompletionEffect.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

/// The newest open dialog.
class TopDialog {
public:
    // Keeps only a reference, so the root must outlive this object; it is built for a single key
    // press.
    explicit TopDialog(Object& root) : _root(root) {}

    template <class... Dialogs>
    bool is(const Ref<Dialogs>&... dialogs) const {
        // True if at least one of the given dialogs sits on the root. Absent ones simply do not
        // match, so callers may pass references that are not set.
        return (isRootOf(dialogs.get()) || ...);
    }
    OpenCloseDialog& toggle() const { return _root.require<OpenCloseDialog>(); }

private:
    bool isRootOf(const Object* object) const { return object == &_root; }
    bool isRootOf(const Component* component) const { return component && isRootOf(&component->object()); }

    Object& _root;
};

/// False when the dialog is none of those that the app treats specially.
bool goBackInAppDialog(QuellmoorGame& app, const TopDialog& top) {
    // Returning true means that the key is used up, even when nothing happens, as for the dialogs
    // listed first. Returning false lets the caller go on to the level's dialogs or the plain
    // close.
    const auto& tutorials = app.techtreeView->tutorDlgToggles;
    if (top.is(app.GrdpDialog, app.syncFBProgressDialogToogle, app.inviteRewardDialog, tutorials[0], tutorials[1]))
        return true; // These are answered by their buttons only.

    if (top.is(app.MessageBox))
        app.MessageBox->ClickAndroidBackButtonWithMessageBox();
    else if (top.is(app.rewardItemDialog))
        app.rewardItemDialog->OnClickConfirm();
    else if (top.is(app.RewardForFBDiaolog))
        app.RewardForFBDiaolog->OnClickClaimButton();
    else if (top.is(app.shopView))
        app.shopView->close();
    else if (top.is(app.GiftObj))
        app.GiftObj->require<QMGiftUI>().CloseBtnClick();
    else if (top.is(app.techtreeView))
        app.techtreeView->close();
    else if (top.is(app.levelPreview))
        app.levelPreview->OnClickCloseButton();
    else
        return false;
    return true;
}

void goBackInLevelDialog(QuellmoorGame& app, GameSceneUIHub& hud, const TopDialog& top) {
    // While the completion effect runs or the chest dialog is open, the key is swallowed, so the
    // sequence cannot be cut short.
    if (hud.completionEffect->IsShowing || hud.completionSequence->getChestDlgToggle->isOpen())
        return;

    if (top.is(hud.continueDlgToggle)) {
        // Closing the dialog is not enough: the level has to hear that the player declined to
        // continue.
        top.toggle().close();
        if (const auto* level = app.controlScene.as<ShootBalls>())
            app.quickEvent(level->giveUpContinue, app);
    } else if (top.is(hud.failShowReward)) {
        hud.failShowReward->CloseWithoutReward();
    } else if (top.is(hud.pauseDlgToggle)) {
        // Leaving the pause dialog must also undo what came with it, so the centred banner is
        // hidden and the resume command is sent.
        top.toggle().close();
        KDAdsManager::Instance().HideCenteredBanner();
        app.quickEvent(app.resumeCommand, app);
    } else if (top.is(hud.levelPreview)) {
        hud.levelPreview->OnClickCloseButton();
    } else if (const auto& slot = hud.levelCompleteUI->slotPopup;
               top.is(hud.completeDlgToggle, slot) && slot->object().active()) {
        // Only the slot popup goes; the completion dialog beneath stays. Once the popup is
        // inactive, the same key falls to the branch below, which ignores it for the result
        // dialogs.
        slot->Hide();
    } else if (!top.is(hud.gameOverDlgToggle, hud.completeDlgToggle, hud.bonusCompleteDlgToggle)) {
        top.toggle().closeImmediately();
    }
}

} // namespace

void QuellmoorGame::OnAndroidBackButtonClicked() {
    const KDAdsManager& ads = KDAdsManager::Instance();
    // The key does nothing during a full-screen ad or while the processing mask is up.
    if (ads.IsShowingInterstitialAd() || ads.IsShowingRewardAds() || processingMask->active())
        return;

    // A dialog may have gone with its scene, or have been closed from under another.
    std::erase_if(openDialogStack, [](const Ref<Object>& dialog) { return !dialog || !dialog->active(); });
    if (openDialogStack.empty())
        return goBackInScene();

    const TopDialog top(*openDialogStack.back());
    // A dialog that is already closing uses up the key, so a quick second press neither closes it
    // twice nor reaches the one beneath.
    if (top.toggle().isClosing() || goBackInAppDialog(*this, top))
        return;
    if (inScene(ControlScene::LevelType) && gameSceneUI)
        goBackInLevelDialog(*this, *gameSceneUI, top);
    else
        top.toggle().closeImmediately();
}

// Only a scene that is neither the event's map nor a level asks about quitting; the answer arrives
// in OnQuitMessageBoxClicked.
void QuellmoorGame::goBackInScene() {
    if (auto* eventMap = controlScene.as<EventChallengeScene>())
        eventMap->OnClickBackToHome();
    else if (auto* level = controlScene.as<ShootBalls>())
        level->OnAndroidBackButton();
    else
        MessageBox->ShowMessageBox(localized("UI_Title_WarningMessageBox"), localized("UI_ConfirmQuitGame"),
                                   localized("Btn_OK"), localized("Btn_Cancel"),
                                   {this, &QuellmoorGame::OnQuitMessageBoxClicked}, true, true);
}

void QuellmoorGame::OnQuitMessageBoxClicked(int btnIndex) {
    if (btnIndex != KDMessageBox::Confirmed)
        return;
    // A failure to quit is logged and goes no further, so the app keeps running.
    try {
        device::phone().SystemQuit();
    } catch (const std::exception& failure) {
        Log::error("Android system quit got error, error msg is: {}", failure.what());
    }
}

} // namespace Tarvend::Quellmoor
