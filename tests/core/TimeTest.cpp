/*
 * Pins the exact results of the time, digest and JSON helpers, mostly at the edges where rounding,
 * range or wording changes.
 */
#include "core/DateTimeHelper.h"
#include "core/KDUtility.h"
#include "core/VXJsonUtil.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using Utilities = EngineTest;

TEST_F(Utilities, ElapsedSecondsStayWithinAnInt) {
    const DateTime now = Clock::now();
    EXPECT_EQ(DateTimeHelper::elapsedSeconds(now, 0), INT32_MAX);
    EXPECT_EQ(DateTimeHelper::elapsedSeconds(now, INT64_MAX), INT32_MIN);
    // A tick is 100 nanoseconds, so this lies 1.9999999 seconds ahead: the fraction is dropped
    // toward zero, not rounded down to -2.
    EXPECT_EQ(DateTimeHelper::elapsedSeconds(now, now.ticks + 19'999'999), -1);
}

TEST_F(Utilities, TheWeekendBeginsOnTheWeeksSaturday) {
    // 6 January 2027 is a Wednesday: from 10:00 to the start of Saturday are 62 hours, or 223,200
    // seconds. On Saturday and Sunday that start is past and the result negative; Monday the 11th
    // looks ahead to the 16th.
    for (const auto& [day, expected] : {std::pair{6, 223'200}, {9, -36'000}, {10, -122'400}, {11, 396'000}}) {
        int seconds = 0;
        EXPECT_EQ(DateTimeHelper::nextWeekend(DateTime::of(2027, 1, day, 10), seconds).dayOfWeek(), 6);
        EXPECT_EQ(seconds, expected) << day;
    }
}

TEST_F(Utilities, TimersAndCountdownsAreWorded) {
    EXPECT_EQ(DateTimeHelper::timerText(3725.9f, "d "), "01:02:05");
    EXPECT_EQ(DateTimeHelper::timerText(89'999, "d "), "24:59:59");
    // Days appear from 25 hours on, not 24.
    EXPECT_EQ(DateTimeHelper::timerText(90'000, "d "), "1d 01:00:00");

    const int now = KDUtility::nowSeconds();
    EXPECT_EQ(KDUtility::GetTime(std::to_string(now)), Clock::now());
    EXPECT_EQ(KDUtility::GetCountDownTimerText(now - 1), "0h:0m:0s");
    EXPECT_EQ(KDUtility::GetCountDownTimerText(now + 7509), "2h:5m:9s");
    // From a day on, the seconds are left out.
    EXPECT_EQ(KDUtility::GetCountDownTimerText(now + 27 * 3600), "1d:3h:0m");
}

TEST_F(Utilities, DigestsHaveTheFormsThatTheServerKnows) {
    // The short form is the middle 16 digits of the long one, in capitals.
    EXPECT_EQ(KDUtility::GetMd5HashFromString("abc", 16), "3CD24FB0D6963F7D");
    EXPECT_EQ(KDUtility::GetMd5HashFromString("abc", 32), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(KDUtility::GetHMD5("Jefe", "what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_THROW(KDUtility::GetMD5HashFromFile("missing"), std::runtime_error);
}

TEST_F(Utilities, ListsAndRecordsTakeGeneralForms) {
    const std::string text = R"([{"coin":5,"per":10}])";
    EXPECT_EQ(VXJsonUtil::ToJson(VXJsonUtil::FromJson<SlotConfig>(text)), text);
    EXPECT_TRUE(KDUtility::ObjectToDictionary(RemoteHotfixConfig(), false).contains("cashConfig"));
    EXPECT_FALSE(KDUtility::ObjectToDictionary(RemoteHotfixConfig(), true).contains("cashConfig"));
}

} // namespace
} // namespace Tarvend::Quellmoor
