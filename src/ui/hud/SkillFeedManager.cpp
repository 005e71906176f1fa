/*
 * Counts how often each skill fires in a turn and announces the one that has fired least.
 * queueSkill raises the count and puts the skill in feedQueue once. onUpdate takes from that queue
 * only while no tween runs on the banner, and display then empties it, so the other waiting skills
 * lose their turn until they fire again. Slide, counter bump and fade all tween object(), so each
 * of them holds back the next announcement.
 */
#include "ui/hud/SkillFeedManager.h"

#include "core/App.h"
#include "economy/techtree/TechtreeUpgradeMetadata.h"

namespace Tarvend::Quellmoor::inline UI {

void SkillFeedManager::queueSkill(int idx) {
    ++skillTracker[idx];
    if (std::ranges::count(feedQueue, idx) == 0)
        feedQueue.push_back(idx);
}

void SkillFeedManager::Reset() {
    skillTracker.clear();
    feedQueue.clear();
    // Runs after the clearing, so these firings count towards the new turn. The exchange empties
    // the list, or they would be queued again at the next turn.
    for (const int idx : std::exchange(startOfTurnQueue, {}))
        queueSkill(idx);
}

void SkillFeedManager::StartNewlevel() {
    Reset();
    // Reset has just queued the start-of-turn skills: they keep their counts but get no banner.
    feedQueue.clear();
    cancelTweens(object());
    object().setAnchoredPosition(startPos);
    currentLifeSpan = 0.0f;
    displayedSkill.reset();
    showedHeavyCoreMessage = false;
}

void SkillFeedManager::onUpdate() {
    if (QuellmoorGame::Instance->activityType == GameActivityType::BonusGame)
        return;
    if (!feedQueue.empty() && !isTweening(object())) {
        // A throttled skill that is the rarest holds up the others, too.
        const int rarest = std::ranges::min(feedQueue, {}, [this](int idx) { return skillTracker.at(idx); });
        if (isDue(rarest))
            display(rarest);
    }
    currentLifeSpan += Time::delta();
    if (displayedSkill && currentLifeSpan > lifeSpan)
        fadeAway();
}

bool SkillFeedManager::isDue(int idx) const {
    const int every = std::ranges::count(reallyFrequentSkills, idx) ? 100
                      : std::ranges::count(frequentSkills, idx)     ? 10
                                                                    : 1;
    const int count = skillTracker.at(idx);
    return count == 1 || count % every == 0;
}

void SkillFeedManager::display(int idx) {
    feedQueue.clear();
    currentLifeSpan = 0.0f;
    visibility->alpha = 1.0f;
    fillBanner(idx);
    // A skill still on show stays in place and only its counter jumps. After fadeAway has begun,
    // the same skill slides in afresh.
    if (std::exchange(displayedSkill, idx) == idx)
        bumpCounter();
    else
        slideIn();
}

void SkillFeedManager::fillBanner(int idx) {
    const auto& app = *QuellmoorGame::Instance;
    const TechtreeUpgradeMetadata& skill = *app.settings->techtreeItemList.at(idx);
    const int rank = app.gameSave->techtreeItemLevels.at(skill.runtimeListIdx);
    const int count = skillTracker.at(idx);
    icon->sprite = skill.icon;
    title->color = icon->color = TitleColorBase;
    title->text = localized(skill.nameKey);
    // Rank 0 reads the first text, as rank 1 does; with maxRank 3, rank 5 reads index 2. maxRank
    // must be at least 1, or clamp has no valid range.
    description->text = localized(skill.limitedDescriptionKeys.at(std::clamp(rank - 1, 0, skill.maxRank - 1)));
    counterText->text = std::to_string(count);
    activationCounter->setActive(count > 1);
    activationCounter->setLocalScale(counterSmallScale);
}

void SkillFeedManager::slideIn() {
    object().setAnchoredPosition(startPos);
    tweenAnchoredPosition(object(), endPos, moveSpeed).onEnd(this, [this] {
        constexpr float RepeatThreshold = 0.1f;
        QuellmoorGame::Instance->audioPlayer->playOnceUnique(sfx, RepeatThreshold);
    });
}

void SkillFeedManager::bumpCounter() {
    tween(object(), moveSpeed).values(counterLargeScale, counterSmallScale).onStep(this, [this](float scale) {
        activationCounter->setLocalScale(scale);
    });
}

void SkillFeedManager::fadeAway() {
    // Cleared as the fade starts, or onUpdate would begin another fade in the next frame.
    displayedSkill.reset();
    tween(object(), fadeTime).onStep(this, [this](float t) { visibility->alpha = 1.0f - t; });
}

} // namespace Tarvend::Quellmoor::inline UI
