#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

/// A length of time in ticks of 100 ns. Whole units and components are cut toward zero.
struct TimeSpan {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    std::int64_t ticks = 0;

    static constexpr TimeSpan ofSeconds(std::int64_t seconds) { return {seconds * TicksPerSecond}; }
    static constexpr TimeSpan ofMinutes(std::int64_t minutes) { return ofSeconds(minutes * 60); }
    static constexpr TimeSpan ofHours(std::int64_t hours) { return ofMinutes(hours * 60); }
    static constexpr TimeSpan ofDays(std::int64_t days) { return ofHours(days * 24); }

    constexpr std::int64_t wholeSeconds() const { return ticks / TicksPerSecond; }
    constexpr std::int64_t wholeMinutes() const { return wholeSeconds() / 60; }
    constexpr std::int64_t wholeHours() const { return wholeMinutes() / 60; }

    constexpr int days() const { return static_cast<int>(wholeHours() / 24); }
    constexpr int hours() const { return static_cast<int>(wholeHours() % 24); }
    constexpr int minutes() const { return static_cast<int>(wholeMinutes() % 60); }
    constexpr int seconds() const { return static_cast<int>(wholeSeconds() % 60); }

    auto operator<=>(const TimeSpan&) const = default;
};

// Sums stop at the ends of the range instead of overflowing, since ticks also come from files.
TimeSpan operator+(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a, TimeSpan b);

/// A local date and time, in ticks from the start of year 1.
struct DateTime {
    std::int64_t ticks = 0;

    /// A day or month beyond its end rolls over into the next.
    static DateTime of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static int daysInMonth(int year, int month);

    int year() const;
    int month() const;
    int day() const;
    /// Sunday is 0.
    int dayOfWeek() const;
    int hour() const { return timeOfDay().hours(); }
    int minute() const { return timeOfDay().minutes(); }
    int second() const { return timeOfDay().seconds(); }
    TimeSpan timeOfDay() const { return {ticks % TimeSpan::ofDays(1).ticks}; }
    DateTime startOfDay() const { return {ticks - timeOfDay().ticks}; }

    /// Replaces yyyy, MM, dd, HH, hh, mm, ss and fff in the pattern.
    std::string format(std::string_view pattern) const;

    auto operator<=>(const DateTime&) const = default;
};

DateTime operator+(DateTime time, TimeSpan span);
DateTime operator-(DateTime time, TimeSpan span);
TimeSpan operator-(DateTime a, DateTime b);

/// The calendar: the system's, or a simulated one that moves only when told to. It outlasts a run.
namespace Clock {

DateTime now();
/// 1970-01-01 00:00 UTC as a local time, by the zone's rule for that date.
DateTime localEpoch();
/// Local time minus UTC, now.
TimeSpan utcOffset();

void simulate(DateTime start);
void useSystem();
bool isSimulated();
/// Moves a simulated calendar.
void advance(TimeSpan span);

} // namespace Clock

} // namespace engine
