/*
 * Handles the player's answer to the consent dialog: agreement is stored and reported, refusal
 * quits the game. Its links open the addresses kept in the settings.
 */
#include "services/platform/GRDPDialog.h"

#include "core/App.h"
#include "device/Phone.h"
#include "engine/io/Settings.h"
#include "menus/map/LevelSelectionScene.h"
#include "services/analytics/ReportSensor.h"
#include "services/notifications/LocalNotificationDialog.h"
#include "social/network/QMRemoteConfig.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline Services {

namespace {

void openLink(const char* setting) {
    Log::info("onOpenUrl");
    device::phone().openAddress(Settings::text(setting));
}

} // namespace

bool GRDPDialog::hasAgreed() {
    return Preferences::getInt(ConsentKey) == 1;
}

void GRDPDialog::onClickAgree() {
    constexpr int Agreed = 1;
    Log::info("onClickAgree");
    toggle->closeImmediately();
    Preferences::setInt(ConsentKey, 1);
    ReportFirbaseAndSensor::ReportGDPR(Agreed);

    // For other players agreeing ends here. Test users go straight into level 0 if the map is the
    // current scene, and are asked for notifications in any scene.
    if (!QMRetentionPowerManager::IsTestUser())
        return;
    if (auto* map = QuellmoorGame::Instance->controlScene.as<LevelSelectionScene>())
        map->onSelectedLevel(0);
    allowNotifications();
}

void GRDPDialog::onClickDisAgree() {
    Log::info("onClickDisAgree");
    toggle->closeImmediately();
    // The refusal is not stored, so it leaves hasAgreed() as it was.
    Engine::quit();
}

void GRDPDialog::onOpenPrivacy() {
    openLink("links.privacy");
}

void GRDPDialog::onOpenTerms() {
    openLink("links.terms");
}

} // namespace Tarvend::Quellmoor::inline Services
