/*
 * Runs the daily check-in from the video offer to the opened chest, and keeps the calendar in step
 * with the cash service. A rewarded video leads to a CheckIn request, whose answer comes back
 * through OnCheckin and, on success, goes on to claim. That advances and saves the cycle, then
 * presents the chest, and the end of the presentation redraws the calendar. The calendar can also
 * reach claim without a video, after a short delay. The service decides whether a check-in is due
 * and how many days count, while the save's nextCheckInReward holds the position that day() reads.
 */
#include "economy/daily/CheckInRewards.h"

#include "core/App.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "economy/cash/ROZidoRiradod.h"
#include "economy/currency/CurrencyEffects.h"
#include "economy/rewards/RewardBundle.h"
#include "services/ads/KDAdsManager.h"
#include "services/analytics/FacebookAnalyticsDispatcher.h"
#include "services/analytics/GAHelper.h"
#include "services/analytics/ReportSensor.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

// Bus messages carry the placement as a plain integer in `iv`, so the enum is converted here for
// comparing with it.
constexpr int Placement = static_cast<int>(RewardScene::DailyCheckIn);
constexpr int CalendarShownAction = 6;
constexpr float CollectDelay = 0.3f;

// The values go to the sensor as they are, so renumbering them would change what is reported.
enum VideoAction { Canceled = 2, Confirmed = 3 };

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

void sendVideoDesignEvent(VideoAction action, const std::string& chestType) {
    GAHelper::sendDesignEvent(
        fmt::format("Reward_Video:{}:{}", chestType, action == Confirmed ? "Confirmed" : "Canceled"));
}

void reportVideo(VideoAction action) {
    ReportSensor::SensorReportHomeDaily(action, 0, 0, 0, 0, 0, 0, 0, 0);
}

} // namespace

// ---- CheckInRewards

void CheckInRewards::onStart() {
    ROZidoRiradod::Instance().OnCheckInCallback.addOnce(this, &CheckInRewards::OnCheckin);
    if (rewardBasedClosedEvent)
        app().events->addHandler(rewardBasedClosedEvent.eventId, this, &CheckInRewards::_onRewardBasedClosed);
    if (rewardBasedCompletedEvent)
        app().events->addHandler(rewardBasedCompletedEvent.eventId, this, &CheckInRewards::_onRewardBasedCompleted);
    RefreshCheckinByServer();
}

// Wraps the save's count into the chest list: with 7 chests, a count of 9 gives day 2. A negative
// count reads as 0. The list must not be empty, since the remainder is taken by its size.
int CheckInRewards::day() const {
    return std::max(0, app().gameSave->nextCheckInReward) % rewardCount();
}

// Days past the end of the configured list pay 0. The lower end is not checked, so `day` must not
// be negative; day() keeps to that.
int CheckInRewards::cashOfDay(int day) {
    const CashConfig* config = app().GetCashConfig();
    return config && day < std::ssize(config->checkIn) ? config->checkIn[day] : 0;
}

void CheckInRewards::RefreshCheckinByServer() {
    setHasReward(!ROZidoRiradod::Instance().HasCheckInToday());
    app().shouldPopUpCheckInDialog = HasReward;
}

void CheckInRewards::setHasReward(bool hasReward) {
    HasReward = hasReward;
    highlightObj->setActive(hasReward);
    if (hasReward)
        highlightAnimator->setTrigger("Highlight_Loop");
}

void CheckInRewards::openCalendar() {
    rewardDlg->prepareBoxes();
    checkInRewardDlgToggle->open();
}

void CheckInRewards::showRewardAd() {
    KDAdsManager& ads = KDAdsManager::Instance();
    if (!ads.IsRewardedVideoReady())
        return;
    // Cleared for the new video, as a flag left over from an earlier one would make the close
    // handlers ignore a cancellation.
    _completedAd = false;
    // Said before the video shows, as a video may reward before the call returns.
    sendVideoDesignEvent(Confirmed, rewardSequence->ChestType());
    ads.ShowRewardedVideoAd(RewardScene::DailyCheckIn);
    reportVideo(Confirmed);
    Log::info("[ADS]: Show reward video {}", Placement);
}

void CheckInRewards::HandleRewardAdsRewarded() {
    // Set first, so that a close after the reward is not taken for a cancellation. The chest is
    // not opened here; that is left to the service's answer in OnCheckin.
    _completedAd = true;
    ROZidoRiradod::Instance().CheckIn(0);
    --app().gameSave->showDailyRewardAdsCount;
    app().saveGame();
    app().CheckAndShowRewardButton();
}

void CheckInRewards::HandleRewardAdsClosed() {
    if (_completedAd)
        return;
    cancelPresentation();
    app().CheckAndShowRewardButton();
}

void CheckInRewards::cancelPresentation() {
    // RewardAdIndex must name an entry of extraRewardList, as at() throws otherwise.
    sendVideoDesignEvent(Canceled, extraRewardList.at(RewardAdIndex)->gaType);
    rewardSequence->end();
    reportVideo(Canceled);
}

void CheckInRewards::OnCheckin(bool succeeded) {
    // A refused check-in leaves the cycle where it was. The button is refreshed in both cases.
    if (succeeded)
        claim();
    app().CheckAndShowRewardButton();
}

void CheckInRewards::claim() {
    // Read before the count moves on, since day() would name the next chest afterwards. With 7
    // chests and a count of 6, today is 6 and the following day wraps to 0.
    const int today = day();
    GameSave& save = *app().gameSave;
    save.hasUnClaimedCheckinReward = false;
    addToCount(save.nextCheckInReward, 1);
    setHasReward(false);
    onClaimed();
    // Written before the chest opens, so that quitting during the presentation does not lose the
    // advanced count.
    app().saveGame();

    GAHelper::sendCheckInEvent(today);
    app().fbAnalytics->sendDailyCheckInEvent(today);
    present(*rewardList[today], cashOfDay(today));
}

void CheckInRewards::present(const RewardBundle& bundle, int cash) {
    const bool endsWithCoins = bundle.coinsOnly || bundle.containsCoins;
    // A chest with coins ends with the coin effect, another one with the sequence itself. The
    // listener is added before either starts, so that a quick completion is not missed.
    Event<>& end = endsWithCoins ? coinRewardEffect->onCompletion : rewardSequence->onCompletion;
    end.addOnce(this, &CheckInRewards::_reopenDialog);
    if (bundle.coinsOnly)
        return rewardSequence->giftCoinsOnly(bundle);

    // The chest is a shared definition, so its last set is replaced in a copy; otherwise one day's
    // cash coins would stay in it for the next cycle. rewardSet needs at least one entry for
    // back().
    RewardBundle withCash = bundle;
    withCash.rewardSet.back() = singleRewardSet(fixedReward(*app().cashCoinType, cash, "cash"));
    rewardSequence->giftBox(withCash);
}

void CheckInRewards::_reopenDialog() {
    // Removed from both events, as present() may have chosen either and this method is not told
    // which.
    coinRewardEffect->onCompletion.remove(this, &CheckInRewards::_reopenDialog);
    rewardSequence->onCompletion.remove(this, &CheckInRewards::_reopenDialog);
    rewardDlg->prepareBoxes();
}

void CheckInRewards::_onRewardBasedClosed(const Message& msg) {
    Log::info("[ADS]: receive rewardvideo closed");
    // Messages for other placements are ignored, and so is the close that follows a completed
    // video.
    if (msg.data.iv == Placement && !_completedAd)
        cancelPresentation();
}

void CheckInRewards::_onRewardBasedCompleted(const Message& msg) {
    Log::info("[ADS]: receive rewardvideo completed, {}", msg.data.iv);
    if (msg.data.iv != Placement)
        return;
    _completedAd = true;
    if (checkInRewardDlgToggle->isOpen())
        checkInRewardDlgToggle->closeImmediately();
    rewardSequence->giftCoinsOnly(*extraRewardList.at(RewardAdIndex));
}

// ---- CheckInRewardDialog

void CheckInRewardDialog::onEnable() {
    app().localizedStrings->OnLanguageChanged.addOnce(this, &CheckInRewardDialog::updateLocalizedLabels);
    app().shouldPopUpCheckInDialog = false;
}

void CheckInRewardDialog::prepareBoxes() {
    rewardControl->RefreshCheckinByServer();
    const int daysCheckedIn = ROZidoRiradod::Instance().GetCheckInDays();
    // The service's count replaces the save's, and the save is written just when the two differ.
    // This must come before day(), which reads the count from the save.
    if (std::exchange(app().gameSave->nextCheckInReward, daysCheckedIn) != daysCheckedIn)
        app().saveGame();

    const int today = _pendingCheckerIdx = rewardControl->day();
    // A remainder of 0 after at least one check-in means that a cycle has ended. With 7 chests, a
    // count of 3 marks days 0 to 2 as claimed, while a count of 7 marks days 1 to 6 and leaves day
    // 0 as the next one.
    const bool cycleIsComplete = daysCheckedIn > 0 && today == 0;
    for (int day = 0; day < rewardControl->rewardCount(); ++day)
        showBox(day, cycleIsComplete ? day > 0 : day < today, day == today && rewardControl->HasReward);

    // A day that pays no cash coins, as one whose entry did not fit, offers none.
    CashReward->setActive(CheckInRewards::cashOfDay(today) > 0);
    CashCoinText->text = fmt::format("免费领取{}金币", CheckInRewards::cashOfDay(today));
    checkRewardAdButton();
    timerLabelObj->setActive(false);
    // The labels are filled at the first preparation; later updates come through
    // OnLanguageChanged.
    if (std::exchange(_firstOpen, false))
        updateLocalizedLabels();
    ReportSensor::SensorReportHomeMap(CalendarShownAction, 0);
}

void CheckInRewardDialog::showBox(int day, bool claimed, bool highlighted) const {
    claimedBGObjects[day]->setActive(claimed);
    unclaimedBGObjects[day]->setActive(!claimed);
    highlightFrameObjects[day]->setActive(highlighted);
    highlightCircleObjects[day]->setActive(highlighted);
}

void CheckInRewardDialog::checkRewardAdButton() {
    const bool checkedIn = ROZidoRiradod::Instance().HasCheckInToday();
    // The button and the mask exclude each other. The mask's text tells a finished check-in from a
    // video that is not ready yet.
    const bool offered = !checkedIn && KDAdsManager::Instance().IsRewardedVideoReady();
    adTouchRegion->setActive(offered);
    RewardButton->setActive(offered);
    LoadingMask->setActive(!offered);
    if (!offered)
        MaskText->text = checkedIn ? "已领取" : "加载中......";
}

void CheckInRewardDialog::updateLocalizedLabels() {
    for (int day = 1; const Ref<Label>& label : dayLabels)
        label->text = localized("UI_CheckinDay", day++);
}

void CheckInRewardDialog::collectTodayReward() {
    // Puts out the frame that the last prepareBoxes lit, at once, while the claim itself follows
    // after CollectDelay.
    highlightFrameObjects[_pendingCheckerIdx]->setActive(false);
    highlightCircleObjects[_pendingCheckerIdx]->setActive(false);
    delayedCall(object(), CollectDelay, {rewardControl, &CheckInRewards::claim});
}

void CheckInRewardDialog::toggleTimer(bool on) {
    buttonLabelObj->setActive(!on);
    openTouchRegion->setActive(!on);
    timerLabelObj->setActive(on);
}

} // namespace Tarvend::Quellmoor
