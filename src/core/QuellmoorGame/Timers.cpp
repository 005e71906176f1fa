/*
 * Drives the hub's work for each frame, along with its slower periodic and daily tasks. onUpdate
 * runs the periodic checks when they are due, then the challenge, stamina, bonus game and timed
 * events, and last the keys. The free bonus play and the ball trials both compare a time stamp in
 * the save with the present through dayHasPassed. Using the free play or starting a trial writes a
 * new stamp, which starts the wait again.
 */
#include "core/App.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "device/Phone.h"
#include "menus/BonusGameDialog.h"
#include "menus/KDMessageBox.h"
#include "menus/MarqueeView.h"
#include "services/debug/DebugTools.h"
#include "social/network/QMNetwork.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float SecondsBetweenChecks = 300.0f;
constexpr int MarqueeLines = 3;

} // namespace

void QuellmoorGame::onUpdate() {
    // While this dialog is open nothing below runs. The timed events do not count these frames
    // either, as they add up frame time.
    if (GrdpDialog && GrdpDialog->active())
        return;
    if (Time::real() - checkPointTimeStamp >= SecondsBetweenChecks)
        runPeriodicChecks();
    tellOfFailingSaves();
    updateChallenge();
    updateStamina();
    updateBonusFreePlay();
    advanceTimedEvents();
    if (Input::backPressed())
        OnAndroidBackButtonClicked();
    if (Input::keyPressed('T'))
        handleDebugGesture();
}

/// Once, until a save can be written again. The notice waits for any other message to be answered, so as to take the
/// place of none.
void QuellmoorGame::tellOfFailingSaves() {
    if (!LocalSaveGame::savingFails()) {
        _toldOfFailingSaves = false;
        return;
    }
    if (_toldOfFailingSaves || !MessageBox || MessageBox->object().active())
        return;
    _toldOfFailingSaves = true;
    MessageBox->ShowNotice("UI_Title_SaveFails", "UI_SaveFails");
}

void QuellmoorGame::runPeriodicChecks() {
    // Counts from now rather than from when the check was due, so a gap of 700 seconds leads to
    // one check, not two.
    checkPointTimeStamp = Time::real();
    if (DateTimeHelper::dayHasPassed(gameSave->refreshRewardAdCountTimeStamp))
        refillAdAllowances();
    if (!inScene(ControlScene::LevelType))
        GenerateMarqueeMessages();
}

void QuellmoorGame::handleDebugGesture() {
    if (KDDebugHelper::IsDebug()) {
        debugModeDialog->Open();
        return Log::info("[Debug Mode]  Instance.debugModeDialog.Open()");
    }
    device::phone().copyToClipboard(QMNetwork::app().did);
    Log::info("[Debug Mode]  QMNetwork.app().did: {}", QMNetwork::app().did);
}

void QuellmoorGame::GenerateMarqueeMessages() {
    if (!_cashConfig || _cashConfig->exchange.empty())
        return;
    // Each line draws an amount at random from the configured exchange list, so an amount can come
    // up twice. The list must not be empty, which is why that case returns above.
    for (int line = 0; line < MarqueeLines; ++line)
        marqueeView->AddMessage(fmt::format("恭喜玩家**提现获得{}元", rng().pick(_cashConfig->exchange).cash));
}

void QuellmoorGame::setUpBonusGame() {
    _bonusGameConfig = remoteConfigLoader->GetBonusGameConfig();
    const bool offered = _bonusGameConfig && _bonusGameConfig->isOn != 0;
    bonusGameButton->object().setActive(offered);
    if (!offered)
        return;
    // The flag is not saved here, and need not be: the old stamp stays in place and grants the
    // free play again at the next start.
    if (DateTimeHelper::dayHasPassed(gameSave->timerTicks[GameSave::BonusFreePlayTimer]))
        gameSave->bonusFreePlay = true;
    bonusGameButton->RefreshFreeMark(gameSave->bonusFreePlay);
}

void QuellmoorGame::updateBonusFreePlay() {
    if (!_bonusGameConfig || _bonusGameConfig->isOn != 1 ||
        !DateTimeHelper::dayHasPassed(gameSave->timerTicks[GameSave::BonusFreePlayTimer]))
        return;
    // Repeats on every update until ResetBonusTimer writes a new stamp. As this is a flag and not
    // a count, days left unused do not add up to more free plays.
    gameSave->bonusFreePlay = true;
    bonusGameButton->RefreshFreeMark(true);
}

void QuellmoorGame::ResetBonusTimer() {
    // The stamp and the flag change together. With the flag alone, the next updateBonusFreePlay
    // would hand the free play straight back.
    gameSave->timerTicks[GameSave::BonusFreePlayTimer] = Clock::now().ticks;
    gameSave->bonusFreePlay = false;
    saveGame();
    bonusGameButton->RefreshFreeMark(false);
}

void QuellmoorGame::OnClickBonusGameButton() {
    bonusPopup->Show(gameSave->bonusFreePlay);
}

void QuellmoorGame::_cmdStartBallTrial(const Message& cmd) {
    const int skin = cmd.data.iv;
    // The index comes from the message and is used on three arrays below, so one outside them is
    // ignored.
    if (skin < 0 || skin >= GameSave::BALL_VISUAL_COUNT)
        return;
    gameSave->ballVisualIdx = skin;
    gameSave->ballVisualTrialFlags[skin] = true;
    // Starting a trial of the same ball again restarts its day. It adds to the trial count only
    // when the message's bv is set.
    gameSave->ballVisualTrialTimestamps[skin] = Clock::now().ticks;
    if (cmd.data.bv)
        addToCount(gameSave->ballVisualTrialCounts[skin], 1);
    saveGame();
}

void QuellmoorGame::checkExpiredBallVisuals() {
    for (int skin = 0; skin < GameSave::BALL_VISUAL_COUNT; ++skin) {
        bool& onTrial = gameSave->ballVisualTrialFlags[skin];
        if (onTrial && DateTimeHelper::dayHasPassed(gameSave->ballVisualTrialTimestamps[skin])) {
            // Cleared before the event goes out, so each trial is announced as expired once.
            // onTrial refers to the save itself, but nothing is written to storage here.
            onTrial = false;
            quickEvent({GameEvents::BallTrialExpired}, {}, {.iv = skin});
        }
    }
}

} // namespace Tarvend::Quellmoor
