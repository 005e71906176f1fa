#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {
class OpenCloseDialog;
}

namespace Tarvend::Quellmoor::inline Services {

/// Asks the player to allow notifications.
class LocalNotificationDialog : public Component {
public:
    Ref<OpenCloseDialog> toggle;

    void Show();
    void Hide();
    void EnableLocalNotification();
    /// Puts the question off for five days, and for ten from the second time on.
    void DelayLocalNotification();
};

/// Asks the system for notifications, and saves that the player wants them.
void allowNotifications();

} // namespace Tarvend::Quellmoor::inline Services
