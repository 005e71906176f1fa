/*
 * Runs the timed challenge event: takes its config from the remote loader, works out from the
 * clock whether play or rewards are open, and shows the result on the button, lock and countdown.
 * updateChallengeWindows dereferences the config unchecked, so both of its callers test for one
 * first.
 */
#include "core/App.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "services/analytics/ReportSensor.h"
#include "social/challenge/ChallengeDialogs.h"

namespace Tarvend::Quellmoor {

void QuellmoorGame::setUpChallenge() {
    _activityConfig = remoteConfigLoader->GetActivityConfigMKIII();
    refreshChallengeButton();
    if (!_activityConfig)
        return;
    if (gameSave->enterEvent(*_activityConfig))
        saveGame();
    selectedActivityLevelIndex = gameSave->evCurLv;
}

void QuellmoorGame::refreshChallengeButton() {
    if (_activityConfig) {
        updateChallengeWindows();
        activityLock->setActive(_activityConfig->lockedFor(gameSave->highestLevel));
    }
    // Reads the two flags that updateChallengeWindows has just refreshed, so it has to come after
    // that call.
    activityButton->setActive((isActivityOn || isActivityRewardOn) && !inScene(ControlScene::LevelType));
}

void QuellmoorGame::updateChallenge() {
    // The remainder keeps the angle within one turn, so it does not grow and lose precision: from
    // -350, a step of 20 gives -370, which is stored as -10.
    rotateVector.z = std::fmod(rotateVector.z - Time::delta() * rotateSpeed, 360.0f);
    activityImage->setLocalRotation(rotateVector);
    if (_activityConfig)
        updateChallengeWindows();
}

void QuellmoorGame::updateChallengeWindows() {
    const ActivityConfigMKIII& event = *_activityConfig;
    const int now = KDUtility::nowSeconds();
    isActivityOn = event.playOpenAt(now);
    isActivityRewardOn = event.rewardOpenAt(now);
    // Counts down to the end of play, then to the end of the rewards. With ends at 100 and 150, a
    // clock of 100 still counts to 100, 101 counts to 150, and 151 hides the button.
    if (const int deadline = now <= event.endTime ? event.endTime : event.rewardEndTime; now <= deadline)
        activityTimerText->text = KDUtility::GetCountDownTimerText(deadline);
    else
        activityButton->setActive(false);
}

void QuellmoorGame::OnClickNightMareButton() {
    if (_activityConfig->lockedFor(gameSave->highestLevel))
        return ShowActivityInfo();
    constexpr int Entered = 1;
    reloadControlScene(SceneIndex::Event);
    ReportSensor::SensorReportNightmareChallenge(Entered, 0, 0, 0);
}

void QuellmoorGame::ShowActivityInfo() {
    const ActivityConfigMKIII& event = *_activityConfig;
    activityInfoDiaolog->Show(localized("UI_ChallengeName_" + event.name),
                              fmt::format("{}\r\n\r\n{}\r\n\r\n{}", localized("UI_ChallengeDesc1"),
                                          localized("UI_ChallengeDesc2", event.lvLimit, event.life),
                                          localized("UI_ChallengeDesc3", event.skill + 1)));
}

} // namespace Tarvend::Quellmoor
