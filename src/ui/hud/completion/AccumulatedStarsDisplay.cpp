/*
 * Derives the progress towards a chest from two numbers in the save: all stars gathered, and the
 * mark up to which chests have used them. Claiming a chest moves the mark and leaves the total
 * alone. The display methods end in updateProgression(int), which sets bar, label, claim button
 * and chest image together.
 */
#include "ui/hud/completion/AccumulatedStarsDisplay.h"

#include "core/App.h"

#include <numeric>

namespace Tarvend::Quellmoor::inline UI {

namespace {

bool isHistoric() {
    return QuellmoorGame::Instance->activityType == GameActivityType::Historic;
}

} // namespace

int AccumulatedStarsDisplay::starsTowardChest(const GameSave& save) {
    // With 75 gathered and the mark at 60, 15 count. The subtraction is done in 64 bits so that it
    // cannot overflow an int.
    return boundedCount(std::int64_t{save.accumulatedStars} - save.lastRewardStars);
}

void AccumulatedStarsDisplay::updateProgression() {
    const GameSave& save = *QuellmoorGame::Instance->gameSave;
    updateProgression(isHistoric() ? sumOfCounts(save.hisLvStars) : starsTowardChest(save));
}

void AccumulatedStarsDisplay::updateProgression(int currentCount) {
    const int goal = isHistoric() ? HistoricStars : StarsPerChest;
    // 45 stars fill the bar, read 30/30 and make the chest ready; in the history levels they fill
    // 0.375, read 45/120 and never do.
    const bool ready = !isHistoric() && currentCount >= StarsPerChest;
    fillerImg->fillAmount = clamp01(static_cast<float>(currentCount) / static_cast<float>(goal));
    progressionLabel->text = fmt::format("{}/{}", std::min(currentCount, goal), goal);
    offerClaim(ready && !showOnly);
    toggleChestImage(ready);
}

void AccumulatedStarsDisplay::updateProgressionWithAnimation(int currentCount, float duration) {
    cancelTweens(*starIconTr);
    starIconTr->setLocalScale(0.5f);
    tweenScale(*starIconTr, Vec3(1.0f), duration).ease(popStarCurve).unscaled();
    updateProgression(currentCount);
}

void AccumulatedStarsDisplay::consumeStars() {
    const auto& app = *QuellmoorGame::Instance;
    takeChestStars();
    app.saveGame();
    updateProgression(starsTowardChest(*app.gameSave));
}

void AccumulatedStarsDisplay::takeChestStars() {
    GameSave& save = *QuellmoorGame::Instance->gameSave;
    // The mark never passes the total: with 70 gathered and the mark at 60, it stops at 70 and not
    // at 90, which would leave a count of -20.
    save.lastRewardStars =
        std::min(boundedCount(std::int64_t{save.lastRewardStars} + StarsPerChest), save.accumulatedStars);
}

void AccumulatedStarsDisplay::toggleChestImage(bool isReady) {
    chestImg->sprite = isReady ? onChestSprite : offChestSprite;
    raysObj->setActive(isReady);
}

void AccumulatedStarsDisplay::offerClaim(bool offered) {
    if (claimBtnObj)
        claimBtnObj->setActive(offered);
    // The label is only ever hidden here; offering a claim does not bring it back.
    if (claimLabelObj && !offered)
        claimLabelObj->setActive(false);
}

} // namespace Tarvend::Quellmoor::inline UI
