/*
 * Paints a level button of the event map and a slot of a reward track from the data handed in.
 * SetLevelData works in layers, and showProgress comes last because it replaces some of the
 * colours and visibility set before it. The button's levelIndex must be set beforehand, as it
 * picks the entries in the save. A slot keeps its index and free flag for the later click.
 */
#include "social/challenge/ChallengeWidgets.h"

#include "core/App.h"
#include "services/analytics/ReportSensor.h"
#include "social/challenge/EventRewards.h"

namespace Tarvend::Quellmoor {

void ChallengeLevelButton::SetLevelData(const GameSave& gameSave, const LevelConfig& levelConfig) {
    // Even indexes lead right and odd ones left. With 10 levels, index 9 shows neither line, as no
    // level follows it.
    const bool goesRight = levelIndex % 2 == 0;
    rightLine->object().setActive(goesRight);
    leftLine->object().setActive(!goesRight && levelIndex + 1 < GameSave::CHALLENGE_LEVELCOUNT);

    const int stars = gameSave.evLvStars.at(levelIndex);
    // Earned stars count as unlocked even without the flag.
    toggleLockedUnlockedGroup(gameSave.evLvUnlF.at(levelIndex) || stars > 0);
    setStars(stars);
    const bool isBoss = levelConfig.gameType == GameType::Boss;
    bossIconObj->setActive(isBoss);
    nonBossGroup->setActive(!isBoss);
    // Has to follow toggleLockedUnlockedGroup, which may just have shown this group. The button
    // still counts as locked for taps.
    if (isBoss)
        lockedGroup->setActive(false);

    for (const Ref<Image>& image : {leftLine, rightLine, bottomImg, levelBack, currentIcon})
        image->color = EventRewards::colorOf(levelConfig);
    frameImg->sprite = levelConfig.theme->mapButtonImg;
    levelLabel->text = std::to_string(levelIndex + 1);
    showProgress(gameSave);
}

void ChallengeLevelButton::showProgress(const GameSave& gameSave) {
    const int current = QuellmoorGame::Instance->selectedActivityLevelIndex;
    // With level 3 current, 0 to 2 are passed, and 3 is too once it has a score. Otherwise 3 is
    // next, and the mark depends on the hearts left. From 4 on, the level's own colour stays.
    const bool isPassed = levelIndex < current || (levelIndex == current && gameSave.evLvScores.at(levelIndex) > 0);
    const bool isNext = levelIndex == current && !isPassed;
    // Brings back what SetLevelData hid if the current level is a boss.
    if (levelIndex == current)
        nonBossGroup->setActive(true);
    if (isPassed || isNext)
        levelBack->color = currentIcon->color = isPassed ? PassedColor : CurrentColor;
    passMark->setActive(isPassed);
    currentIcon->object().setActive(isNext && gameSave.evHP > 0);
    failedMark->setActive(isNext && gameSave.evHP <= 0);
}

void ChallengeLevelButton::setStars(int stars) {
    // Each group stands for a whole count, so 2 stars show only the second group, and 0 shows
    // none.
    for (int shown = 0; const Ref<Object>& group : starGroups)
        group->setActive(++shown == stars);
}

void ChallengeLevelButton::toggleLockedUnlockedGroup(bool unlocked) {
    _unlocked = unlocked;
    unlockedGroup->setActive(unlocked);
    lockedGroup->setActive(!unlocked);
}

void ChallengeLevelButton::toggleHighlightEffect(bool on) {
    // Both are cleared first, so that an earlier request still pending cannot play after the new
    // one.
    highlightAnim->resetTrigger("Highlight");
    highlightAnim->resetTrigger("Reset");
    highlightAnim->setTrigger(on ? "Highlight" : "Reset");
}

void ChallengeLevelButton::onSelected() {
    constexpr int LevelTapped = 1;
    if (_unlocked)
        onSelect(levelIndex);
    // Taps on locked levels are reported too, with the number the label shows.
    ReportSensor::SensorReportHomeMap(LevelTapped, levelIndex + 1);
}

void ChallengeRewardItem::SetData(const Data& data) {
    rewardIndex = data.index;
    isFree = data.bFree;
    rewardIcon->sprite = EventRewards::iconOf(data.id);
    rewardCountLabel->text = EventRewards::amountText(data.id, data.count, "X{0}");
    background->color = data.backColor;
    freeReward->setActive(isFree);
    bonusReward->setActive(!isFree);
    freeArrow->setActive(data.showArrow);
    bonusArrow->setActive(data.showArrow);
    lockObject->setActive(!data.unlocked);
    maskObject->setActive(!data.canReward);
    rewardedMark->setActive(data.bRewarded);
    // canReward affects only the mask: an unlocked, unclaimed slot takes taps even while masked.
    touchRegion->setActive(data.unlocked && !data.bRewarded);
}

void ChallengeRewardItem::RefreshRewardButton() {
    rewardedMark->setActive(true);
    touchRegion->setActive(false);
}

} // namespace Tarvend::Quellmoor
