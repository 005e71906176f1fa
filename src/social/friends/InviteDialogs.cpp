#include "social/friends/InviteDialogs.h"

#include "core/App.h"
#include "social/friends/InviteRewards.h"
#include "social/friends/KDFBManager.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

using FBRewardHelper::Tiers;

namespace {

/// The index of the first tier that so many friends have not reached; one past the last when they have reached all.
int nextTier(int friends) {
    return static_cast<int>(std::ranges::upper_bound(Tiers, friends) - Tiers.begin());
}

} // namespace

void InviteFBFriendsPopup::Show() {
    m_OpenDialogToogle->open();
    // The friends of now, not the count stored with the last reward, so that nothing changes under the reward.
    showProgress(KDFBManager::Instance->GetFriendsCount());
    // The reward of a crossed tier opens over this dialog once it stands, so that the two never fade in together.
    m_OpenDialogToogle->OnOpenComplete.addOnce(this, &InviteFBFriendsPopup::onOpened);
}

void InviteFBFriendsPopup::onOpened() {
    m_OpenDialogToogle->OnOpenComplete.remove(this, &InviteFBFriendsPopup::onOpened);
    rewardNewTiers();
}

/// The count is stored along with the offer, so that no tier is offered twice.
void InviteFBFriendsPopup::rewardNewTiers() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    const KDFBManager& network = *KDFBManager::Instance;
    const int friends = network.GetFriendsCount();
    const int before = std::exchange(app.gameSave->inviteNum, friends);
    if (FBRewardHelper::crossesTier(before, friends))
        app.inviteRewardDialog->Show(before, friends);
    app.saveGame();
    showProgress(friends);
}

void InviteFBFriendsPopup::showProgress(int friends) {
    const int tier = nextTier(friends);
    const bool hasAll = tier == std::ssize(Tiers);
    const int goal = hasAll ? Tiers.back() : Tiers[tier];

    m_RewardText->text = hasAll ? localized("UI_InviteFBFriends_GetAll")
                                : localized("UI_InviteFBFriendsDesc", goal - friends,
                                            localized(fmt::format("UI_InviteFBFriends_Reward{}", tier + 1)));
    m_InviteRewardFor3Friends->setActive(tier == 0);
    m_InbiteRewards->setActive(tier > 0);
    for (int index = 0; const Ref<Object>& mark : m_InviteFriendsMarkObjects)
        mark->setActive(index++ < friends);
    m_ProgressText->text = fmt::format("{}/{}", friends, goal);
    m_ProgressImage->fillAmount = clamp01(static_cast<float>(friends) / static_cast<float>(goal));
}

void InviteFBFriendsPopup::OnClickInviteButton() {
    KDFBManager::Instance->OnInviteFriendsFinish.addOnce(this, &InviteFBFriendsPopup::onInvited);
    KDFBManager::Instance->InviteFriends();
}

void InviteFBFriendsPopup::onInvited() {
    KDFBManager::Instance->OnInviteFriendsFinish.remove(this, &InviteFBFriendsPopup::onInvited);
    rewardNewTiers();
}

void InviteFBFriendsPopup::OnClickCloseButton() {
    m_OpenDialogToogle->close();
}

void InviteFriendsRewardPop::Show(int startNumber, int endNumber) {
    m_StartNumber = startNumber;
    m_EndNumber = endNumber;
    const int highest = std::max(nextTier(endNumber) - 1, 0);
    for (int tier = 0; const Ref<Object>& art : {reward3, reward5, reward10, reward15})
        art->setActive(tier++ == highest);
    m_FriendsText->text = localized("UI_InviteRewardDesc", endNumber);
    m_OpenCloseDialogToggler->open();
}

void InviteFriendsRewardPop::OnClickClaimButton() {
    m_OpenCloseDialogToggler->closeImmediately();
    const auto rewards = FBRewardHelper::generateCombinedList(m_StartNumber, m_EndNumber);
    if (const auto chest = combineRewards(rewards, rewardBundle4, Likeness::Kind))
        rewardSequence->giftBox(*chest);
}

} // namespace Tarvend::Quellmoor
