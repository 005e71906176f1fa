/*
 * Decides from the start times in the save which timed events are running, and ends them when
 * their time is up. _setupTimedEvents builds the list once during start-up and moves past starts
 * on where needed. After that advanceTimedEvents adds up frame time instead of reading the clock
 * again. The entries point to their definitions, which must therefore outlive the list.
 */
#include "core/App.h"

namespace Tarvend::Quellmoor {

namespace {

/// How the event stands by the start that the save holds.
RuntimeTimedEvent fromStart(const TimedEventDef& def, const GameSave& save) {
    // Negative before the start. The end is exclusive: with a duration of 100, the event runs from
    // second 0 to second 99.
    const int elapsed = DateTimeHelper::elapsedSeconds(Clock::now(), save.timerTicks.at(def.timerIdx));
    return {.running = elapsed >= 0 && elapsed < def.duration,
            .timerIdx = def.timerIdx,
            .elapsedSeconds = elapsed,
            .totalSeconds = def.duration,
            .metadata = &def,
            .timer = static_cast<double>(elapsed)};
}

void resumeAt(RuntimeTimedEvent& event, int elapsedSeconds) {
    // Only a negative value stops the event here. One at or past the total is left for the next
    // advanceTimedEvents to end.
    event.running = elapsedSeconds >= 0;
    event.timer = event.elapsedSeconds = elapsedSeconds;
}

/// Moves a repeating event's start on by so many intervals. Any other event is over for good.
void moveOn(const TimedEventDef& def, GameSave& save, int intervals) {
    std::int64_t& start = save.timerTicks.at(def.timerIdx);
    // Multiplied in 64 bits, as a long interval times many periods can exceed an int, and then
    // capped to fit one.
    const int seconds = DateTimeHelper::_capLargeValue(std::int64_t{def.interval} * intervals);
    start = def.repeating ? (DateTime{start} + TimeSpan::ofSeconds(seconds)).ticks : 0;
}

RuntimeTimedEvent newBuyerEvent(const TimedEventDef& def, GameSave& save) {
    RuntimeTimedEvent event = fromStart(def, save);
    // The tests for 0 also protect the division and the remainder below.
    if (!def.repeating || def.duration <= 0 || def.interval <= 0 || event.elapsedSeconds < def.duration)
        return event;
    if (const int sinceEnd = event.elapsedSeconds - def.duration; sinceEnd >= def.interval) {
        moveOn(def, save, event.elapsedSeconds / def.interval);
        resumeAt(event, sinceEnd % def.duration);
    }
    return event;
}

/// From its first start on, it follows the calendar.
RuntimeTimedEvent weekendEvent(const TimedEventDef& def, const GameSave& save) {
    RuntimeTimedEvent event = fromStart(def, save);
    // The saved start only decides whether the event has begun at all. After that the time is
    // measured from the weekend's start, and is negative, so not running, while that weekend lies
    // ahead.
    if (const DateTime now = Clock::now(); event.elapsedSeconds >= 0)
        resumeAt(event, DateTimeHelper::elapsedSeconds(now, DateTimeHelper::nextWeekend(now)));
    return event;
}

/// An offer that is over gets its next start, but stays over until the hub starts again.
RuntimeTimedEvent themeOffer(const TimedEventDef& def, GameSave& save) {
    const RuntimeTimedEvent event = fromStart(def, save);
    if (event.elapsedSeconds >= def.duration)
        moveOn(def, save, def.duration > 0 ? event.elapsedSeconds / def.duration : 0);
    return event;
}

} // namespace

void QuellmoorGame::_setupTimedEvents() {
    // A copy, so that the save is written only if building the list has moved a start.
    const auto startsBefore = gameSave->timerTicks;
    // The new player's event must stay first, because getRuntimeTimedEvent falls back to entry 0
    // when no timerIdx matches.
    timedEvents = {fromStart(*newPlayerEventDef, *gameSave), newBuyerEvent(*newBuyerEventDef, *gameSave),
                   weekendEvent(*weekendEventDef, *gameSave)};
    for (const TimedEventDef* offer : themeOfferDefList)
        timedEvents.push_back(themeOffer(*offer, *gameSave));
    if (gameSave->timerTicks != startsBefore)
        saveGame();
}

void QuellmoorGame::advanceTimedEvents() {
    for (RuntimeTimedEvent& event : timedEvents)
        if (event.running && (event.timer += Time::unscaledDelta()) >= event.totalSeconds)
            endSpecificTimedEvent(event);
}

RuntimeTimedEvent& QuellmoorGame::getRuntimeTimedEvent(const TimedEventDef& def) {
    const auto found = std::ranges::find(timedEvents, def.timerIdx, &RuntimeTimedEvent::timerIdx);
    return found != timedEvents.end() ? *found : timedEvents.at(0);
}

bool QuellmoorGame::isTimedEventRunning(const TimedEventDef& def) const {
    const auto found = std::ranges::find(timedEvents, def.idx, [](const auto& event) { return event.metadata->idx; });
    return found != timedEvents.end() && found->running;
}

void QuellmoorGame::endTimedEvent(const TimedEventDef& def) {
    for (RuntimeTimedEvent& event : timedEvents)
        if (event.metadata->idx == def.idx)
            endSpecificTimedEvent(event);
}

void QuellmoorGame::endSpecificTimedEvent(RuntimeTimedEvent& targetEvent) {
    targetEvent.running = false;
    // Moves a repeating event's start on by one interval at each call, even if the event was not
    // running, so end it once per period. It stays stopped until the list is built again.
    moveOn(*targetEvent.metadata, *gameSave, 1);
    saveGame();
}

} // namespace Tarvend::Quellmoor
