#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

#include <map>

namespace Tarvend::Quellmoor::inline UI {

/// The banner that announces tech-tree skills as they fire. Skills are named by their place in the central list.
class SkillFeedManager : public Component {
public:
    std::vector<int> frequentSkills;       ///< Announced only at their 1st, 10th, 20th... firing of a turn.
    std::vector<int> reallyFrequentSkills; ///< Only at the 1st, 100th, 200th...
    Vec2 startPos{}, endPos{};
    float counterSmallScale = 1.0f;
    float counterLargeScale = 1.6f;
    float moveSpeed = 0.2f; ///< Seconds that the slide, or the counter's shrinking, takes.
    float fadeTime = 0.5f;
    float lifeSpan = 2.0f;
    Color TitleColorBase;
    Ref<Image> icon;
    Ref<Label> title, description, counterText;
    Ref<Object> activationCounter;
    Ref<CanvasGroup> visibility; ///< Of the whole banner.
    ResourceKey sfx;
    /// Set by the board, which announces that skill once in a level.
    bool showedHeavyCoreMessage = false;

    void queueSkill(int idx);
    /// Queues the skill at the next `Reset`.
    void beginningOfTurnQueue(int idx) { startOfTurnQueue.push_back(idx); }
    /// Begins the counts of a new turn.
    void Reset();
    void StartNewlevel();

private:
    void onUpdate() override;

    bool isDue(int idx) const;
    void display(int idx);
    void fillBanner(int idx);
    void slideIn();
    void bumpCounter();
    void fadeAway();

    std::map<int, int> skillTracker; ///< How often each skill has fired in this turn.
    std::vector<int> feedQueue, startOfTurnQueue;
    std::optional<int> displayedSkill;
    float currentLifeSpan = 0.0f;
};

} // namespace Tarvend::Quellmoor::inline UI
