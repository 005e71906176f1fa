#pragma once

#include "helpers/Engine.h"

#include <array>

namespace Tarvend::Quellmoor {

struct GameSave;
struct ItemType;
struct LevelConfig;

/// One heart, full or used.
class ChallengeHP : public Component {
public:
    Ref<Object> hp;
    Ref<Object> usedHp; ///< Built hidden.

    void SetHP(bool unUsed) {
        hp->setActive(unUsed);
        usedHp->setActive(!unUsed);
    }
};

/// One level on the event's map. It only shows how things stand: levels are entered through the play button.
class ChallengeLevelButton : public Component {
public:
    static constexpr Color CurrentColor{0.996f, 0.628f, 0.16f};
    static constexpr Color PassedColor{0.0f, 0.6f, 0.628f};

    int levelIndex = 0;
    Ref<Image> leftLine, rightLine; ///< The way on to the next level.
    Ref<Object> lockedGroup, unlockedGroup, bossIconObj, nonBossGroup;
    std::array<Ref<Object>, 3> starGroups; ///< For one, two and three stars.
    Ref<Label> levelLabel;
    Ref<Image> levelBack, currentIcon, bottomImg, frameImg;
    Ref<Object> passMark, failedMark;
    Ref<Animator> highlightAnim;
    Callback<int> onSelect;

    void SetLevelData(const GameSave& gameSave, const LevelConfig& levelConfig);
    void setStars(int stars);
    void toggleLockedUnlockedGroup(bool unlocked);
    void toggleHighlightEffect(bool on);
    void onSelected();

private:
    void showProgress(const GameSave& gameSave);

    bool _unlocked = true;
};

/// One slot of a reward track.
class ChallengeRewardItem : public Component {
public:
    /// What a slot shows.
    struct Data {
        int index = 0;
        int id = 0; ///< As in a `RewardItem`.
        int count = 0;
        bool bFree = false;
        bool unlocked = true;
        bool canReward = true;
        bool bRewarded = false;
        Color backColor{};
        bool showArrow = true;
    };

    Ref<Object> freeReward, bonusReward, freeArrow, bonusArrow;
    Ref<Object> lockObject, maskObject, rewardedMark, touchRegion;
    Ref<Image> background, rewardIcon;
    Ref<Label> rewardCountLabel;
    Callback<bool, int, ChallengeRewardItem&> OnGetReward; ///< Whether it is free, its index, and the slot itself.

    void SetData(const Data& data);
    /// Shows the slot as claimed.
    void RefreshRewardButton();
    void OnClickReward() { OnGetReward(isFree, rewardIndex, *this); }

private:
    int rewardIndex = 0;
    bool isFree = false;
};

} // namespace Tarvend::Quellmoor
