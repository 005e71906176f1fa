#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct RewardBundle;
inline namespace UI {
class CompletionSequence;
class OpenCloseDialog;
} // namespace UI

/// Invites friends, and shows how many more must play for the next reward.
class InviteFBFriendsPopup : public Component {
public:
    Ref<OpenCloseDialog> m_OpenDialogToogle;
    Ref<Label> m_RewardText;
    Ref<Object> m_InviteRewardFor3Friends; ///< The first tier's view, with a mark for each friend.
    std::vector<Ref<Object>> m_InviteFriendsMarkObjects;
    Ref<Object> m_InbiteRewards; ///< The later tiers' view, with a bar.
    Ref<Image> m_ProgressImage;
    Ref<Label> m_ProgressText;

    void Show();
    void OnClickInviteButton();
    void OnClickCloseButton();

private:
    void showProgress(int friends);
    void onOpened();
    void onInvited();
    void rewardNewTiers();
};

/// Hands out the rewards of the tiers that the number of friends has crossed.
class InviteFriendsRewardPop : public Component {
public:
    Ref<OpenCloseDialog> m_OpenCloseDialogToggler;
    Ref<Object> reward3, reward5, reward10, reward15;
    Ref<Label> m_FriendsText;                    ///< How many friends play.
    const RewardBundle* rewardBundle4 = nullptr; ///< Lends its box.
    Ref<CompletionSequence> rewardSequence;

    void Show(int startNumber, int endNumber);
    void OnClickClaimButton();

private:
    int m_StartNumber = 0;
    int m_EndNumber = 0;
};

} // namespace Tarvend::Quellmoor
