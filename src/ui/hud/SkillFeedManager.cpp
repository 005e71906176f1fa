#include "ui/hud/SkillFeedManager.h"

#include "core/App.h"
#include "economy/techtree/TechtreeUpgradeMetadata.h"

namespace Tarvend::Quellmoor::inline UI {

void SkillFeedManager::queueSkill(int idx) {
    ++_skillTracker[idx];
    if (std::ranges::count(_feedQueue, idx) == 0)
        _feedQueue.push_back(idx);
}

void SkillFeedManager::Reset() {
    _skillTracker.clear();
    _feedQueue.clear();
    for (const int idx : std::exchange(_startOfTurnQueue, {}))
        queueSkill(idx);
}

void SkillFeedManager::StartNewlevel() {
    Reset();
    _feedQueue.clear();
    cancelTweens(object());
    object().setAnchoredPosition(startPos);
    _currentLifeSpan = 0.0f;
    _displayedSkill.reset();
    showedHeavyCoreMessage = false;
}

void SkillFeedManager::onUpdate() {
    if (QuellmoorGame::Instance->activityType == GameActivityType::BonusGame)
        return;
    if (!_feedQueue.empty() && !isTweening(object())) {
        // A throttled skill that is the rarest holds up the others, too.
        const int rarest = std::ranges::min(_feedQueue, {}, [this](int idx) { return _skillTracker.at(idx); });
        if (isDue(rarest))
            display(rarest);
    }
    _currentLifeSpan += Time::delta();
    if (_displayedSkill && _currentLifeSpan > lifeSpan)
        fadeAway();
}

bool SkillFeedManager::isDue(int idx) const {
    const int every = std::ranges::count(reallyFrequentSkills, idx) ? 100
                      : std::ranges::count(frequentSkills, idx)     ? 10
                                                                    : 1;
    const int count = _skillTracker.at(idx);
    return count == 1 || count % every == 0;
}

void SkillFeedManager::display(int idx) {
    _feedQueue.clear();
    _currentLifeSpan = 0.0f;
    visibility->alpha = 1.0f;
    fillBanner(idx);
    if (std::exchange(_displayedSkill, idx) == idx)
        bumpCounter();
    else
        slideIn();
}

void SkillFeedManager::fillBanner(int idx) {
    const auto& app = *QuellmoorGame::Instance;
    const TechtreeUpgradeMetadata& skill = *app.settings->techtreeItemList.at(idx);
    const int rank = app.gameSave->techtreeItemLevels.at(skill.runtimeListIdx);
    const int count = _skillTracker.at(idx);
    icon->sprite = skill.icon;
    title->color = TitleColorBase;
    title->text = localized(skill.nameKey);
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
    _displayedSkill.reset();
    tween(object(), fadeTime).onStep(this, [this](float t) { visibility->alpha = 1.0f - t; });
}

} // namespace Tarvend::Quellmoor::inline UI
