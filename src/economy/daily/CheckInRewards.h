#pragma once

#include "helpers/Engine.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {

class CheckInRewardDialog;
struct RewardBundle;
class RewardCoinEffect;
inline namespace UI {
class CompletionSequence;
class OpenCloseDialog;
} // namespace UI

/// The daily check-in. A rewarded video asks the cash service to check the player in, and its answer opens the chest
/// of the day, in a cycle that repeats.
class CheckInRewards : public Component {
public:
    Ref<OpenCloseDialog> checkInRewardDlgToggle;
    Ref<CheckInRewardDialog> rewardDlg;
    /// A chest for each day. Its last set makes way for the day's cash coins.
    std::vector<const RewardBundle*> rewardList;
    std::vector<const RewardBundle*> extraRewardList; ///< For videos that are announced on the bus.
    Ref<CompletionSequence> rewardSequence;
    Ref<RewardCoinEffect> coinRewardEffect;
    Ref<Object> highlightObj; ///< On the map's button, while a check-in is due.
    Ref<Animator> highlightAnimator;
    EventAsset rewardBasedClosedEvent, rewardBasedCompletedEvent;
    Event<> onClaimed;

    bool HasReward = false;
    int RewardAdIndex = 0;

    int rewardCount() const { return static_cast<int>(rewardList.size()); }
    /// Where the save stands in the cycle, from 0.
    int day() const;
    /// The cash coins of a day; 0 when none are configured.
    static int cashOfDay(int day);

    void RefreshCheckinByServer();
    /// Prepares the calendar and opens it.
    void openCalendar();
    void showRewardAd();
    void HandleRewardAdsRewarded();
    void HandleRewardAdsClosed();
    void OnCheckin(bool succeeded);
    void claim();
    void checkDialogTimer() {}

    /// The message's `iv` is the video's placement.
    void _onRewardBasedClosed(const Message& msg);
    void _onRewardBasedCompleted(const Message& msg);

private:
    void onStart() override;
    void setHasReward(bool hasReward);
    void present(const RewardBundle& bundle, int cash);
    void cancelPresentation();
    void _reopenDialog();

    bool _completedAd = false;
};

/// The check-in's calendar.
class CheckInRewardDialog : public Component {
public:
    /// One of each for every day.
    std::vector<Ref<Object>> claimedBGObjects, unclaimedBGObjects, highlightFrameObjects, highlightCircleObjects;
    std::vector<Ref<Label>> dayLabels;
    Ref<CheckInRewards> rewardControl;
    Ref<Object> buttonLabelObj, openTouchRegion, timerLabelObj;
    Ref<Object> adTouchRegion, RewardButton, LoadingMask;
    Ref<Label> MaskText;
    Ref<Object> CashReward;
    Ref<Label> CashCoinText;

    /// Takes the count of days from the cash service, and shows it.
    void prepareBoxes();
    void checkRewardAdButton();
    void updateLocalizedLabels();
    /// Claims without a video.
    void collectTodayReward();
    void toggleTimer(bool on);
    void markChecker() {}

private:
    void onEnable() override;
    void showBox(int day, bool claimed, bool highlighted) const;

    int _pendingCheckerIdx = 0;
    bool _firstOpen = true;
};

} // namespace Tarvend::Quellmoor
