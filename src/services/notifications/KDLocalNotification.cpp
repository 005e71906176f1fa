/*
 * Passes reminders to the phone under ids from a fixed table of slots.
 * RegistNotificationforandroid must fill the table first, since scheduling finds no free slot in
 * an empty one. ScheduleNotification then checks the text and time, and handOver claims a slot and
 * gives the notice to the device. CancelAllNotifications frees every slot for the next schedule.
 */
#include "services/notifications/KDLocalNotification.h"

#include "core/KDUtility.h"
#include "device/Notifications.h"

namespace Tarvend::Quellmoor::inline Services::KDLocalNotification {

namespace {

// The ids run from 20001 to 20100 and are the same in each run, which lets a new run cancel
// notices that an earlier one left with the phone.
constexpr int SlotCount = 100;
constexpr int FirstSlotId = 20001;

RunLocal<std::vector<NotificationInfo>> m_AndroidNotificationList;
RunLocal<int> m_ScheduledNotificationCount;

// Claims the slot before calling the device. If the device throws, the error is logged and the
// slot stays taken until the next CancelAllNotifications.
void handOver(device::Notifications::Notice notice) {
    NotificationInfo* slot = GetNextUnusedInfo();
    if (!slot)
        return Log::warning("[LPN] LocalNotification error: no free slot.");
    *slot = {slot->ID, notice.title, notice.content, true};
    notice.id = slot->ID;
    try {
        device::notifications().showNotification(notice);
    } catch (const std::exception& exception) {
        Log::error("[Retention] 发送android通知异常:{}", exception.what());
    }
}

} // namespace

bool IsNotificationEnabled() {
    return device::notifications().isNotificationEnable();
}

void RegistNotification() {
    if (!IsNotificationEnabled())
        device::notifications().registNotification();
}

void RegistNotificationforandroid() {
    // The loop runs on the table's size, so a second call adds nothing.
    for (auto& slots = *m_AndroidNotificationList; slots.size() < SlotCount;)
        slots.push_back({.ID = std::to_string(FirstSlotId + slots.size())});
}

void ScheduleNotification(const std::string& title, const std::string& content, DateTime triggerAtLocal, int repeatable,
                          int repeatInterval, const std::string& action) {
    constexpr const char* Pattern = "yyyy/MM/dd-HH:mm:ss";
    if (content.empty())
        return Log::warning("[LPN] LocalNotification error: content is null or empty.");
    // A time equal to the present still passes; only an earlier one is refused.
    if (const DateTime now = Clock::now(); now > triggerAtLocal)
        return Log::warning("[LPN] LocalNotification error: send Date({}) expired, now is ({})",
                            triggerAtLocal.format(Pattern), now.format(Pattern));

    ++*m_ScheduledNotificationCount;
    // Both operands are local times, so no zone offset enters the difference. A trigger 90 seconds
    // after the local epoch becomes "90000".
    const std::int64_t millis = (triggerAtLocal - Clock::localEpoch()).wholeSeconds() * 1000;
    handOver({.title = title,
              .content = content,
              .triggerTime = std::to_string(millis),
              .repeatFlag = std::to_string(repeatable),
              .repeatDays = std::to_string(repeatInterval),
              .action = action});
    Log::info("[LPN]: trigger Android notification,{},{},{},{},{}", title, content, millis, repeatable, repeatInterval);
}

void CancelAllNotifications() {
    *m_ScheduledNotificationCount = 0;
    // Unused slots are cancelled too: after a restart a slot can be marked free although the phone
    // still holds its notice.
    for (NotificationInfo& slot : *m_AndroidNotificationList) {
        slot.isused = false;
        device::notifications().cancelNofification(slot.ID);
    }
}

// Gives the first free slot without claiming it, so the caller must set isused or the next call
// returns the same one. The pointer leads into the table's own storage.
NotificationInfo* GetNextUnusedInfo() {
    const auto slot = std::ranges::find(*m_AndroidNotificationList, false, &NotificationInfo::isused);
    return slot == m_AndroidNotificationList->end() ? nullptr : &*slot;
}

} // namespace Tarvend::Quellmoor::inline Services::KDLocalNotification
