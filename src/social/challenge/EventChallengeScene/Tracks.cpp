/*
 * Fills the free and the bonus track and pays out their rewards. RefreshRewards runs setSlot over
 * both, which places each slot beside its level and moves its saved state from Ahead to Reached
 * once that level is passed. A tap comes back through GetReward, which presents the reward and
 * only then saves it as Claimed. The free track goes by levels passed, the bonus track by `evBo`.
 */
#include "core/App.h"
#include "social/challenge/ChallengeWidgets.h"
#include "social/challenge/EventChallengeScene.h"
#include "social/challenge/EventRewards.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int MostBonusSlots = 5;
// Kept in the save as 0, 1 and 2, so a new order would misread saves already written.
enum SlotState { Ahead, Reached, Claimed };

const std::vector<RewardItem>& track(const ActivityConfigMKIII& event, bool isFree) {
    return isFree ? event.frees : event.bonusTrack();
}

// Gives a reference into the save, so that writing to the result changes the save itself.
int& stateOf(GameSave& save, bool isFree, int index) {
    return (isFree ? save.evFRewards : save.evBRewards).at(index);
}

// With `evBo` at 2, bonus slots 0 and 1 are earned and slot 2 is not.
bool isEarned(const GameSave& save, int bonusIndex) {
    return save.evBo > bonusIndex;
}

} // namespace

void EventChallengeScene::RefreshRewards() {
    SetRewards();
    buyBonusRewardButton->setActive(_app->gameSave->evBo < MostBonusSlots);
}

void EventChallengeScene::SetRewards() {
    // One index walks both lists, so each free slot needs a bonus slot at the same place.
    for (int index = 0; index < std::ssize(_freeRewardItems); ++index) {
        setSlot(*_freeRewardItems[index], true, index);
        setSlot(*_bonusRewardItems[index], false, index);
    }
    _app->saveGame();
}

void EventChallengeScene::setSlot(ChallengeRewardItem& slot, bool isFree, int index) {
    const auto& rewards = track(*_activityConfig, isFree);
    // A slot that grants nothing is no reward to show, and keeps the places of the others.
    slot.object().setActive(index < std::ssize(rewards) &&
                            !EventRewards::grantsNothing(rewards[index].id, rewards[index].count));
    if (!slot.object().active())
        return;

    const RewardItem& reward = rewards[index];
    // `lv` counts from 1, so a reward for level 3 sits beside button 2. A number past the end is
    // placed at the last level.
    const Object& levelButton = _challengeLevelButtons[std::clamp(reward.lv - 1, 0, lastLevel())]->object();
    slot.object().setAnchoredPosition({slot.object().anchoredPosition().x, levelButton.anchoredPosition().y});

    int& state = stateOf(*_app->gameSave, isFree, index);
    // The index equals the levels passed until the last one, where it stops. With 10 levels it
    // stays at 9, and the completed circle adds the tenth.
    const int levelsPassed = currentLevel() + circleIsComplete();
    // Only Ahead moves on, so a Claimed slot is not offered again after a new circle.
    if (state == Ahead && levelsPassed >= reward.lv)
        state = Reached;

    slot.OnGetReward = {this, &EventChallengeScene::GetReward};
    slot.SetData({.index = index,
                  .id = reward.id,
                  .count = reward.count,
                  .bFree = isFree,
                  .unlocked = state != Ahead,
                  .canReward = isFree ? state != Ahead : isEarned(*_app->gameSave, index),
                  .bRewarded = state == Claimed,
                  .backColor = EventRewards::colorOf(*_challengeLevelList.front())});
}

void EventChallengeScene::GetReward(bool isFree, int rewardIndex, ChallengeRewardItem& rewardButton) {
    if (!isFree && !isEarned(*_app->gameSave, rewardIndex))
        return OnClickBonusButton();

    const RewardItem& reward = track(*_activityConfig, isFree).at(rewardIndex);
    // On failure the state stays as it was, and the reward can be tapped again.
    if (!EventRewards::present(reward.id, reward.count, startBallTrialCommand, rewardBundleTemplete))
        return;
    stateOf(*_app->gameSave, isFree, rewardIndex) = Claimed;
    _app->saveGame();
    rewardButton.RefreshRewardButton();
    report(Deed::Claimed, 0);
}

} // namespace Tarvend::Quellmoor
