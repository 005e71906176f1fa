/*
 * Shows how far the history stars have come and pays for the milestones they reach. The stars are
 * summed from the save and turned into a count of milestones, while the coin and stardust tracks
 * each keep an index in the save of what has been paid. A claim raises these indexes to that
 * count, puts the sums into one gift box, saves and closes the dialog.
 */
#include "economy/SafeBoxDialog.h"

#include "core/App.h"
#include "economy/rewards/RewardBundle.h"
#include "menus/map/HistoryChallengeScene.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

using Milestone = SafeBoxDialog::Milestone;

int totalStars(const GameSave& save) {
    return sumOfCounts(save.hisLvStars);
}

/// Adds up one track's reached and unpaid milestones, and marks them as paid.
int collect(int Milestone::*track, int& paid, int reached) {
    int sum = 0;
    // A negative index is lifted to 0 before it is used to look into Milestones.
    for (paid = std::max(0, paid); paid < reached; ++paid)
        sum += SafeBoxDialog::Milestones[paid].*track;
    return sum;
}

} // namespace

int SafeBoxDialog::milestonesReached(const GameSave& save) {
    // The count can serve as an end index because Milestones rises by stars: 95 stars meet 30 and
    // 90, which gives 2 and makes the entries 0 and 1 payable.
    const auto reached = [stars = totalStars(save)](const Milestone& milestone) { return milestone.stars <= stars; };
    return static_cast<int>(std::ranges::count_if(Milestones, reached));
}

bool SafeBoxDialog::hasClaim(const GameSave& save) {
    const int reached = milestonesReached(save);
    // Without the first test, a negative index in the save would count as a claim before any
    // milestone is reached.
    return reached > 0 &&
           (save.historyRewardIndex < reached || (save.hasSafeBox == 1 && save.historyRewardCrystalIdx < reached));
}

void SafeBoxDialog::Show() {
    dialogToggle->open();
    const GameSave& save = *QuellmoorGame::Instance->gameSave;
    const int stars = totalStars(save);
    // The bars stop at full, while the labels show the real sum even beyond the total.
    starProgressCoins->fillAmount = starProgressCrystal->fillAmount =
        clamp01(static_cast<float>(stars) / Constants::HISTORY_TOTALSTARS);
    starProgressCoinsLabel->text = starProgressCrystalLabel->text =
        fmt::format("{}/{}", stars, Constants::HISTORY_TOTALSTARS);
    for (const Ref<Object>& look : crystalProgressNormal)
        look->setActive(save.hasSafeBox == 1);
    for (const Ref<Object>& look : crystalProgressLocked)
        look->setActive(save.hasSafeBox != 1);
    SetClaimButton(hasClaim(save));
}

void SafeBoxDialog::Hide() {
    // Runs only while the history scene is the current one. After a claim the indexes are already
    // raised, so the scene's mark is refreshed from the new state.
    if (auto* history = QuellmoorGame::Instance->controlScene.as<HistoryChallengeScene>())
        history->RefreshSafeBoxNotify();
    dialogToggle->close();
}

void SafeBoxDialog::OnClickClaimButton() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    GameSave& save = *app.gameSave;
    const int reached = milestonesReached(save);
    const int coins = collect(&Milestone::coins, save.historyRewardIndex, reached);
    // Without the safe box the stardust index stays where it is, so milestones passed by then can
    // still be paid once the player has the box.
    const int stardust =
        save.hasSafeBox == 1 ? collect(&Milestone::stardust, save.historyRewardCrystalIdx, reached) : 0;

    std::vector<PendingReward> rewards;
    if (coins > 0)
        rewards.push_back(fixedReward(*app.coinType, coins, "History"));
    if (stardust > 0)
        rewards.push_back(fixedReward(*app.stardustType, stardust, "History"));
    if (const auto bundle = combineRewards(rewards, rewardBundleTemplete))
        app.rewardCompletion->giftBox(*bundle);
    app.saveGame();
    Hide();
}

void SafeBoxDialog::SetClaimButton(bool claimable) {
    normalClaimButton->setActive(claimable);
    claimButton->setActive(claimable);
    greyClaimButton->setActive(!claimable);
}

} // namespace Tarvend::Quellmoor
