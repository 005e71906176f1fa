/*
 * Sends what happens in a level to the analytics services: its start, the player's actions and
 * purchases, and its end. The methods are const and read levelStats, levelConfig and the save
 * without changing the level. One event often goes to several services, which differ in how they
 * number levels: some take analysisLevel() as it is, others take reportedIndex(). The end reports
 * rely on figures that the level must have settled before the call.
 */
#include "play/ShootBalls.h"

#include "board/SpawnRandomBricks.h"
#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "services/analytics/FacebookAnalyticsDispatcher.h"
#include "services/analytics/GAHelper.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor {
namespace {

// The codes of the analytics events.
constexpr int NoFigure = -1;
// These codes are sent as plain ints, so changing one changes what the reports receive. UseAction
// and SpendAction have the same value but go to different reports.
constexpr int UseAction = 1;
constexpr int SpendAction = 1;
constexpr int NoSource = 0;
constexpr int SpentOnGoldenAim = 1;
constexpr int SpentInLevel = 6;
constexpr int StaminaEmpty = 2;

// Failure is 2, not 0, so a bool cannot be passed in place of this code.
int resultCode(bool succeeded) {
    return succeeded ? 1 : 2;
}

const char* useTypeOf(const ItemType& item) {
    switch (item.idx) {
    case ItemIndex::Quake: return "quake";
    case ItemIndex::AddBalls: return "balls";
    case ItemIndex::AddLasers: return "laser";
    case ItemIndex::Retry: return "retry";
    case ItemIndex::Resurrect: return "resurrection";
    // Items without a case, such as NoSlide and IronBall, are reported together under this name. A
    // new item needs its own case to be told apart.
    default: return "funnel";
    }
}

void reportSink(const ItemType& item, int amount, const std::string& purpose, const std::string& place) {
    GAHelper::sendSinkEvent(item.gaResource, amount, purpose, place);
    QuellmoorGame::Instance->fbAnalytics->sendSinkEvent(item.gaResource, amount, purpose, place);
}

} // namespace

// ---- The start

void ShootBalls::reportFirstLevel() const {
    constexpr const char* Reported = "firstLevel";
    // The preference outlives the session, so the onboarding event is sent once. A changed key
    // would send it again for players who already have the old one.
    if (Preferences::getInt(Reported, 0) != 0)
        return;
    Preferences::setInt(Reported, 1);
    GAHelper::sendDesignEvent("OnBoardEvent:Level");
    _app->fbAnalytics->sendOnBoardingEvent("Level");
}

void ShootBalls::reportLevelStart() const {
    // Read without a check, so the level config must have a theme by now; reportResult needs it
    // too.
    const int theme = levelConfig->theme->index;
    GAHelper::sendLevelStartProgression(reportedIndex(), levelConfig->version, theme, IsFirstAttempt);
    _app->fbAnalytics->sendLevelStartProgression(reportedIndex(), theme, IsFirstAttempt);
    if (!levelConfig->layout)
        return;
    // A layout may hold placements that are not bricks, so they are filtered rather than taken by
    // the list's size.
    const auto bricks = static_cast<int>(std::ranges::count_if(levelConfig->layout->bricks, &BrickPlacement::isBrick));
    GAHelper::sendBrickCountEvent(reportedIndex(), levelConfig->version, bricks);
    _app->fbAnalytics->sendLevelBrickCountEvent(reportedIndex(), bricks);
}

/// For the reporters that take an index and add 1 themselves.
int ShootBalls::reportedIndex() const {
    // Level 12 gives 11, which such a reporter turns back into 12. Passing this to a call that
    // expects analysisLevel() would shift the level by one.
    return analysisLevel() - 1;
}

// ---- What the player does

void ShootBalls::reportAction(LevelAction action, bool succeeded, int cost) const {
    ReportSensor::SensorReportLevelAction(analysisLevel(), levelConfig->version, static_cast<int>(action),
                                          resultCode(succeeded), cost);
}

void ShootBalls::reportGoldenAimPrompt() const {
    GAHelper::sendDesignEvent(formatText("GoldenAim:{0}:Prompt", analysisLevel()));
    _app->fbAnalytics->sendPromptGoldenAimEvent(reportedIndex());
}

// The same price goes into the sink, the action and the spending report, so the three agree. It
// only reports: the caller has already taken the coins.
void ShootBalls::reportGoldenAimBought(int price) const {
    reportSink(*_app->coinType, price, "Trial", "GameScene");
    GAHelper::sendDesignEvent(formatText("GoldenAim:{0}:Try", analysisLevel()));
    _app->fbAnalytics->sendTryGoldenAimEvent(reportedIndex());
    reportAction(LevelAction::GoldenAim, true, price);
    ReportSensor::SensorReportCommence(SpendAction, ItemIndex::Coin, price, analysisLevel(), NoSource,
                                       SpentOnGoldenAim);
}

// A gift is reported as a source of one item, the counterpart of the sink sent when an item is
// used.
void ShootBalls::reportTutorialGift(const ItemType& item) const {
    GAHelper::sendSourceEvent(item.gaResource, 1, "Tutorial", "GameScene");
    _app->fbAnalytics->sendSourceEvent(item.gaResource, 1, "Tutorial", "GameScene");
}

// Called only for items taken from stock, so a free reward does not appear as spending.
void ShootBalls::reportSpend(const ItemType& item) const {
    if (item.idx != ItemIndex::IronBall)
        ReportSensor::SensorReportCommence(SpendAction, item.idx, 1, analysisLevel(), NoSource, SpentInLevel);
}

// A refused use sends no sink, since nothing was consumed, but is still reported as a use with
// result 2. A refused iron ball sends nothing at all.
void ShootBalls::reportUse(const ItemType& item, bool used) const {
    if (used && item.idx == ItemIndex::Resurrect)
        reportSink(item, 1, "Resurrect", "GameOver");
    else if (used)
        reportSink(item, 1, "UseItem", "GameScene");

    if (item.idx != ItemIndex::IronBall)
        ReportSensor::SensorReportLevelUse(analysisLevel(), levelConfig->version, UseAction, resultCode(used),
                                           _app->gameSave->installedDays, useTypeOf(item));
    else if (used)
        ReportSensor::SensorReportLevelUse(analysisLevel(), UseAction, useTypeOf(item));
}

// ---- The end

void ShootBalls::reportMilestone() const {
    ReportFirebase::ReportLevelUP(analysisLevel());
    ReportFirebase::ReportPostScore(analysisLevel(), _totalScore);
    // levelIndex() counts from 0, so index 29 matches. Event and historic levels with the same
    // index do not.
    if (activity() == GameActivityType::Normal && levelIndex() + 1 == 30)
        ReportFirbaseAndSensor::ReportLevel30Event();
}

void ShootBalls::reportHighscore() const {
    GAHelper::sendDesignEvent(formatText("Level_{0}:{1}:Highscore", analysisLevel(), levelConfig->version),
                              static_cast<float>(_totalScore));
    _app->fbAnalytics->sendLevelHighscoreEvent(reportedIndex(), _totalScore);
}

void ShootBalls::reportLevelStats() const {
    GAHelper::sendLevelStats(reportedIndex(), levelConfig->version, levelStats, _app->itemTypes, IsFirstAttempt);
    _app->fbAnalytics->sendLevelStats(reportedIndex(), levelStats, _app->itemTypes);
}

void ShootBalls::reportResult(int stars, const LevelCompletionStat* record) const {
    // The record doubles as the result: null means a loss. The choice below therefore never
    // dereferences null, and sends NoFigure for the three stardust figures instead.
    const bool won = record != nullptr;
    const int theme = levelConfig->theme->index;
    GAHelper::sendProgressionEvent(reportedIndex(), levelConfig->version, theme, won, stars, IsFirstAttempt);
    _app->fbAnalytics->sendLevelProgression(reportedIndex(), theme, won, stars, IsFirstAttempt);

    const auto stardust =
        won ? StardustHelper::getAnalyticsData(*record) : CrystalAnalyticsStruct{NoFigure, NoFigure, NoFigure};
    // The duration needs the endTime set by endAttempt, and the score needs foldTurnScore to have
    // run; called earlier, this would send old values.
    ReportSensor::SensorReportLevelComplete(
        resultCode(won), levelStats.endTime - levelStats.startTime, levelStats.score, stars, stardust.crystal,
        stardust.boosterCrystal, stardust.crystalKey, _turnCount, _installedDays,
        static_cast<int>(CompleteAction::Finish), levelConfig->version, analysisLevel());
}

// Uses the same report as a finished level, but there is no result yet, so the result, time,
// score, stars and stardust figures go out as NoFigure. The turn count and level are real.
void ShootBalls::reportLeaving(CompleteAction action) const {
    ReportSensor::SensorReportLevelComplete(NoFigure, NoFigure, NoFigure, NoFigure, NoFigure, NoFigure, NoFigure,
                                            _turnCount, _installedDays, static_cast<int>(action), levelConfig->version,
                                            analysisLevel());
}

// Reads the spawner's totals at the moment of the call, so it must run before anything resets
// them.
void ShootBalls::reportFail(FailAction action) const {
    ReportSensor::SensorReportLevelFail(analysisLevel(), levelConfig->version, static_cast<int>(action),
                                        spawner->totalHealth, spawner->totalDamage);
}

void ShootBalls::reportRestart() const {
    GAHelper::sendRestartLevelEvent(reportedIndex(), levelConfig->version);
    _app->fbAnalytics->sendRestartLevelEvent(reportedIndex());
}

void ShootBalls::reportOutOfStamina() const {
    ReportSensor::SensorReportHpSystem(StaminaEmpty, analysisLevel(), 0, _app->gameSave->hpRCo);
}

} // namespace Tarvend::Quellmoor
