#pragma once

#include "engine/io/Clock.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline Services {

/// A notice's action: what is reported when the player opens it.
enum class Noti_Type {
    Noti_Level30 = 1,
    Noti_Monday, ///< Every daily reminder, whatever its weekday.
    Noti_Tuesday,
    Noti_Wednesday,
    Noti_Thursday,
    Noti_Saturday,
    Noti_Sunday,
    Noti_Leave3,
    Noti_Leave5,
    Noti_Leave7,
    Noti_Gift,
    Noti_EventLeft3,
    Noti_EventLeft1,
    Noti_Stamina,
};

/// Builds the schedule of reminders. It keeps its object across scene loads.
class KDLocalNotificationManager : public Component {
public:
    static inline Ref<KDLocalNotificationManager> ms_Instance;

    int leave_hour = 18;
    int leave_min = 47;
    int daily_hour = 11;
    int daily_min = 47;
    // The golden-aim reminders: below this level, and one of them so many hours on when it is day.
    int limitLevel = 30;
    int limitMaxHour = 20;
    int limitMinHour = 6;
    int intervalLevel30 = 2;

    /// Both do nothing unless the system and the player allow notifications.
    void SendNotifications();
    void ClearAllLocalNotifications();
    /// Reports the notice through which the player came back, if there is one.
    void HandleAction();

private:
    void onCreate() override;

    void SendNotification_Leaving();
    void SendNotification_DailyReward();
    void SendNightmareChallengeNotification();
    void SendStaminaNotification();
    void SendNotification_GiftExpire();
    void SendNotification_LevelDown30();
    void AddPushExpireGiftNot(DateTime noticeDate);
    DateTime GetLeavingGameNotificationTime(DateTime time) const;
};

/// Has the reminders scheduled when the player leaves the game, and withdrawn when the player is back. It lives and
/// ends with the hub, so that the save can still be read when the game quits.
class NotificationLifecycle : public Component {
private:
    void onStart() override;
    void onAppPause(bool paused) override;
    void onDestroy() override { onAppPause(true); }
};

/// Remembers the last launches, to find the hour at which the player likes to play.
namespace QMNotiOptimization {

inline constexpr const char* notiKey = "QMNotiOptimization_Key";
inline constexpr std::size_t MaxTimeCount = 10;

void AppendTime();
int GetNotiHour();

} // namespace QMNotiOptimization

} // namespace Tarvend::Quellmoor::inline Services
