/*
 * Sends events through the analytics hub, its adapters and the helper senders, and checks the
 * exact text that arrives in the device journal. The hub is initialised by the fixture and passes
 * each event on to the platforms it is meant for, whose adapters write it in their own form. Other
 * tests reach adapters by name, or use senders that fill in the fields a scene leaves out. The
 * last test expects the opposite, that nothing reaches the journal.
 */
#include "core/ItemType.h"
#include "play/LevelStats.h"
#include "services/analytics/Adapters.h"
#include "services/analytics/AnalyticsSenders.h"
#include "services/analytics/BWTracker.h"
#include "services/analytics/FacebookAnalyticsDispatcher.h"
#include "services/analytics/GAHelper.h"
#include "services/analytics/ReportSensor.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;
using namespace KDAnalysisSDK;
using enum KDSpecialMethod;

class AnalyticsTest : public EngineTest {
protected:
    AnalyticsTest() { KDAnalysisHub::initalized(); }
};

TEST_F(AnalyticsTest, PropertiesKeepTheirOrderAndTheirExactValues) {
    ReportSensor::ReportEventSensor(
        "e",
        {{"z", 12.3f}, {"ticks", std::int64_t{639'000'000'000'000'001}}, {"a", "\"砖\""}, {"on", true}, {"none", {}}});
    ReportSensor::ReportEventSensor(" ", {});
    ReportFirbaseAndSensor::ReportLevel30Event();
    // Three calls leave two entries, and empty properties are written as {} and not as null.
    EXPECT_THAT(journalled("KDReportEventWithProperties", "properties"),
                ElementsAre(R"({"z":12.3,"ticks":639000000000000001,"a":"\"砖\"","on":true,"none":null})", "{}"));
}

TEST_F(AnalyticsTest, ASecondHubLeavesTheFirstInPlace) {
    const KDAnalysisHub* first = KDAnalysisHub::ShareInstance();
    KDAnalysisHub::initalized();
    // The frame that passes here lets the second hub's effects show before the objects are
    // counted.
    step();
    EXPECT_EQ(KDAnalysisHub::ShareInstance(), first);
    EXPECT_THAT(findVisible("KDAnalysis"), SizeIs(1));
    EXPECT_THAT(journalled("KDInitialize", "configuration"), ElementsAre(StartsWith(R"({"serverUR":)")));
}

TEST_F(AnalyticsTest, OnlyAChangedBalanceIsSent) {
    // The first 0 is no change from the start and the second 120 repeats the one before, so two of
    // the four balances are sent. The special event below has no properties and adds nothing.
    for (const int balance : {0, 120, 120, 250})
        ReportSensor::SensorReportTotalGoldAmount(balance);
    KDAnalysisHub::ReportSpecialEvent(KDSentorSDK, kKDSentor_SetGoldCount, Properties{});
    EXPECT_THAT(reported("goldCount"), ElementsAre("120", "250"));
}

TEST_F(AnalyticsTest, EachAdapterReachesItsOwnService) {
    KDAnalysisHub::ReportEvent("early", {{"value", "2.5"}});
    KDAnalysisHub::ReportSpecialEvent(KDTolvexSDK, kKDSentor_Tolvex_EventPublicProperties, Properties{});
    KDAnalysisHub::ReportEvent(KDTolvexSDK | KDFireBaseSDK, "late", {});

    // The early event is recorded for the first platform and the late one, whose targets are
    // joined as flags, for KDTolvexSDK. The Firebase flag leaves no entry of this kind.
    EXPECT_THAT(journalled("KDReportEventWithProperties", "platform"), ElementsAre("KDSentorSDK", "KDTolvexSDK"));
    // The text "2.5" becomes a number for a design event, while trackRichEvent below keeps it as
    // text.
    EXPECT_EQ(toText(journalled("NewDesignEvent").at(0)), R"({"name":"early","value":2.5})");
    EXPECT_THAT(journalled("trackRichEvent", "values"), ElementsAre(R"({"value":"2.5"})"));

    KDAnalysisHub::ReportSpecialEvent(KDGameAnalyticsSDK, KDReportResource,
                                      Properties{{"amount", "7"}, {"itemId", "x"}});
    // Fields that were not given are filled in, the flow type with 0 and the two texts as empty,
    // and the amount "7" is converted to 7.0.
    EXPECT_EQ(toText(journalled("NewResourceEvent").at(0)),
              R"({"flowType":0,"currency":"","amount":7.0,"itemType":"","itemId":"x"})");
    KDPlatformSDKAdapter::KDAppsFlyerAdapter().InitAF();
    EXPECT_THAT(journalled("start", "key"), ElementsAre("***"));
}

TEST_F(AnalyticsTest, ADesignEventNeedsANumber) {
    // Empty properties, a text that is no number and a boolean all fail to give a value, so the
    // event is dropped for this platform.
    for (const Properties& unusable : {Properties{}, Properties{{"a", "many"}}, Properties{{"a", true}}})
        KDAnalysisHub::ReportEvent(KDGameAnalyticsSDK, "e", unusable);
    EXPECT_THAT(journalled("NewDesignEvent"), IsEmpty());
}

TEST_F(AnalyticsTest, AdaptersAndOperationsAreFoundByName) {
    const auto adapter =
        KDAnalysisHub::KDReflectionCreateInstance("KDAnalysisSDK.KDPlatformSDKAdapter.KDSensorsAdapter");
    // The adapter has not been initialised yet, so this event is lost and n = 2 is the first to
    // arrive.
    KDAnalysisHub::KDReflectionInstanceInvoke(adapter.get(), "ReportEventMethod", "e", Properties{{"n", 1}});
    KDAnalysisHub::KDReflectionInstanceInvoke(adapter.get(), "Initialized");
    KDAnalysisHub::KDReflectionInstanceInvoke(adapter.get(), "ReportEventMethod", "e", Properties{{"n", 2}});
    EXPECT_THAT(reported("e"), ElementsAre(R"({"n":2})"));

    // The adapter is found by its full dotted name, not by the short one. These lookups and calls
    // answer with a false result and do not throw.
    EXPECT_FALSE(KDAnalysisHub::KDReflectionCreateInstance("KDSensorsAdapter"));
    EXPECT_FALSE(KDAnalysisHub::KDReflectionStaticInvoke("Nobody", "Initialize", {}));
    EXPECT_FALSE(KDAnalysisHub::KDReflectionStaticInvoke("GameAnalytics", "NewDesignEvent", {"e"}));
}

TEST_F(AnalyticsTest, AFirstWinNamesItsLevelByNumber) {
    // Index 6 becomes level 7, padded to Level_0007 for the progression and written as Level_7 in
    // the design events. A first attempt adds three events to the usual two.
    GAHelper::sendProgressionEvent(6, 2, 0, true, 3, true);
    EXPECT_EQ(toText(journalled("NewProgressionEvent").at(0)), R"({"status":2,"name":"Level_0007","score":3})");
    EXPECT_THAT(journalled("NewDesignEvent", "name"),
                ElementsAre("Level_7:2:Levelstar", "Level_7:2:Star_3", "Level_7:2:FirstAttempt:Complete",
                            "Level_7:2:FirstAttempt:Star", "Level_7:2:FirstAttempt:Star_3"));
}

TEST_F(AnalyticsTest, TestGroupsAreReportedByTheirIds) {
    using namespace ReportFirbaseAndSensor;
    ReportTest(); // No test is running.
    reportDeathTest(6);
    reportSpeedTest(45);
    reportAdjustTest(true);
    reportShopTest(1);
    reportNotiDaillyTest(20);
    // The five calls with a group map in order: 6 gives 2, 45 gives 7, true gives 9, 1 gives 11
    // and 20 gives 14. ReportTest adds no entry.
    EXPECT_THAT(reported("qm_test_count"), ElementsAre(R"({"action":2})", R"({"action":7})", R"({"action":9})",
                                                       R"({"action":11})", R"({"action":14})"));
}

TEST_F(AnalyticsTest, AScenesSendersFillInTheRestOfTheirEvents) {
    SendCheckInInfoAnalytics().send();
    SendMapClickAnalytics().send(3);
    SendOpenInGameShopViewAnalytics().send(2);
    SendDiscordEvent().send();
    // The caller passes no gold, so the sender puts -1 in its place. Below, the level falls back
    // to 0 and the reason to an empty text.
    EXPECT_THAT(reported("qm_dailly"), ElementsAre(StartsWith(R"({"action":4,"gold":-1,)")));
    EXPECT_THAT(reported("qm_map"), ElementsAre(R"({"action":3,"level":0})"));
    EXPECT_THAT(reported("qm_shop2_new"), ElementsAre(HasSubstr(R"("reason":"","types":2,)")));
    EXPECT_THAT(reported("qm_community"), ElementsAre(R"({"action":2})"));
}

TEST_F(AnalyticsTest, TheFacadesSendNothing) {
    // Comparing the size of the journal catches an entry of any kind, not just those a test would
    // think to look up.
    const auto journalSize = std::filesystem::file_size(device::Journal::path());
    ItemType quake;
    quake.idx = ItemIndex::Quake;
    quake.gaResource = "Quake";
    FacebookAnalyticsDispatcher dispatcher;
    dispatcher.sendSinkEvent("Coin", 50, "Shop", "Quake");
    dispatcher.sendLevelStats(0, {.powerupSpendCounts = {0, 4}}, {&quake});
    dispatcher.endEvent();
    BWTracker::Instance().EventV3("e", {});

    // The count is filed under the item's gaResource, and the sink event has left nothing in the
    // data.
    EXPECT_THAT(jsonOf(dispatcher.eventData), AllOf(EndsWith(R"("Quake":4})"), Not(HasSubstr("Shop"))));
    EXPECT_EQ(&BWTracker::Instance(), &BWTracker::Instance());
    EXPECT_EQ(std::filesystem::file_size(device::Journal::path()), journalSize);
}

} // namespace
} // namespace Tarvend::Quellmoor
