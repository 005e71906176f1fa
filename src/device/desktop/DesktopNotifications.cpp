/*
 * Takes the notification calls on the desktop by writing them to the journal; nothing is scheduled
 * or shown here. Permission and the last clicked action live in Preferences, so registration
 * writes the value that the permission query reads later. A setting can refuse permission, which
 * lets both outcomes be played through.
 */
#include "device/Journal.h"
#include "device/Notifications.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"

namespace device {

using namespace engine;

namespace {

class DesktopNotifications final : public Notifications {
public:
    // The setting is read again at each call, so a refusal wins even over a 1 stored by an earlier
    // registration.
    bool isNotificationEnable() const override { return !refused() && Preferences::getInt(AllowedKey) == 1; }

    void registNotification() override {
        Journal::record(Service, "registNotification");
        // The bool is stored as 1 or 0, so registering under a refusal also overwrites an earlier
        // grant.
        Preferences::setInt(AllowedKey, !refused());
    }

    void showNotification(const Notice& notice) override {
        Journal::record(Service, "showNotification",
                        {{"title", notice.title},
                         {"content", notice.content},
                         {"triggerTime", notice.triggerTime},
                         {"repeatFlag", notice.repeatFlag},
                         {"repeatDays", notice.repeatDays},
                         {"id", notice.id},
                         {"action", notice.action},
                         {"extra", notice.extra}});
    }

    void cancelNofification(const std::string& id) override {
        Journal::record(Service, "cancelNofification", {{"id", id}});
    }

    std::string lastClickNotificationActionId() const override { return Preferences::getString(ClickedKey); }

    void setLClickNotificationActionId(const std::string& action) override {
        Journal::record(Service, "setLClickNotificationActionId", {{"action", action}});
        Preferences::setString(ClickedKey, action);
    }

private:
    static constexpr const char* Service = "notifications";
    static constexpr const char* AllowedKey = NotificationsAllowedKey;
    static constexpr const char* ClickedKey = NotificationClickedKey;

    static bool refused() { return Settings::flag("notifications.refuse"); }
};

} // namespace

Notifications& notifications() {
    static RunLocal<DesktopNotifications> instance;
    return *instance;
}

} // namespace device
