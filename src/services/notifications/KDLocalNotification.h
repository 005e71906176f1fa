#pragma once

#include "engine/io/Clock.h"

#include <string>

/// The bridge to the phone's notifications, with the table of the slots that they are known by.
namespace Tarvend::Quellmoor::inline Services::KDLocalNotification {

struct NotificationInfo {
    std::string ID;
    std::string Title;
    std::string Content;
    bool isused = false;
};

/// Whether the system allows them. The player's own choice is in the save.
bool IsNotificationEnabled();
/// Asks the system, unless it allows them already.
void RegistNotification();
/// Fills the slot table, once.
void RegistNotificationforandroid();

/// Refuses an empty text and a time that has passed.
void ScheduleNotification(const std::string& title, const std::string& content, engine::DateTime triggerAtLocal,
                          int repeatable, int repeatInterval, const std::string& action);
void CancelAllNotifications();
/// Null when there is none.
NotificationInfo* GetNextUnusedInfo();

} // namespace Tarvend::Quellmoor::inline Services::KDLocalNotification
