/*
 * Carries the player's answer to the notification question into the save. Accepting asks the
 * system and records the wish; postponing stores when to ask again.
 */
#include "services/notifications/LocalNotificationDialog.h"

#include "core/App.h"
#include "services/notifications/KDLocalNotification.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline Services {

void LocalNotificationDialog::Show() {
    toggle->openImmediately();
}

void LocalNotificationDialog::Hide() {
    toggle->closeImmediately();
}

void LocalNotificationDialog::EnableLocalNotification() {
    allowNotifications();
    Hide();
}

void LocalNotificationDialog::DelayLocalNotification() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    std::int64_t& askAgainAt = app.gameSave->showLocalNotificationTimeStamp;
    // The old value is read before it is replaced: 0 means never postponed and gives 5 days,
    // anything else gives 10.
    askAgainAt = KDUtility::ConvertDateTimeToInt(Clock::now() + TimeSpan::ofDays(askAgainAt == 0 ? 5 : 10));
    app.saveGame();
    Hide();
}

void allowNotifications() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    KDLocalNotification::RegistNotification();
    // Recorded whatever the system answers, since scheduling checks its permission separately.
    app.gameSave->enableLocalNotification = true;
    app.saveGame();
}

} // namespace Tarvend::Quellmoor::inline Services
