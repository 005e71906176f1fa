/*
 * Turns events of the menus into calls to the analytics helpers, so that callers need not know
 * which helper wants which names and numbers. It keeps no state of its own, but several reports
 * read the game instance, which must exist by then. Some events go to one helper and others to two
 * or three.
 */
#include "menus/MenuReports.h"

#include "core/App.h"
#include "services/analytics/FacebookAnalyticsDispatcher.h"
#include "services/analytics/GAHelper.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

// The numbers by which the events' catalogue knows what happened.
constexpr int Succeeded = 1;
constexpr int Failed = 2;
// Equal numbers do not clash, because `EnteredHome`, `TappedLevel` and `Spent` each go to a
// different report.
constexpr int EnteredHome = 1;
constexpr int TappedLevel = 1;
constexpr int Spent = 1;
constexpr int OpenedForum = 2;
constexpr int LookedAtShop = 3;
constexpr int TriedGoldenAim = 4;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

} // namespace

void MenuReports::homeEntered() {
    ReportSensor::SensorReportHomePlay(EnteredHome);
}

void MenuReports::onboardingStage(const std::string& stage) {
    GAHelper::sendDesignEvent("OnBoardEvent:" + stage);
    app().fbAnalytics->sendOnBoardingEvent(stage);
}

void MenuReports::levelTapped(int level) {
    ReportSensor::SensorReportHomeMap(TappedLevel, level);
}

// Reports the spending to two helpers and the trial to all three. `level` counts from 1, but the
// event of `fbAnalytics` takes an index: level 5 is sent as "GoldenAim:5:Try" and as 4.
void MenuReports::goldenAimBought(int level, int levelVersion, int price) {
    coinSink(price, "Trial", "GameScene");
    app().fbAnalytics->sendSinkEvent(app().coinType->gaResource, price, "Trial", "GameScene");
    GAHelper::sendDesignEvent(fmt::format("GoldenAim:{}:Try", level));
    app().fbAnalytics->sendTryGoldenAimEvent(level - 1);
    ReportSensor::SensorReportLevelAction(level, levelVersion, TriedGoldenAim, Succeeded, price);
}

// No coins changed hands, so there is no sink event, just the failed action with the price asked.
void MenuReports::goldenAimRefused(int level, int levelVersion, int price) {
    ReportSensor::SensorReportLevelAction(level, levelVersion, TriedGoldenAim, Failed, price);
}

// Goes to `GAHelper` alone; the `ReportSensor` side of the star gate is sent by
// `starGateExplained`.
void MenuReports::starGateMet(int levelIdx) {
    GAHelper::sendStarGateEvent(levelIdx, false, "Map");
}

void MenuReports::starGateExplained(int levelIdx, const std::string& progress) {
    ReportSensor::SensorReportStarGateEvent(levelIdx, false, progress);
}

// The source is sent as its number, so renumbering `CostSource` would change the meaning of the
// reports.
void MenuReports::coinsSpent(int price, CostSource source) {
    ReportSensor::SensorReportCommence(Spent, ItemIndex::Coin, price, app().GetPlayingLevelIndex(), 0,
                                       static_cast<int>(source));
}

// Reaches `GAHelper` only; `goldenAimBought` sends the matching event to `fbAnalytics` itself.
void MenuReports::coinSink(int amount, const std::string& itemType, const std::string& itemId) {
    GAHelper::sendSinkEvent(app().coinType->gaResource, amount, itemType, itemId);
}

void MenuReports::shopOpenedInLevel() {
    // Both helpers get an index from 0, so level 12 is sent as 11.
    const int levelIdx = app().GetPlayingLevelForAnalysis() - 1;
    GAHelper::sendOpenInGameShopEvent(levelIdx);
    app().fbAnalytics->sendOpenInGameShopEvent(levelIdx);
}

void MenuReports::shopExpanded() {
    // Just the action, the days since installation and the success mark carry data here; the other
    // arguments are blank or zero.
    ReportSensor::SensorReportHomeShop(LookedAtShop, "", 0, "", "", 0, app().gameSave->installedDays, Succeeded, "");
}

void MenuReports::ball(const ItemType& skin, BallAction action, int cost) {
    // `BallAction` is sent as its number too, so its values must stay as they are.
    ReportSensor::SensorReportHomeBallsBuy(skin.gaResource, static_cast<int>(action), cost);
}

void MenuReports::forumOpened() {
    GAHelper::sendDesignEvent("Community:Discord:Goto");
    ReportSensor::SensorReportHomeCommunity(OpenedForum);
}

void MenuReports::sharedFromSettings() {
    ReportSensor::SensorReportShare(SharePage::ShareFromSettings);
}

void MenuReports::ratingAnswered(const std::string& answer, int timesPutOff) {
    // The answer "Later" after two delays gives "RatingDialog:Later:2".
    GAHelper::sendDesignEvent(fmt::format("RatingDialog:{}:{}", answer, timesPutOff));
}

} // namespace Tarvend::Quellmoor::inline UI
