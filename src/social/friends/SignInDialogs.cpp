#include "social/friends/SignInDialogs.h"

#include "core/App.h"
#include "menus/KDMessageBox.h"
#include "social/friends/KDFBManager.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

void FBLoginPopUp::Show() {
    m_OpenCloseDialog->openImmediately();
    Preferences::setInt(Constants::FB_TUTORIAL_KEY, 1);
}

void FBLoginPopUp::OnClickLogin() {
    KDFBManager::Instance->OnLogin.addOnce(this, &FBLoginPopUp::onLogin);
    KDFBManager::Instance->LoginFacebook();
}

void FBLoginPopUp::onLogin(bool signedIn) {
    KDFBManager::Instance->OnLogin.remove(this, &FBLoginPopUp::onLogin);
    if (signedIn)
        return KDFBManager::Instance->syncAfterSignIn();
    OnClickClose();
    QuellmoorGame::Instance->MessageBox->ShowNotice("UI_Title_Facebook", "UI_FailedLoginFB");
}

void FBLoginPopUp::OnClickClose() {
    m_OpenCloseDialog->closeImmediately();
}

void ConfirmSyncFBDialog::Show() {
    m_OpenCloseDialog->open();
}

void ConfirmSyncFBDialog::choose(bool fromCloud, std::string_view warningKey) {
    syncFromFB = fromCloud;
    QuellmoorGame::Instance->MessageBox->ShowNotice("UI_Title_ConfirmSyncFB", warningKey,
                                                    {this, &ConfirmSyncFBDialog::onConfirmed});
}

void ConfirmSyncFBDialog::onConfirmed() {
    m_OpenCloseDialog->close();
    OnConfirmSyncFB(syncFromFB);
}

void RewardForFBConnect::Show() {
    m_OpenCloseDialogToggler->open();
}

void RewardForFBConnect::OnClickClaimButton() {
    m_OpenCloseDialogToggler->closeImmediately();
    rewardSequence->giftCoinsOnly(*rewardBundle);
}

} // namespace Tarvend::Quellmoor
