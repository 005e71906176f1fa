#pragma once

#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {
struct RewardBundle;
inline namespace UI {
class CompletionSequence;
class OpenCloseDialog;
} // namespace UI
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline Services {

enum class RewardScene;

/// Offers to go on with a lost level for a video, until its countdown runs out.
class FailedShowRewardAds : public Component {
public:
    Ref<Image> countDownImage;
    Ref<Label> countDownText;
    Ref<Label> levelLabel;
    Ref<OpenCloseDialog> openCloseDialog;

    Event<> OnCloseWithOutReward;
    Event<RewardScene> OnRewardAdsImmediately; ///< Never raised: the reward comes through the hub.

    void Show(const std::string& levelText);
    /// Freezes the countdown. The level's controller closes the offer when the video's outcome arrives.
    void OnClickRewardButton();
    void CloseWithoutReward();

private:
    static constexpr int Seconds = 6;

    void onUpdate() override;
    void setCountDown(int seconds);

    float startShowTimeStamp = 0.0f; // In real time, of the last step.
    int countDown = Seconds;
    bool isShowingRewardAds = false;
};

/// Offers a free power-up for a video, and pauses the level meanwhile.
class WatchRewardVideoView : public Component {
public:
    Ref<OpenCloseDialog> toggle;
    EventAsset pauseCommand;
    EventAsset resumeCommand;
    std::vector<Ref<Object>> pauseDependents; ///< While one of these is active, the pause is left to it.

    void Open();
    void watchRewardAd();
    void Close();
    /// Once for each opening: a video asked for closes the view at once, before its close animation ends.
    void OnClosed();

private:
    bool _open = false;
};

/// Pays for the video that was watched for coins.
class WatchAdReward : public Component {
public:
    const RewardBundle* rewardBundle = nullptr;
    Ref<CompletionSequence> rewardSequence;

    void HandleRewardAdsRewarded();
};

} // namespace Tarvend::Quellmoor::inline Services
