#pragma once

#include "core/hotfix/RemoteHotfixConfig.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"
#include "social/friends/Ranking.h"

namespace Tarvend::Quellmoor {

class AvatarItem;
struct RewardBundle;
inline namespace UI {
class OpenCloseDialog;
}

/// One player's standing in the event.
struct ChallengeLeaderboardData {
    int rank = 0; ///< From 1; 0 for a player who is not in the list.
    std::string userID;
    std::string Name;
    std::string AvatarName; ///< A built-in picture's name, or an address.
    int Level = 0;
    int Stars = 0;
    int Scores = 0;
    int rewardID = 0;
    int rewadrCount = 0;
};

/// One row of the event's leaderboard.
class ChallengeLeaderboardItem : public Component {
public:
    Ref<AvatarItem> avatar;
    Ref<Label> NickName, Scores, Level;
    Ref<Image> Border;
    Ref<Image> rewardImage;
    Ref<Label> rewardCount;
    Ranking::Medals gradeSprites;
    Ref<Image> gradeImage;
    Ref<Label> gradeText;

    void SetLeaderBoardData(const ChallengeLeaderboardData& data);
};

/// The event's rank list from the server, where the reward for the player's rank is claimed, once.
class ChallengeLeaderboardUI : public Component {
public:
    Ref<OpenCloseDialog> m_DialogToggle;
    Template leaderboardItemPrefab;
    Ref<Object> scrollContentRect; ///< The parent of the rows.
    Ref<ChallengeLeaderboardItem> m_MyChallengeLeaderboardItem;
    Ref<Object> m_ClaimRewardNormalButton, m_ClaimRewardGreyButton;
    Ref<Object> errorText;
    Ref<Object> loadingImage;
    float rotateSpeed = 100.0f;

    const RewardBundle* rewardBundleTemplete = nullptr;
    EventAsset startBallTrialCommand{GameEvents::StartBallTrial};
    Callback<bool> OnSetHpShown;

    void Show();
    void Close();
    void OnClickBackButton() { Close(); }
    void OnClickClaimButton();
    void FocusMe();

private:
    void onUpdate() override;
    void onDisable() override;

    Routine fetch_Co();
    bool readRows(std::string_view data);
    ChallengeLeaderboardData ownDataFromSave() const;
    void assignReward(ChallengeLeaderboardData& row) const;
    bool canClaim() const;
    void showClaimButton();

    std::vector<RankReward> rankRewardList; // By rank.
    std::vector<ChallengeLeaderboardData> m_LeaderBoardDatas;
    ChallengeLeaderboardData m_MyLeaderboarData;
    bool _rankIsKnown = false; // The list has arrived since the dialog was opened.
};

} // namespace Tarvend::Quellmoor
