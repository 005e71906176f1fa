#pragma once

#include "social/friends/FBFriendInfo.h"
#include "social/friends/Ranking.h"

namespace Tarvend::Quellmoor {

inline namespace UI {
class OpenCloseDialog;
}

/// One row of the friends' leaderboard.
class LeaderboardItem : public Component {
public:
    Ref<Image> defaultIcon;
    Ref<Image> GradeIcon;
    Ref<Label> GradeText;
    Ref<Label> NameLabel;
    Ref<Label> StarsLabel;
    Ref<Label> LevelLabel;
    Ref<Image> Boder;
    Ranking::Medals m_GradeSprites;

    /// A record that is not ready leaves the row blank.
    void SetData(const FBFriendInfo& info, int grade);
};

/// Ranks the player among the friends who play, or invites a player who is signed out to sign in.
class LeaderboardUI : public Component {
public:
    Ref<OpenCloseDialog> m_DialogToggle;
    Template leaderboardItemPrefab;
    Ref<Object> scrollContentRect; ///< Lays the rows out.
    Ref<Object> m_InviteButton;
    Ref<Object> m_LoginButton;
    Ref<Object> m_LoginRewardMark;
    Ref<Object> signedOutGroup;

    void Show();
    void Close();
    void OnClickInviteButton();
    void OnClickLoginButton();

private:
    void onDisable() override;
    void onLogin(bool signedIn);
};

/// The button that opens the friends' leaderboard, with a dot until it is first used.
class HandleLeaderboardClick : public Component {
public:
    Ref<Object> dotObj;

    void OnClickLeaderboardButton();

private:
    void onStart() override { showDot(); }
    void showDot();
};

} // namespace Tarvend::Quellmoor
