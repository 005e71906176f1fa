#include "core/DateTimeHelper.h"

#include <limits>

namespace Tarvend::DateTimeHelper {

int elapsedSeconds(DateTime now, DateTime start) {
    return _capLargeValue((now - start).wholeSeconds());
}

int elapsedSeconds(DateTime now, std::int64_t startTicks) {
    return elapsedSeconds(now, DateTime{startTicks});
}

int _capLargeValue(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

bool dayHasPassed(std::int64_t startTicks) {
    return elapsedSeconds(Clock::now(), startTicks) >= SecondsPerDay;
}

DateTime getStartOfDay(DateTime now) {
    return now.startOfDay();
}

DateTime nextWeekend(DateTime from) {
    constexpr int Sunday = 0;
    constexpr int Saturday = 6;
    const int weekday = from.dayOfWeek();
    return from.startOfDay() + TimeSpan::ofDays(weekday == Sunday ? -1 : Saturday - weekday);
}

DateTime nextWeekend(DateTime from, int& secondsToWeekend) {
    const DateTime weekend = nextWeekend(from);
    secondsToWeekend = elapsedSeconds(weekend, from);
    return weekend;
}

std::string timerText(float seconds, std::string_view dayString) {
    constexpr int HoursShownWithoutDays = 24;
    const TimeSpan span = TimeSpan::ofSeconds(static_cast<std::int64_t>(std::max(seconds, 0.0f)));
    if (span.wholeHours() <= HoursShownWithoutDays)
        return fmt::format("{:02}:{:02}:{:02}", span.wholeHours(), span.minutes(), span.seconds());
    return fmt::format("{}{}{:02}:{:02}:{:02}", span.days(), dayString, span.hours(), span.minutes(), span.seconds());
}

void updateTimerLabel(float seconds, Label& label, std::string_view dayString) {
    label.text = timerText(seconds, dayString);
}

} // namespace Tarvend::DateTimeHelper
