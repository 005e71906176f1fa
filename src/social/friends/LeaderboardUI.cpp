#include "social/friends/LeaderboardUI.h"

#include "core/App.h"
#include "menus/KDMessageBox.h"
#include "social/Rows.h"
#include "social/friends/FriendDisplays.h"
#include "social/friends/InviteDialogs.h"
#include "social/friends/KDFBManager.h"
#include "social/friends/SignInDialogs.h"
#include "social/network/QMAsyncImageDownload.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

KDFBManager& network() {
    return *KDFBManager::Instance;
}

bool wasNeverBound() {
    return app().gameSave->bindedFacebookID.empty();
}

std::vector<FBFriendInfo> ranking() {
    if (!network().IsLogin()) {
        const GameSave& save = *app().gameSave;
        return {{.NickName = localized("UI_You"),
                 .Level = save.highestLevel,
                 .Starts = save.accumulatedStars,
                 .IsReady = true}};
    }
    std::vector<FBFriendInfo> people = network().GetFriendsWithProgress();
    people.push_back(network().GetMyFacebookAttribute());
    std::ranges::stable_sort(people, CComparer);
    return people;
}

} // namespace

void LeaderboardItem::SetData(const FBFriendInfo& info, int grade) {
    if (!info.IsReady)
        return;
    showPortrait(*defaultIcon, info.PortraitURL, QMAsyncImageDownload::codeOf(info.userId));
    Boder->color = info.userId == network().GetFacebookID() ? Ranking::OwnColor : Ranking::OthersColor;
    NameLabel->text = info.NickName;
    StarsLabel->text = std::to_string(info.Starts);
    LevelLabel->text = std::to_string(info.Level);
    Ranking::showRank(grade, m_GradeSprites, *GradeIcon, *GradeText);
}

void LeaderboardUI::Show() {
    m_DialogToggle->openShopImmediately();
    const bool signedIn = network().IsLogin();
    signedOutGroup->setActive(!signedIn);
    m_LoginButton->setActive(!signedIn);
    m_LoginRewardMark->setActive(wasNeverBound());
    m_InviteButton->setActive(signedIn);

    removeRows(*scrollContentRect);
    scrollContentRect->setAnchoredPosition({});
    for (int row = 0; const FBFriendInfo& person : ranking()) {
        leaderboardItemPrefab.instantiate(*scrollContentRect).require<LeaderboardItem>().SetData(person, row + 1);
        if (person.userId == network().GetFacebookID())
            Ranking::focusOn(row, *scrollContentRect);
        ++row;
    }
    scrollContentRect->require<LayoutGroup>().arrange(); // Or the view would pull a list that is still short back.
}

void LeaderboardUI::Close() {
    m_DialogToggle->closeShopImmediatly();
}

void LeaderboardUI::onDisable() {
    scrollContentRect->destroyChildren();
}

void LeaderboardUI::OnClickInviteButton() {
    app().FBInviteDialog->Show();
}

void LeaderboardUI::OnClickLoginButton() {
    if (wasNeverBound()) {
        Close();
        app().FBLoginDialog->Show();
        return;
    }
    network().OnLogin.addOnce(this, &LeaderboardUI::onLogin);
    network().LoginFacebook();
}

void LeaderboardUI::onLogin(bool signedIn) {
    network().OnLogin.remove(this, &LeaderboardUI::onLogin);
    m_LoginRewardMark->setActive(!signedIn && wasNeverBound());
    if (signedIn) {
        Close();
        network().syncAfterSignIn();
    }
    app().MessageBox->ShowNotice("UI_Title_Facebook", signedIn ? "UI_SuccessLoginFB" : "UI_FailedLoginFB");
}

void HandleLeaderboardClick::OnClickLeaderboardButton() {
    app().gameSave->isFirstShowLeaderboard = false;
    app().saveGame();
    app().leaderboardMenu->Show();
    showDot();
}

void HandleLeaderboardClick::showDot() {
    dotObj->setActive(app().gameSave->isFirstShowLeaderboard);
}

} // namespace Tarvend::Quellmoor
