/*
 * Brings the event map up, keeps its clock and buttons in step with the save, and takes it down
 * again. onStart needs the activity config first; with it, the level list is filled, the handlers
 * are added and the buttons and rewards are set. A routine then fills the map one frame later,
 * behind the mask that onCreate closed, and uncovers it. From then on onUpdate watches the clock.
 * Level choice and prices come from the run's methods, which share `_challengeLevelList` and the
 * app's `gameSave`, and scene changes asked for here go through leaveFor.
 */
#include "core/App.h"
#include "menus/LevelPreviewView.h"
#include "services/ads/KDAdsManager.h"
#include "social/Rows.h"
#include "social/challenge/ChallengeDialogs.h"
#include "social/challenge/ChallengeLeaderboardUI.h"
#include "social/challenge/ChallengeWidgets.h"
#include "social/challenge/EventChallengeScene.h"
#include "ui/kit/FadingMask.h"

namespace Tarvend::Quellmoor {

namespace {
constexpr float CutInTime = 0.1f;
/// Where a later level comes to rest above the foot of the map, with the level just passed, and its rewards, below it.
constexpr float FocusHeight = 250.0f;
} // namespace

void EventChallengeScene::onCreate() {
    ControlScene::onCreate();
    _app->fadingMask->fadeOut(0.0f, {}, false);
    hideHomeBars();
}

void EventChallengeScene::onStart() {
    ControlScene::onStart();
    _activityConfig = _app->GetActivityConfigMKIII();
    // Leaves before anything is subscribed. onUpdate still has to test the config itself, since it
    // reads the end times from it.
    if (!_activityConfig)
        return OnClickBackToHome();

    _challengeLevelList = activityLevelPack->levels;
    // Filled only when empty, so a list that the app already holds is kept.
    if (_app->activityLevelConfigs.empty())
        _app->activityLevelConfigs = _challengeLevelList;
    _app->events->addHandler(startChallengeLevelCommand.eventId, this, &EventChallengeScene::_cmdStartChallengeLevel);
    _app->events->addHandler(tryGoldAimCommand.eventId, this, &EventChallengeScene::_cmdTryGoldenAim);
    _app->levelPreview->OnRewardAdsImmediately = {this, [this] { HandleRewardAdsRewarded(RewardScene::BeforeLv); }};

    // The first locked level's index is also the number of open levels before it. With flags true,
    // true, true, false, `reached` is 3: the label shows 3 and the map centres on index 2. With no
    // flag false it is the full size, and the clamp holds the index to the last level.
    const auto& unlocked = _app->gameSave->evLvUnlF;
    const int reached = static_cast<int>(std::ranges::find(unlocked, false) - unlocked.begin());
    nextPlayableLevelIdx = std::clamp(reached - 1, 0, lastLevel());
    playingLevelLabel->text = std::to_string(reached);
    nameLabel->text = localized("UI_ChallengeName_" + _activityConfig->name);
    SetEventChallengeSceneUI();

    startRoutine(_waitAndPopulateLevelMap_Co());
    // Needs the config and `_challengeLevelList`, since the slots take their places and colour
    // from them.
    RefreshRewards();
    _app->checkExpiredBallVisuals();
    _app->audioPlayer->playLooping(bgmKey, 0.0f, true);
}

void EventChallengeScene::cleanUp() {
    _app->events->removeHandler(startChallengeLevelCommand.eventId, this,
                                &EventChallengeScene::_cmdStartChallengeLevel);
    _app->events->removeHandler(tryGoldAimCommand.eventId, this, &EventChallengeScene::_cmdTryGoldenAim);
    _app->levelPreview->OnRewardAdsImmediately = {};
    hideHomeBars();
    _app->audioPlayer->stopLooping(bgmKey, true);
    _app->dailyGiftBtnObj->setActive(false);
}

// Counts down to `endTime`, then to `rewardEndTime`, then stays at zero. With ends at 1000 and
// 2000, second 1000 still shows the first countdown and 1001 starts the second. From 1001 on the
// controls are closed on each update, whatever SetEventChallengeSceneUI chose.
void EventChallengeScene::onUpdate() {
    if (!_activityConfig)
        return;
    const int now = KDUtility::nowSeconds();
    if (now <= _activityConfig->endTime) {
        timerLabel->text = KDUtility::GetCountDownTimerText(_activityConfig->endTime);
        return;
    }
    const int end = _activityConfig->rewardEndTime;
    timerLabel->text = now <= end ? KDUtility::GetCountDownTimerText(end) : "00:00:00";
    showControls(Controls::Closed);
}

Routine EventChallengeScene::_waitAndPopulateLevelMap_Co() {
    co_await nextFrame();
    showLevels();
    // Index 0 stays at y = 0. Index 3 gives 190 + 160 * 3 - 250 = 420, so the container moves to
    // -420.
    const float height = FirstLevelHeight + LevelSpacing * static_cast<float>(nextPlayableLevelIdx) - FocusHeight;
    containerTr->setAnchoredPosition({0.0f, nextPlayableLevelIdx == 0 ? 0.0f : -height});
    _app->fadingMask->cutIn(CutInTime, {this, &EventChallengeScene::_checkPopUpDialogs}, true);
}

void EventChallengeScene::showLevels() {
    for (int index = 0; const Ref<ChallengeLevelButton>& button : _challengeLevelButtons) {
        button->levelIndex = index;
        // Buttons past the last level are hidden and get no data, because the level list has no
        // entry for them to read.
        button->object().setActive(index <= lastLevel());
        if (index <= lastLevel())
            button->SetLevelData(*_app->gameSave, *_challengeLevelList[index]);
        ++index;
    }
}

void EventChallengeScene::_checkPopUpDialogs() {
    if (!Preferences::has(Constants::ACTIVITY_INFO_KEY))
        _app->ShowActivityInfo();
}

/// A level that has ended leaves the cash buttons showing, and here they would cover the bonus track.
void EventChallengeScene::hideHomeBars() {
    for (const Ref<Object>& bar :
         {_app->topBarGroup, _app->topBarBlockerObj, _app->bottomBarObj, _app->getCashButton, _app->redPackageButton})
        bar->setActive(false);
}

void EventChallengeScene::showTopBars(bool shown) {
    topBar->setActive(shown);
    topGroup->setActive(shown);
}

// May run again during a visit, as after a refill, so the old hearts are removed before new ones
// are made. With `life` 3 and 2 lives left, two hearts are full and one is empty. With `life` 8
// there is one heart, full while any life is left, and the label carries the count.
void EventChallengeScene::SetEventChallengeSceneUI() {
    const int lives = _app->gameSave->evHP;
    removeRows(*_challengeHPRoot);
    const bool counted = _activityConfig->life > HeartsWithRoom;
    for (int heart = 0; heart < (counted ? 1 : _activityConfig->life); ++heart)
        hpTemplete.instantiate(*_challengeHPRoot).require<ChallengeHP>().SetHP(heart < lives);
    livesCountLabel->object().setActive(counted);
    livesCountLabel->text = formatText(Constants::AmountTemplate, lives);
    retryCostLabel->text = std::to_string(_activityConfig->retryCost);
    playOnCoins->text = std::to_string(refillPrice());
    leaderboardNormal->setActive(_app->isLogin);
    leaderboardGrey->setActive(!_app->isLogin);

    const int now = KDUtility::nowSeconds();
    // The order of the cases decides: a closed event wins over a finished circle, and that over
    // missing lives. No lives on the first level still shows Play, since OnClickPlayButton refills
    // there without a price.
    if (_activityConfig->rewardOpenAt(now) && !_activityConfig->playOpenAt(now))
        showControls(Controls::Closed);
    else if (circleIsComplete())
        showControls(Controls::Finished);
    else
        showControls(lives <= 0 && currentLevel() > 0 ? Controls::Refill : Controls::Play);
}

void EventChallengeScene::showControls(Controls controls) {
    normalPlayButton->setActive(controls == Controls::Play);
    spendPlayButton->setActive(controls == Controls::Refill);
    greyPlayButton->setActive(controls == Controls::Closed);
    playButtonTouchRegion->setActive(controls == Controls::Play || controls == Controls::Refill);
    retryButton->setActive(controls == Controls::Finished);
    normalRestarButton->setActive(controls == Controls::Refill);
    greyRestartButton->setActive(controls != Controls::Refill);
}

void EventChallengeScene::leaveFor(int sceneIdx) {
    // Only the first call gets through, as the flag is never lowered here. A second tap during the
    // change therefore cannot ask for another scene.
    if (std::exchange(_leaving, true))
        return;
    _app->fadingMask->fadeOut(0.0f, {}, false); // The next scene uncovers the screen when it is ready.
    _app->reloadControlScene(sceneIdx);
}

void EventChallengeScene::OnClcikLeaderboardButton() {
    leaderboardUI->OnSetHpShown = {this, &EventChallengeScene::SetChallengeHpVisible};
    leaderboardUI->Show();
}

void EventChallengeScene::OnClickInfoButton() {
    _app->ShowActivityInfo();
}

void EventChallengeScene::OnClickBonusButton() {
    _app->purchaseBonusPopup->Show();
}

void EventChallengeScene::OnClickBackToHome() {
    leaveFor(SceneIndex::Map);
}

} // namespace Tarvend::Quellmoor
