/*
 * Converts between tick counts and calendar dates, and tells the current local time. Calendar
 * fields go through the day count of std::chrono, which starts at 1970 while ticks start at year
 * 1, and the operators all end in one saturating step. A simulated time, once set, replaces the
 * system's in now() and stands still between calls of advance; the UTC offset and the local epoch
 * go on coming from the system.
 */
#include "engine/io/Clock.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

namespace engine {
namespace {

namespace chrono = std::chrono;
using Ticks = chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

// 1969 years of 365 days make 718,685, and their 477 leap days bring it to 719,162.
constexpr int DaysBefore1970 = 719'162;
constexpr DateTime UtcEpoch{TimeSpan::ofDays(DaysBefore1970).ticks};

std::optional<DateTime> simulatedNow;

// Callers add or subtract in 128 bits, where two 64-bit values cannot overflow, and the result is
// clamped here: the largest span plus one tick stays the largest span.
std::int64_t saturated(__int128 ticks) {
    using Limits = std::numeric_limits<std::int64_t>;
    return static_cast<std::int64_t>(std::clamp<__int128>(ticks, Limits::min(), Limits::max()));
}

chrono::sys_days dayOf(DateTime time) {
    return chrono::sys_days(chrono::days(TimeSpan{time.ticks}.days() - DaysBefore1970));
}

TimeSpan offsetAt(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return TimeSpan::ofSeconds(local.tm_gmtoff);
}

} // namespace

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return {saturated(__int128{a.ticks} + b.ticks)};
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return {saturated(__int128{a.ticks} - b.ticks)};
}

DateTime operator+(DateTime time, TimeSpan span) {
    return {(TimeSpan{time.ticks} + span).ticks};
}

DateTime operator-(DateTime time, TimeSpan span) {
    return {(TimeSpan{time.ticks} - span).ticks};
}

TimeSpan operator-(DateTime a, DateTime b) {
    return TimeSpan{a.ticks} - TimeSpan{b.ticks};
}

DateTime DateTime::of(int year, int month, int day, int hour, int minute, int second) {
    // Months are added to January and days to the first of the month, so neither has to be in
    // range: month 13 of 2023 is January 2024, and 30 February 2023 is 2 March.
    const chrono::sys_days firstOfMonth = (chrono::year(year) / 1 + chrono::months(month - 1)) / 1;
    return UtcEpoch + TimeSpan::ofDays(firstOfMonth.time_since_epoch().count() + day - 1) + TimeSpan::ofHours(hour) +
           TimeSpan::ofMinutes(minute) + TimeSpan::ofSeconds(second);
}

int DateTime::daysInMonth(int year, int month) {
    // For December this asks for month 13, the next January.
    return (of(year, month + 1, 1) - of(year, month, 1)).days();
}

int DateTime::year() const {
    return static_cast<int>(chrono::year_month_day(dayOf(*this)).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(dayOf(*this)).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(dayOf(*this)).day()));
}

int DateTime::dayOfWeek() const {
    return static_cast<int>(chrono::weekday(dayOf(*this)).c_encoding());
}

std::string DateTime::format(std::string_view pattern) const {
    const auto millisecond = static_cast<int>(ticks % TimeSpan::TicksPerSecond * 1000 / TimeSpan::TicksPerSecond);
    // The hh formula maps hour 0 to 12, 12 to 12 and 13 to 1.
    const std::pair<std::string_view, int> fields[] = {
        {"yyyy", year()}, {"MM", month()},  {"dd", day()},       {"HH", hour()}, {"hh", (hour() + 11) % 12 + 1},
        {"mm", minute()}, {"ss", second()}, {"fff", millisecond}};
    std::string text(pattern);
    // Only the first occurrence of each token is replaced, padded with zeros to the token's
    // length: July under MM gives 07. The numbers put in hold no letters, so a later token cannot
    // match inside them.
    for (const auto& [token, value] : fields)
        if (const std::size_t at = text.find(token); at != text.npos)
            text.replace(at, token.size(), fmt::format("{:0{}}", value, token.size()));
    return text;
}

DateTime Clock::now() {
    if (simulatedNow)
        return *simulatedNow;
    const auto sinceEpoch = chrono::duration_cast<Ticks>(chrono::system_clock::now().time_since_epoch());
    return UtcEpoch + TimeSpan{sinceEpoch.count()} + utcOffset();
}

DateTime Clock::localEpoch() {
    // Worked out on the first call and kept for the rest of the process, so a later change of zone
    // does not move it.
    static const DateTime epoch = UtcEpoch + offsetAt(0);
    return epoch;
}

TimeSpan Clock::utcOffset() {
    return offsetAt(std::time(nullptr));
}

void Clock::simulate(DateTime start) {
    simulatedNow = start;
}

void Clock::useSystem() {
    simulatedNow.reset();
}

bool Clock::isSimulated() {
    return simulatedNow.has_value();
}

void Clock::advance(TimeSpan span) {
    if (simulatedNow)
        simulatedNow = *simulatedNow + span;
}

} // namespace engine
