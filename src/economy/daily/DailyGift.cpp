/*
 * Runs a countdown from a start time kept in the save, and colours a strip of days. The timer
 * reads its slot at the start, then takes whole seconds off a local count on each update, and
 * countFrom brings the label and the objects into line with that count. At zero it marks the daily
 * reward as unclaimed in the save's memory, without writing the save.
 */
#include "economy/daily/DailyGift.h"

#include "core/App.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int SecondsPerHour = 3600;

} // namespace

void DailyGiftTimer::onStart() {
    resetStartDate();
    const std::int64_t elapsed = DateTimeHelper::elapsedSeconds(Clock::now(), _startDate);
    // With 24 hours and 3600 seconds elapsed, 82800 remain. A start too long ago gives a negative
    // rest, which countFrom turns into 0.
    countFrom(DateTimeHelper::_capLargeValue(hourCount * SecondsPerHour - elapsed));
}

void DailyGiftTimer::onUpdate() {
    _ticks += Time::unscaledDelta();
    // The fraction stays for later frames: 1.25 takes off one second and keeps 0.25.
    if (const int wholeSeconds = floorToInt(_ticks); wholeSeconds > 0) {
        _ticks -= static_cast<float>(wholeSeconds);
        countFrom(_seconds - wholeSeconds);
    }
    if (_seconds == 0)
        QuellmoorGame::Instance->gameSave->hasUnClaimedCheckinReward = true;
}

void DailyGiftTimer::resetStartDate() {
    _startDate = {QuellmoorGame::Instance->gameSave->timerTicks.at(timerIdx)};
}

void DailyGiftTimer::setDailyTimer() {
    const DateTime now = Clock::now();
    _startDate = DateTimeHelper::getStartOfDay(now);
    QuellmoorGame::Instance->gameSave->timerTicks.at(timerIdx) = _startDate.ticks;
    // Counts to the end of the current day: at 22:00 that is 7200 seconds.
    countFrom(DateTimeHelper::elapsedSeconds(_startDate + TimeSpan::ofDays(1), now));
}

void DailyGiftTimer::startCountdown() {
    countFrom(hourCount * SecondsPerHour);
}

void DailyGiftTimer::countFrom(int seconds) {
    _seconds = std::max(0, seconds);
    updateTimer(static_cast<float>(_seconds));
    showCounting(_seconds > 0);
}

void DailyGiftTimer::updateTimer(float seconds) {
    const TimeSpan left = TimeSpan::ofSeconds(static_cast<std::int64_t>(seconds));
    timerLabel->text = left.days() > 0 ? localized("UI_TimeFormatDay", left.days(), left.hours(), left.minutes())
                                       : localized("UI_TimeFormatHour", left.hours(), left.minutes(), left.seconds());
}

void DailyGiftTimer::showCounting(bool counting) {
    toggleObj->setActive(counting);
    timerLabel->setEnabled(counting);
    if (offObj)
        offObj->setActive(!counting);
    if (giftBtnTouchRegion)
        giftBtnTouchRegion->setEnabled(!counting);
}

void DailyGiftDialog::setupButtons(int day) {
    for (int index = 0; const Ref<Image>& image : buttonImages) {
        // For day 2, images 0 and 1 are claimed, 2 is current and the rest are pending.
        image->sprite = index < day ? claimedSprite : index == day ? currentSprite : pendingSprite;
        ++index;
    }
}

} // namespace Tarvend::Quellmoor
