#pragma once

#include "core/ControlScene.h"
#include "helpers/ResourceKey.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {

struct ActivityConfigMKIII;
class ChallengeLeaderboardUI;
class ChallengeLevelButton;
class ChallengeRewardItem;
struct LevelConfig;
struct LevelPack;
struct RewardBundle;
inline namespace Services {
enum class RewardScene;
}

/// The challenge event's map: its levels, played in order on a few lives, and the two reward tracks beside them.
/// Its code is in `EventChallengeScene/`.
class EventChallengeScene : public ControlScene {
public:
    static constexpr float LevelSpacing = 160.0f;
    /// The first level sits low on the map, so that nothing but the way up lies beyond it.
    static constexpr float FirstLevelHeight = 190.0f;

    const LevelPack* activityLevelPack = nullptr;
    const RewardBundle* rewardBundleTemplete = nullptr;
    EventAsset startBallTrialCommand{GameEvents::StartBallTrial};
    EventAsset startChallengeLevelCommand{GameEvents::StartLevel};
    EventAsset tryGoldAimCommand{GameEvents::TryGoldenAim};
    ResourceKey clickSfx;
    ResourceKey bgmKey;

    Ref<Object> containerTr; ///< At y = 0 the first level is in view; scrolling up takes it below zero.
    std::vector<Ref<ChallengeLevelButton>> _challengeLevelButtons;
    std::vector<Ref<ChallengeRewardItem>> _freeRewardItems, _bonusRewardItems;

    Ref<Object> topBar, topGroup;
    Ref<Label> nameLabel, playingLevelLabel, timerLabel;
    Ref<Object> _challengeHPRoot;
    Template hpTemplete; ///< Has a `ChallengeHP`.
    /// The hearts that the status row has room for, between the level and the coins. A run of more lives shows one
    /// heart and beside it the count of lives left.
    static constexpr int HeartsWithRoom = 5;
    Ref<Label> livesCountLabel;

    Ref<Object> normalPlayButton, spendPlayButton, greyPlayButton, playButtonTouchRegion;
    Ref<Label> playOnCoins;
    Ref<Object> retryButton; ///< Begins a new circle.
    Ref<Label> retryCostLabel;
    Ref<Object> normalRestarButton, greyRestartButton;
    Ref<Object> leaderboardNormal, leaderboardGrey;
    Ref<Object> buyBonusRewardButton;
    Ref<ChallengeLeaderboardUI> leaderboardUI;

    int nextPlayableLevelIdx = -1;

    // Map.cpp

    int Type() const override { return EventType; }
    void cleanUp() override;
    void HideTopBars() { showTopBars(false); }
    void ShowTopBars() { showTopBars(true); }
    void SetChallengeHpVisible(bool show) { _challengeHPRoot->setActive(show); }

    void OnClcikLeaderboardButton();
    void OnClickInfoButton();
    void OnClickBonusButton();
    void OnClickBackToHome();

    // Run.cpp

    void OnClickPlayButton();
    void OnClickRetryButton();
    void OnClickRestartButton();
    void HandleRewardAdsRewarded(RewardScene placement);

    // Tracks.cpp

    void SetRewards();
    void RefreshRewards();
    void GetReward(bool isFree, int rewardIndex, ChallengeRewardItem& rewardButton);

private:
    enum class Controls { Closed, Play, Refill, Finished };
    /// What analytics is told that the player did.
    enum class Deed { Claimed = 2, Restarted = 3, Paid = 5 };

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    Routine _waitAndPopulateLevelMap_Co();
    void showLevels();
    void _checkPopUpDialogs();
    void hideHomeBars();
    void showTopBars(bool shown);
    void SetEventChallengeSceneUI();
    void showControls(Controls controls);
    /// Asks for the next scene, unless this one has asked for one already.
    void leaveFor(int sceneIdx);

    int lastLevel() const;
    int currentLevel() const;
    bool circleIsComplete() const;
    int refillPrice() const;
    void buyRefill();
    void refillAndPreview();
    void previewCurrentLevel();
    void beginNewCircle();
    void onRestartAnswered(int button);
    void resetRun();
    void _cmdStartChallengeLevel();
    void loadSelectedLevel();
    void _cmdTryGoldenAim();
    void startWithOffer();
    void report(Deed deed, int cost) const;

    void setSlot(ChallengeRewardItem& slot, bool isFree, int index);

    const ActivityConfigMKIII* _activityConfig = nullptr;
    std::vector<LevelConfig*> _challengeLevelList;
    int _selectedLevelIdx = 0;
    bool _leaving = false;
};

} // namespace Tarvend::Quellmoor
