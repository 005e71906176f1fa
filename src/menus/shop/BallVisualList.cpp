/*
 * Keeps the ball cards and their trial timers in line with the save. Events for a started trial,
 * an expired trial and a new ball, as well as a regular tick, all end in RefreshBallItems, where
 * the cards read the save again. The cards hold mere copies, so a change to the save needs a
 * refresh after it.
 */
#include "menus/shop/BallVisualList.h"

#include "core/App.h"
#include "menus/shop/BallSkins.h"
#include "menus/shop/ShopBallItemButton.h"

namespace Tarvend::Quellmoor::inline UI {

void BallVisualList::onStart() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    app.events->addHandler(startTrialCommand.eventId, this, &BallVisualList::_cmdStartTrial);
    app.events->addHandler(trialExpiredEvent.eventId, this, &BallVisualList::_onTrialExpired);
    app.events->addHandler(app.getBallEvent.eventId, this, &BallVisualList::_onGetBall);
    RefreshBallItems();
}

void BallVisualList::RefreshBallItems() {
    for (const auto& card : buttons) {
        card->host = this;
        card->readStatus();
    }
    UpdateChallengeBall();
}

void BallVisualList::UpdateChallengeBall() {
    // Cards are looked up by skin number, so the list needs at least 11 entries; at() throws
    // otherwise.
    for (const int skin : {BallSkins::History, BallSkins::Skull})
        buttons.at(skin)->UpdateChallengeStatus();
}

void BallVisualList::updateStatus(int equippedIdx) {
    // The whole list is refreshed, because the card of the skin taken off must lose its marker
    // too.
    QuellmoorGame::Instance->gameSave->ballVisualIdx = equippedIdx;
    RefreshBallItems();
}

void BallVisualList::onUpdate() {
    // The first card is the default skin's, which UpdateChallengeBall never hides, so it can stand
    // for the whole list.
    if (!buttons.front()->live()) {
        _ticks = updateTimerInterval; // The timers are right from the frame in which the cards show.
        return;
    }
    _ticks += Time::unscaledDelta();
    if (_ticks >= updateTimerInterval) {
        _ticks -= updateTimerInterval;
        updateTrialTimers();
    }
}

void BallVisualList::updateTrialTimers() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    // Expiry is checked before the cards read their flags, so the loop below sees current trials.
    app.checkExpiredBallVisuals();
    RefreshBallItems();
    for (const auto& card : buttons) {
        if (!card->inTrial)
            continue;
        const std::int64_t began = app.gameSave->ballVisualTrialTimestamps[card->targetItem->idx];
        // A trial begun 3600 seconds ago has 86400 - 3600 = 82800 seconds left.
        const float left = DateTimeHelper::SecondsPerDay - float(DateTimeHelper::elapsedSeconds(Clock::now(), began));
        DateTimeHelper::updateTimerLabel(left, *card->timerLabel, "");
    }
}

void BallVisualList::_cmdStartTrial() {
    RefreshBallItems();
    _ticks = updateTimerInterval;
}

void BallVisualList::_onTrialExpired(const Message& msg) {
    const int skin = msg.data.iv;
    // The number becomes an index into the save's flags below, so it must be in range.
    if (skin < 0 || skin >= std::ssize(buttons))
        return;
    QuellmoorGame& app = *QuellmoorGame::Instance;
    // A skin bought during its trial is owned by now and stays on.
    if (app.gameSave->ballVisualIdx == skin && !BallSkins::isOwned(*app.gameSave, skin))
        app.gameSave->ballVisualIdx = BallSkins::Default;
    app.saveGame();
    RefreshBallItems();
}

} // namespace Tarvend::Quellmoor::inline UI
