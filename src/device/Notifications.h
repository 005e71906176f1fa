#pragma once

#include <string>

namespace device {

/// The stored preferences in which the desktop form keeps whether notifications are allowed (a number, 1 when they
/// are), and the action of the last one clicked (a text).
inline constexpr const char* NotificationsAllowedKey = "device.notificationsAllowed";
inline constexpr const char* NotificationClickedKey = "device.notificationClicked";

/// The phone's local notifications.
class Notifications {
public:
    struct Notice {
        std::string title;
        std::string content;
        std::string triggerTime; ///< Milliseconds since the local epoch.
        std::string repeatFlag;
        std::string repeatDays;
        std::string id;
        std::string action;
        std::string extra;
    };

    virtual ~Notifications() = default;

    /// Whether the system allows this app's notifications.
    virtual bool isNotificationEnable() const = 0;
    /// Asks the system for that.
    virtual void registNotification() = 0;

    virtual void showNotification(const Notice& notice) = 0;
    virtual void cancelNofification(const std::string& id) = 0;

    /// The action of the notice that the player last opened.
    virtual std::string lastClickNotificationActionId() const = 0;
    virtual void setLClickNotificationActionId(const std::string& action) = 0;
};

/// On the desktop, notices go to the journal. Permission is given when asked for, unless the setting
/// "notifications.refuse" is on.
Notifications& notifications();

} // namespace device
