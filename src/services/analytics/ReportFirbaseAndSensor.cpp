/*
 * Works out the player's group in the running remote tests and sends it, along with a few events
 * of its own. ReportTest walks a table of tests, and each report function in it maps a configured
 * value to a QMRemoteTest group that reportGroup passes on. The events go straight to
 * ReportEventSensor.
 */
#include "engine/io/Format.h"
#include "engine/io/Preferences.h"
#include "helpers/Engine.h"
#include "services/analytics/ReportSensor.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor::inline Services::ReportFirbaseAndSensor {

using enum QMRemoteTest;
using ReportSensor::ReportEventSensor;

namespace {

// The enumerator's number is what gets reported, so QMRemote_Death6 goes out as 2. An enumerator
// inserted before others would change the meaning of the numbers after it.
void reportGroup(QMRemoteTest group) {
    ReportFirebase::ReportTestId(group);
    ReportSensor::ReportTestCount(static_cast<int>(group));
}

/// The catalogue writes yes as 1 and no as 2.
int code(bool yes) {
    return yes ? 1 : 2;
}

} // namespace

void ReportTest() {
    struct Test {
        const char* key;
        std::optional<int> number;
        void (*report)(int value);
    };
    constexpr Test Tests[]{
        {QMRemoteKey::level_death_count, 1, reportDeathTest},
        {QMRemoteKey::level_initial_speed, 2, reportSpeedTest},
        {QMRemoteKey::level_adjust_level, 3, [](int) { reportAdjustTest(true); }},
        {QMRemoteKey::shop_starter, 5, reportShopTest},
        {QMRemoteKey::noti_daily_hour, {}, reportNotiDaillyTest},
    };

    Log::info("[QMRemoteConfig] ReportTest start");
    // The table's order matters, as each numbered test overwrites the stored number: with the
    // death and shop tests both running, 5 remains. The notification test has no number and leaves
    // it alone.
    for (const Test& test : Tests) {
        if (!IsInTest(test.key))
            continue;
        if (test.number)
            Preferences::setInt(QMRemoteKey::remote_ABTest, *test.number);
        test.report(QMRemoteConfig::IntForKey(test.key, -1));
    }
}

bool IsInTest(const std::string& key) {
    // The text "-1" is both the fallback and the mark of no test, so a key configured as -1 counts
    // as not running.
    return QMRemoteConfig::StringForKey(key, "-1") != "-1";
}

void reportDeathTest(int value) {
    reportGroup(value == 4 ? QMRemote_Death4 : value == 6 ? QMRemote_Death6 : QMRemote_DeathNone);
}

void reportSpeedTest(int value) {
    switch (value) {
    case 35: return reportGroup(QMRemote_Speed35);
    case 40: return reportGroup(QMRemote_Speed40);
    case 45: return reportGroup(QMRemote_Speed45);
    case 50: return reportGroup(QMRemote_Speed50);
    default: return reportGroup(QMRemote_Speed30);
    }
}

void reportAdjustTest(bool adjusted) {
    reportGroup(adjusted ? QMRemote_Adjust : QMRemote_AdjustNone);
}

void reportShopTest(int value) {
    reportGroup(value == 1 ? QMRemote_Shop : QMRemote_ShopNone);
}

// An hour other than 20 counts as the 11 o'clock group.
void reportNotiDaillyTest(int hour) {
    reportGroup(hour == 20 ? QMRemote_NotiDailly20 : QMRemote_NotiDailly11);
}

void ReportFBGift(int action, bool result, bool isNPC) {
    ReportEventSensor("qm_fb_gift", {{"action", action}, {"result", code(result)}, {"source", code(isNPC)}});
}

void ReportLevel30Event() {
    ReportEventSensor("qm_level_30", {});
}

void ReportChurnEvent(bool churn) {
    ReportEventSensor("qm_churn_user", {{"churn", code(churn)}});
}

void ReportClickNoti(const std::string& eventName, const std::string& action) {
    // An action that does not parse as an integer is sent as 0.
    ReportEventSensor(eventName, {{"action", parseNumber<int>(action).value_or(0)}});
}

void ReportGDPR(int action) {
    ReportEventSensor("qm_gdpr", {{"action", action}});
}

} // namespace Tarvend::Quellmoor::inline Services::ReportFirbaseAndSensor
