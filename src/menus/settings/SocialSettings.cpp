/*
 * Logs the player in and out of the social network and opens the invite dialog. The buttons go by
 * the cached m_IsLoginFacebook, so showLoginState has to run after each login or logout. A direct
 * login ends in OnFBLogin, which also resumes an invitation that was waiting for it.
 */
#include "core/App.h"
#include "menus/KDMessageBox.h"
#include "menus/map/LevelSelectionScene.h"
#include "menus/settings/SettingDialog.h"
#include "social/friends/InviteDialogs.h"
#include "social/friends/KDFBManager.h"
#include "social/friends/SignInDialogs.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/ToggleControl.h"

// The settings' dealings with the social network.

namespace Tarvend::Quellmoor::inline UI {

namespace {

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

KDFBManager& network() {
    return *KDFBManager::Instance;
}

void refreshFriendsOnMap() {
    // Away from the map the cast gives null, and there is nothing to refresh.
    if (auto* map = app().controlScene.as<LevelSelectionScene>())
        map->RefreshFriendsInLevel();
}

} // namespace

void SettingDialog::showLoginState() {
    m_IsLoginFacebook = network().IsLogin();
    // Inverted: the switch is on while logged out.
    m_FacebookToggle->setToggle(!m_IsLoginFacebook);
}

void SettingDialog::OnClickFacebookBotton() {
    if (m_IsLoginFacebook) {
        logOut();
    } else if (app().gameSave->bindedFacebookID.empty()) {
        m_OpenToggle->closeImmediately();
        app().FBLoginDialog->Show();
    } else {
        // Registered before the login starts, so that even an immediate answer is heard.
        network().OnLogin.addOnce(this, &SettingDialog::OnFBLogin);
        network().LoginFacebook();
    }
}

void SettingDialog::logOut() {
    network().LogoutFacebook();
    showLoginState();
    // bindedFacebookID is kept, so the next click logs in directly instead of opening
    // FBLoginDialog.
    app().gameSave->facebookID.clear();
    app().saveGame();
    refreshFriendsOnMap();
    app().MessageBox->ShowNotice("UI_Title_Facebook", "UI_SuccessLogoutFB");
}

void SettingDialog::OnFBLogin(bool isLogin) {
    network().OnLogin.remove(this, &SettingDialog::OnFBLogin);
    // Has to precede onLoggedIn: with a stale false, a waiting invitation would start another
    // login.
    showLoginState();
    m_FacebookRewardMark->setActive(!isLogin && app().gameSave->bindedFacebookID.empty());
    if (isLogin) {
        onLoggedIn();
    } else {
        m_ClickedInviteButton = false;
        app().MessageBox->ShowNotice("UI_Title_Facebook", "UI_FailedLoginFB");
    }
}

void SettingDialog::onLoggedIn() {
    network().syncAfterSignIn();
    refreshFriendsOnMap();
    if (m_ClickedInviteButton)
        OnClickInviteFriendsButton();
}

void SettingDialog::OnClickInviteFriendsButton() {
    // Logged out, this sets the flag and starts a login; when that succeeds, OnFBLogin leads back
    // here, the flag is cleared and the dialog opens.
    m_ClickedInviteButton = !m_IsLoginFacebook;
    if (m_IsLoginFacebook)
        app().FBInviteDialog->Show();
    else
        OnClickFacebookBotton();
}

} // namespace Tarvend::Quellmoor::inline UI
