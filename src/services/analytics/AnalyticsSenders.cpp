/*
 * Turns calls wired to buttons and dialogs into single reports, filling in the fixed arguments so
 * that a caller passes at most one number.
 */
#include "services/analytics/AnalyticsSenders.h"

#include "core/App.h"
#include "menus/MenuReports.h"
#include "play/ShootBalls.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor::inline Services {

void SendCheckInInfoAnalytics::send() {
    constexpr int InfoViewed = 4;
    ReportSensor::SensorReportHomeDaily(InfoViewed, -1, -1, -1, -1, -1, -1, -1, -1);
}

void SendGameOverContinueAdAnalytics::send() {
    // The cast gives null when the current scene is not a `ShootBalls` level, and then nothing is
    // reported.
    if (auto* level = QuellmoorGame::Instance->controlScene.as<ShootBalls>())
        level->sendGameOverContinueAdAnalytics();
}

void SendMapClickAnalytics::send(int action) {
    ReportSensor::SensorReportHomeMap(action, 0);
}

void SendOpenInGameShopViewAnalytics::send(int type) {
    constexpr int ShopOpened = 3;
    ReportSensor::SensorReportLevelShop2(ShopOpened, 1, "", 0, "", "", type, "");
}

void SendRatingDialogAnalytics::send(int action) {
    ReportSensor::SensorReportRatingPopup(action, 1);
}

void SendDiscordEvent::send() {
    MenuReports::forumOpened();
}

} // namespace Tarvend::Quellmoor::inline Services
