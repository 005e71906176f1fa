/*
 * Plans the reminders that should reach the player while the game is in the background.
 * NotificationLifecycle drives it: a pause or the end of the hub withdraws the old notices and
 * schedules a new set, and a start or return withdraws them and reports the notice that was
 * opened. Each reminder computes its own local time and goes through ScheduleLocalNotification,
 * which chooses the title, to KDLocalNotification. Times, switches and progress come from the
 * remote configuration and the save, so the set is rebuilt at each pause.
 */
#include "services/notifications/KDLocalNotificationManager.h"

#include "core/App.h"
#include "services/analytics/ReportSensor.h"
#include "services/notifications/KDLocalNotification.h"
#include "services/platform/VXNativeEvent.h"
#include "social/gifts/QMFriendGiftTool.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor::inline Services {

using enum Noti_Type;

namespace {

constexpr TimeSpan OneDay = TimeSpan::ofDays(1);

GameSave& save() {
    return *QuellmoorGame::Instance->gameSave;
}

// The system's permission and the player's choice in the save must both hold.
bool notificationsWanted() {
    return KDLocalNotification::IsNotificationEnabled() && save().enableLocalNotification;
}

// Counts from midnight, so the time of day in the argument is dropped and only its date matters.
DateTime onDayOf(DateTime day, int hour, int minute) {
    return day.startOfDay() + TimeSpan::ofHours(hour) + TimeSpan::ofMinutes(minute);
}

/// A player whose name is known is greeted instead.
std::string TitleFromTime(const std::string& title, DateTime time) {
    const std::string& name = save().facebookName;
    if (trimmed(name).empty())
        return title;
    // Goes by the hour of delivery, not the present one: 5 to 11 is morning, 12 to 17 afternoon,
    // and 18 to 4 evening.
    if (time.hour() < 5 || time.hour() >= 18)
        return localized("Notification_Title_Evening", name);
    return localized(time.hour() < 12 ? "Notification_Title_Morning" : "Notification_Title_Afternoon", name);
}

// The action travels as the enumerator's number in text form, so Noti_Level30 is sent as "1".
// HandleAction compares against that text, and renumbering Noti_Type would break the match.
void ScheduleLocalNotification(Noti_Type action, const std::string& title, const std::string& text, DateTime sendDate) {
    const std::string shownTitle = TitleFromTime(title, sendDate);
    KDLocalNotification::ScheduleNotification(shownTitle, text, sendDate, 0, 0,
                                              std::to_string(static_cast<int>(action)));
    Log::info("[LPN] ScheduleLocalNotification title({}) text({}) sendUtcDate({})", shownTitle, text,
              sendDate.format("yyyy-MM-dd HH:mm:ss"));
}

void remind(Noti_Type action, std::string_view key, DateTime sendDate) {
    ScheduleLocalNotification(action, localized("Notification_Title"), localized(key), sendDate);
}

/// One gift reminder a day, unless the player has not been back since the last one.
bool giftNoticeIsDue(std::int64_t notice) {
    const std::int64_t stored = save().giftExpireTime;
    const std::int64_t now = KDUtility::nowSeconds();
    // A stored time still ahead belongs to a reminder that the last return withdrew, so it has to
    // be scheduled again.
    if (stored == 0 || stored > now)
        return true;
    // From here on the stored reminder's time has come, and the same one is not sent twice.
    if (notice == stored)
        return false;
    if (KDUtility::GetTime(notice).day() != KDUtility::GetTime(stored).day())
        return true;
    // Reached when both reminders carry the same day number. A second one is due only if the
    // recorded activity time is set and lies before the earlier reminder.
    return now > stored && save().app_active_time != 0 && save().app_active_time < stored;
}

} // namespace

void KDLocalNotificationManager::onCreate() {
    ms_Instance = this;
    // Keeps ms_Instance valid after a scene change, as NotificationLifecycle goes on using it.
    object().keepAcrossLoads();
}

void KDLocalNotificationManager::SendNotifications() {
    if (!notificationsWanted())
        return;
    SendNotification_Leaving();
    SendNotification_DailyReward();
    SendNightmareChallengeNotification();
    SendStaminaNotification();
    SendNotification_GiftExpire();
    if (QMRetentionPowerManager::IsTestUser())
        SendNotification_LevelDown30();
}

void KDLocalNotificationManager::ClearAllLocalNotifications() {
    if (notificationsWanted())
        KDLocalNotification::CancelAllNotifications();
}

void KDLocalNotificationManager::HandleAction() {
    Log::info("[Retention] isTestUser:{}", QMRetentionPowerManager::IsTestUser());
    const std::string action = VXNativeEvent::GetNotiAction();
    if (action.empty() || action == "0")
        return;
    // Emptied before reporting, so the next return does not count the same click again.
    VXNativeEvent::SetNotiAction("");
    ReportFirbaseAndSensor::ReportClickNoti(action == "1" ? "qm_noti_level" : "qm_noti_other", action);
}

// All three are counted from the moment of leaving. A player who returns sooner has them withdrawn
// and the count starts over.
void KDLocalNotificationManager::SendNotification_Leaving() {
    const auto after = [this](int days) {
        return GetLeavingGameNotificationTime(Clock::now() + TimeSpan::ofDays(days));
    };
    remind(Noti_Leave3, "Notification_Levea3Days", after(3));
    remind(Noti_Leave5, "Notification_Levea5Days", after(5));
    remind(Noti_Leave7, "Notification_Levea7Days", after(7));
}

DateTime KDLocalNotificationManager::GetLeavingGameNotificationTime(DateTime time) const {
    const DateTime candidate = onDayOf(time, QMRemoteConfig::IntForKey(QMRemoteKey::noti_leave_hour, leave_hour),
                                       QMRemoteConfig::IntForKey(QMRemoteKey::noti_leave_min, leave_min));
    // Moves on a day when the hour has passed, so the wait is never shorter than asked. With the
    // default 18:47, leaving at 20:00 on the 1st puts the three-day reminder at 18:47 on the 5th,
    // because 18:47 on the 4th is less than three days away.
    return time < candidate ? candidate : candidate + OneDay;
}

void KDLocalNotificationManager::SendNotification_DailyReward() {
    constexpr int Reminders = 21;
    constexpr std::array Keys{"Notification_Sunday",    "Notification_Monday",   "Notification_Tuesday",
                              "Notification_Wednesday", "Notification_Thursday", "Notification_Friday",
                              "Notification_Saturday"};

    // A remote value of 1 takes the hour from the launch history; any other value, or none, uses
    // the configured hour. The minute comes from the configuration either way.
    const bool atFavouriteHour = QMRemoteConfig::IntForKey(QMRemoteKey::noti_optimize, -1) == 1;
    const int hour = atFavouriteHour ? QMNotiOptimization::GetNotiHour()
                                     : QMRemoteConfig::IntForKey(QMRemoteKey::noti_daily_hour, daily_hour);
    DateTime time = onDayOf(Clock::now(), hour, QMRemoteConfig::IntForKey(QMRemoteKey::noti_daily_min, daily_min));
    // Today is used only while its time is still ahead and a reward is waiting. Otherwise the
    // series starts tomorrow.
    if (Clock::now() >= time || !save().hasUnClaimedCheckinReward)
        time = time + OneDay;
    // Twenty-one separate notices cover three weeks without a return. Keys starts with Sunday, so
    // day number 0 must mean Sunday.
    for (int sent = 0; sent < Reminders; ++sent, time = time + OneDay)
        remind(Noti_Monday, Keys[time.dayOfWeek()], time);
}

void KDLocalNotificationManager::SendNightmareChallengeNotification() {
    constexpr int Hour = 10;
    const ActivityConfigMKIII* event = QuellmoorGame::Instance->GetActivityConfigMKIII();
    if (!event || !event->playOpenAt(KDUtility::nowSeconds()))
        return;

    const DateTime end = KDUtility::GetTime(event->endTime);
    // Stays in the month of the event's end by stopping at the 1st: for an event ending on the
    // 2nd, before(3) gives 10:00 on the 1st. A result already past is refused by
    // ScheduleNotification.
    const auto before = [end](int days) { // Never in the month before.
        return DateTime::of(end.year(), end.month(), std::max(1, end.day() - days), Hour);
    };
    const int daysLeft = (end - Clock::now()).days();
    if (daysLeft >= 3)
        remind(Noti_EventLeft3, "Notification_ChallengeLeft3", before(3));
    if (daysLeft >= 1)
        remind(Noti_EventLeft1, "Notification_ChallengeLeft1", before(1));
}

void KDLocalNotificationManager::SendStaminaNotification() {
    const HpConfig* stamina = QuellmoorGame::Instance->GetHpConfig();
    // Nothing is planned when stamina is switched off or already full.
    if (!stamina || stamina->isOn != 1 || save().curHp >= stamina->hp)
        return;
    // elap is the number of minutes per point. With 2 of 5 points and elap at 30, stamina is full
    // 90 minutes after hpRT. The 64-bit factor keeps the product from overflowing an int.
    const TimeSpan untilFull = TimeSpan::ofMinutes(std::int64_t{stamina->elap} * (stamina->hp - save().curHp));
    remind(Noti_Stamina, "Notification_StaminaFull", KDUtility::GetTime(save().hpRT) + untilFull);
}

void KDLocalNotificationManager::SendNotification_GiftExpire() {
    if (const std::int64_t notice = QMFriendGiftTool::GetGiftNoticeExpireDate(); notice != 0 && giftNoticeIsDue(notice))
        AddPushExpireGiftNot(QMFriendGiftTool::ConvertToDateTime(notice));
}

void KDLocalNotificationManager::AddPushExpireGiftNot(DateTime noticeDate) {
    ScheduleLocalNotification(Noti_Gift, "", localized("Notification_Gift"), noticeDate);
    // giftNoticeIsDue reads this time at the next pause, so it is saved at once with the game.
    save().giftExpireTime = QMFriendGiftTool::ConvertDateTimeLong(noticeDate);
    Log::info("[QMFriendGiftTool] 9.Add_Notice_Time {}", noticeDate.format("yyyy-MM-dd HH:mm:ss"));
    QuellmoorGame::Instance->saveGame();
}

void KDLocalNotificationManager::SendNotification_LevelDown30() {
    if (save().highestLevel >= limitLevel)
        return;
    const DateTime now = Clock::now();
    const auto inviteAfter = [now](TimeSpan wait) {
        ScheduleLocalNotification(Noti_Level30, "Quelmoor", "Click now to try Golden Aim!", now + wait);
    };
    inviteAfter(OneDay);
    // With the defaults the extra reminder needs a departure from 6:00 to 19:59, and so arrives at
    // 21:59 at the latest.
    if (limitMinHour <= now.hour() && now.hour() < limitMaxHour)
        inviteAfter(TimeSpan::ofHours(intervalLevel30));
}

void NotificationLifecycle::onStart() {
    // The slots must exist before the first clearing, which cancels by their ids. Starting then
    // counts as a return, so notices from the previous run are withdrawn as well.
    KDLocalNotification::RegistNotificationforandroid();
    onAppPause(false);
}

void NotificationLifecycle::onAppPause(bool paused) {
    const auto& manager = KDLocalNotificationManager::ms_Instance;
    // The manager, hub or save may not exist yet at start, or no longer at the end.
    if (!manager || !QuellmoorGame::Instance || !QuellmoorGame::Instance->gameSave)
        return;
    // Comes first in both directions: on leaving, it frees the slots that the new schedule is
    // about to fill.
    manager->ClearAllLocalNotifications();
    if (paused)
        manager->SendNotifications();
    else
        manager->HandleAction();
}

} // namespace Tarvend::Quellmoor::inline Services
