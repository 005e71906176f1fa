/*
 * Picks at most one message for a shot and plays it with a sound that suits its priority.
 * checkAndShow chooses, show notes the priority, and present starts the text, sound and clip. When
 * the clip ends, onCompletion hides the object, may move the pending score and priority into the
 * recorded pair, and calls control back. The pending score is only read and cleared here; its
 * value is set from outside.
 */
#include "ui/hud/ShotCongratsMessage.h"

#include "core/App.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

using MessageDef = ShotCongratsMessage::MessageDef;

constexpr MessageDef OneShotClear{.index = 0, .priority = 7};
constexpr MessageDef NewHighscore{.index = 7, .priority = 8};

/// Of equal priorities, the first one met stays.
void considerMessages(MessageDef& chosen, float value, const std::vector<float>& thresholds,
                      const std::vector<MessageDef>& messages) {
    // The two lists run in parallel, so there must be a message for each threshold. A later entry
    // needs a strictly higher priority to replace the choice.
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (value >= thresholds[i] && messages[i].priority > chosen.priority)
            chosen = messages[i];
}

} // namespace

bool ShotCongratsMessage::checkAndShow(const ShotStats& shotStats, int levelBrickCount, int ballCount,
                                       bool willGameOver, bool noBreakingBefore, std::string_view /*golfMessage*/) {
    // Clearing the whole level with one shot wins outright, before any threshold is looked at.
    if (shotStats.killCount == levelBrickCount && noBreakingBefore) {
        show(OneShotClear);
        if (control)
            control->OneShotBonus = true;
        return true;
    }
    MessageDef chosen;
    considerMessages(chosen, shotStats.bonusScore, bonusScoreThresholds, scoreBasedMessages);
    // The ball count is tested first because it is the divisor: 30 damage with 20 balls gives a
    // ratio of 1.5.
    if (!willGameOver && ballCount > 0)
        considerMessages(chosen, static_cast<float>(shotStats.threateningDamage) / static_cast<float>(ballCount),
                         savingRatioThresholds, savingMessages);
    if (chosen.index < 0)
        return false;
    show(chosen);
    return true;
}

void ShotCongratsMessage::showHighscoreMessage() {
    show(NewHighscore);
}

// Goes straight to present with text of its own, so it uses no entry of the key list and sets no
// priority.
void ShotCongratsMessage::_showBonusScore(int bonusScore) {
    present(localized("UI_SpeedBonus", bonusScore), good);
}

void ShotCongratsMessage::onCompletion() {
    object().setActive(false);
    // The pending pair is recorded only if its priority is at least as high and its score is
    // higher. After priority 4 with 500 points, priority 5 with 400 is not taken. A pending score
    // of -1 is never recorded.
    if (_pendingRecordPriority >= _recordedPriority && _recordedScore < pendingRecordScore) {
        _recordedPriority = std::exchange(_pendingRecordPriority, -1);
        _recordedScore = std::exchange(pendingRecordScore, -1);
    }
    if (control)
        control->onPostCongrats();
}

// Hides a message without calling control, unlike onCompletion.
void ShotCongratsMessage::reset() {
    object().setActive(false);
    pendingRecordScore = _pendingRecordPriority = _recordedPriority = _recordedScore = -1;
}

// Priorities up to 3 play `good`, 4 to 6 `better`, and higher ones `best`, which covers the two
// fixed messages with 7 and 8. at() throws on an index outside the key list, so the high-score
// message needs at least eight keys.
void ShotCongratsMessage::show(MessageDef message) {
    constexpr int HighestGood = 3, HighestBetter = 6;
    _pendingRecordPriority = message.priority;
    present(localized(messageKeysList.at(message.index)), message.priority <= HighestGood     ? good
                                                          : message.priority <= HighestBetter ? better
                                                                                              : best);
}

void ShotCongratsMessage::present(std::string text, ResourceKey sound) {
    object().setActive(true);
    QuellmoorGame::Instance->audioPlayer->playOnce(sound);
    messageLabel->text = std::move(text);
    animCtrl->play("Congrats");
}

} // namespace Tarvend::Quellmoor::inline UI
