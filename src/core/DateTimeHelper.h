#pragma once

#include "engine/io/Clock.h"
#include "helpers/Engine.h"

/// Elapsed time, days and timer texts.
namespace Tarvend::DateTimeHelper {

inline constexpr int SecondsPerDay = 86'400;

/// Whole seconds, cut toward zero and kept within the range of an `int`.
int elapsedSeconds(DateTime now, DateTime start);
int elapsedSeconds(DateTime now, std::int64_t startTicks);
int _capLargeValue(std::int64_t value);
/// Whether 24 hours or more lie between those ticks and now.
bool dayHasPassed(std::int64_t startTicks);

DateTime getStartOfDay(DateTime now);
/// The start of the week's Saturday, which on a Sunday is the day before.
DateTime nextWeekend(DateTime from);
DateTime nextWeekend(DateTime from, int& secondsToWeekend);

/// "01:02:05"; from 25 hours on, led by the days and `dayString`.
std::string timerText(float seconds, std::string_view dayString);
void updateTimerLabel(float seconds, Label& label, std::string_view dayString);

} // namespace Tarvend::DateTimeHelper
