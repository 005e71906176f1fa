/*
 * Keeps a short history of launch times as JSON in the preferences and derives an hour for the
 * daily reminder from it. AppendTime adds the present time and drops the oldest entry once the
 * history is full. GetNotiHour counts the entries by hour and picks the most frequent one within
 * daytime limits.
 */
#include "engine/io/Format.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Preferences.h"
#include "services/notifications/KDLocalNotificationManager.h"

namespace Tarvend::Quellmoor::inline Services::QMNotiOptimization {

namespace {

constexpr std::string_view TimePattern = "yyyy/MM/dd HH:mm:ss";

struct QMUserActive {
    std::vector<std::string> activeDates; ///< The oldest first.

    template <class Visit>
    void fields(Visit&& visit) {
        visit("activeDates", activeDates);
    }
    void places(auto&& place) { place("activeDates", Places::MeanNothing); } // Each says when it was.
};

/// An unreadable history counts as empty.
QMUserActive load() {
    QMUserActive history;
    return readJson(parseJson(Preferences::getString(notiKey)), history) ? history : QMUserActive{};
}

std::optional<int> hourOf(std::string_view date) {
    // The length test comes first so that substr stays in range. "HH" begins at position 11, so a
    // date followed by 14:30:00 gives 14.
    return date.size() == TimePattern.size() ? parseNumber<int>(date.substr(TimePattern.find("HH"), 2)) : std::nullopt;
}

struct QMCommendHour {
    int hour = 0;
    int times = 0;
};

/// In the order of their first launch.
std::vector<QMCommendHour> countHours(const QMUserActive& history) {
    std::vector<QMCommendHour> hours;
    for (const std::string& date : history.activeDates) {
        const auto hour = hourOf(date);
        // An entry without a readable hour is skipped and the rest still count.
        if (!hour)
            continue;
        if (const auto known = std::ranges::find(hours, *hour, &QMCommendHour::hour); known != hours.end())
            ++known->times;
        else
            hours.push_back({*hour, 1});
    }
    return hours;
}

} // namespace

void AppendTime() {
    QMUserActive history = load();
    // Makes room before adding, so a full history of ten stays at ten.
    if (history.activeDates.size() >= MaxTimeCount)
        history.activeDates.erase(history.activeDates.begin());
    history.activeDates.push_back(Clock::now().format(TimePattern));
    const std::string json = toText(toJson(history));
    Preferences::setString(notiKey, json);
    Log::info("[Noti_Optimize] AppendTime json:{}", json);
}

int GetNotiHour() {
    constexpr int Earliest = 9, Latest = 21, Fallback = 11;
    QMCommendHour best;
    for (const QMCommendHour& candidate : countHours(load()))
        if (candidate.times >= best.times)
            best = candidate;
    // An empty history leaves hour 0, which falls outside 9 to 21 and gives 11. So does a
    // favourite hour of 23; the second most frequent is not tried.
    return Earliest <= best.hour && best.hour <= Latest ? best.hour : Fallback;
}

} // namespace Tarvend::Quellmoor::inline Services::QMNotiOptimization
