/*
 * Checks which reminders the game schedules when it is paused or quit, at what times, and when it
 * must hold them back. The reminder tests change the save or the clock, pause the game and read
 * the scheduled notices back from the journal, so they see everything scheduled since the start.
 * The tests on the bare engine cover the scheduler's limits and the choice of the hour from past
 * launches.
 */
#include "core/App.h"
#include "device/Notifications.h"
#include "engine/io/Files.h"
#include "services/notifications/KDLocalNotification.h"
#include "services/notifications/KDLocalNotificationManager.h"
#include "services/notifications/LocalNotificationDialog.h"
#include "social/gifts/QMFriendGiftTool.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;
using enum Noti_Type;

/// When the notices of one kind are due.
std::vector<std::string> scheduled(Noti_Type kind) {
    std::vector<std::string> times;
    // The kind is stored as its number in text form and the time as milliseconds in text form,
    // hence the comparison by to_string and the division by 1000.
    for (const Json& notice : journalled("showNotification"))
        if (notice["action"] == std::to_string(static_cast<int>(kind)))
            times.push_back(
                KDUtility::GetTime(std::stoll(notice["triggerTime"].get<std::string>()) / 1000).format("MM-dd HH:mm"));
    return times;
}

class ReminderTest : public GameTest {
protected:
    ReminderTest() {
        startOnMap();
        allowNotifications();
    }

    static GameSave& save() { return *QuellmoorGame::Instance->gameSave; }
};

TEST_F(ReminderTest, LeavingSchedulesTheComeBackAndDailyReminders) {
    save().hasUnClaimedCheckinReward = true;
    save().facebookName = "Ann";
    setPaused(true);

    EXPECT_THAT(scheduled(Noti_Leave3), ElementsAre("01-09 18:47"));
    EXPECT_THAT(scheduled(Noti_Leave7), ElementsAre("01-13 18:47"));
    ASSERT_THAT(scheduled(Noti_Monday), SizeIs(21));
    EXPECT_EQ(scheduled(Noti_Monday).front(), "01-06 11:47");
    EXPECT_THAT(scheduled(Noti_Stamina), IsEmpty());
    EXPECT_THAT(scheduled(Noti_Level30), IsEmpty());

    // Three come-back notices are scheduled first, so index 3 is the first daily one. Numbers
    // start at 20001, which makes its id 20004.
    const Json firstDaily = journalled("showNotification").at(3);
    EXPECT_EQ(firstDaily["id"], "20004");
    EXPECT_EQ(firstDaily["title"], localized("Notification_Title_Morning", "Ann"));
    EXPECT_EQ(firstDaily["content"], localized("Notification_Wednesday"));
}

TEST_F(ReminderTest, WhatIsScheduledFollowsTheHourAndTheSave) {
    // By this hour the slot of the day has passed, so the plan moves on by a day: the first
    // come-back falls on 01-10 and not 01-09, and the daily ones begin on 01-07.
    Clock::simulate(DateTime::of(2027, 1, 6, 18, 47));
    const HpConfig& stamina = *QuellmoorGame::Instance->GetHpConfig();
    // Two lives are missing and recovery starts now, so the notice is due after twice the minutes
    // that one life takes.
    save().curHp = stamina.hp - 2;
    save().hpRT = KDUtility::nowSeconds();
    save().isRetentionPower = true;
    setPaused(true);

    EXPECT_THAT(scheduled(Noti_Leave3), ElementsAre("01-10 18:47"));
    EXPECT_EQ(scheduled(Noti_Monday).at(0), "01-07 11:47");
    EXPECT_THAT(scheduled(Noti_Stamina),
                ElementsAre((Clock::now() + TimeSpan::ofMinutes(2 * stamina.elap)).format("MM-dd HH:mm")));
    // The two notices lie 24 hours and 2 hours after the pause, and the later one is scheduled
    // first.
    EXPECT_THAT(scheduled(Noti_Level30), ElementsAre("01-07 18:47", "01-06 20:47"));
}

TEST_F(ReminderTest, ChallengeRemindersStayInTheMonthOfItsEnd) {
    // The getter hands out a const reference to the game's own configuration, so the cast is
    // needed to move the end of the event the game will read.
    auto& event = const_cast<ActivityConfigMKIII&>(*QuellmoorGame::Instance->GetActivityConfigMKIII());
    event.endTime = KDUtility::ConvertDateTimeToInt(DateTime::of(2027, 2, 2, 20));
    setPaused(true);
    // Three days before the end on 02-02 would be 01-30. As that falls in the month before, the
    // notice moves to the first of February, the same time as the one for the last day.
    EXPECT_THAT(scheduled(Noti_EventLeft3), ElementsAre("02-01 10:00"));
    EXPECT_THAT(scheduled(Noti_EventLeft1), ElementsAre("02-01 10:00"));
}

TEST_F(ReminderTest, AWaitingGiftIsRemindedOfOnceADay) {
    QMFriendGiftTool::ReceiveGift("101", "2027-01-06T06:00:00");
    const std::int64_t notice = QMFriendGiftTool::GetGiftNoticeExpireDate();
    setPaused(true);
    EXPECT_THAT(scheduled(Noti_Gift), ElementsAre(KDUtility::GetTime(notice).format("MM-dd HH:mm")));
    EXPECT_EQ(LocalSaveGame::load().giftExpireTime, notice);

    setPaused(false);
    Clock::simulate(KDUtility::GetTime(notice - 60));
    // The saved time has passed by a minute and the new notice is a minute away, which would allow
    // another reminder. The total still being 1 shows that this second pause added none.
    save().giftExpireTime = notice - 120;
    setPaused(true);
    EXPECT_THAT(scheduled(Noti_Gift), SizeIs(1));
}

TEST_F(ReminderTest, QuittingSchedulesAndComingBackClearsAndReportsTheClick) {
    device::notifications().setLClickNotificationActionId("1");
    relaunch();
    untilMap();
    EXPECT_THAT(scheduled(Noti_Leave5), SizeIs(1));
    // The game has started twice by now, and 200 is twice the hundred slots the scheduler has.
    EXPECT_THAT(journalled("cancelNofification"), SizeIs(200));

    // Coming back once more must not report the same click again, so a single report is expected
    // below.
    setPaused(true);
    setPaused(false);
    EXPECT_THAT(reported("qm_noti_level"), ElementsAre(R"({"action":1})"));
}

TEST_F(ReminderTest, APlayerWhoPutsThemOffGetsNoneAndIsAskedLater) {
    save().enableLocalNotification = false;
    // The first refusal puts the question off by 5 days and the second by 10, counted in seconds
    // with one second of tolerance.
    for (const int days : {5, 10}) {
        QuellmoorGame::Instance->localNotificationDialog->Show();
        tap("Later");
        EXPECT_NEAR(save().showLocalNotificationTimeStamp - KDUtility::nowSeconds(), days * 86'400, 1);
    }
    setPaused(true);
    EXPECT_THAT(journalled("showNotification"), IsEmpty());
}

using NotificationTest = EngineTest;

TEST_F(NotificationTest, RefusesWhatIsEmptyPastOrBeyondTheSlots) {
    using namespace KDLocalNotification;
    RegistNotificationforandroid();
    RegistNotificationforandroid();
    ScheduleNotification("t", "", Clock::now(), 0, 0, "2");
    // One second in the past is refused, while the current moment is accepted in the loop below.
    ScheduleNotification("t", "c", Clock::now() - TimeSpan::ofSeconds(1), 0, 0, "2");
    EXPECT_THAT(journalled("showNotification"), IsEmpty());

    // The hundred and first notice finds no free slot and is dropped. Cancelling frees them all,
    // so numbering starts again at 20001.
    for (int i = 0; i < 101; ++i)
        ScheduleNotification("t", "c", Clock::now(), 0, 0, "2");
    EXPECT_THAT(journalled("showNotification"), SizeIs(100));
    CancelAllNotifications();
    EXPECT_EQ(GetNextUnusedInfo()->ID, "20001");
}

TEST_F(NotificationTest, TheFavouriteHourComesFromTheLastTenLaunches) {
    const std::pair<std::vector<int>, int> cases[]{
        {{}, 11},
        {{8, 8, 22}, 11},
        {{20, 14, 14, 20}, 14},
        {{9, 9, 9, 9, 9, 9, 9, 21, 21, 21, 21, 21, 21}, 21},
    };
    for (const auto& [launches, favourite] : cases) {
        // The stored text cannot be parsed, so the list has to begin anew, which also clears the
        // launches of the case before.
        Preferences::setString(QMNotiOptimization::notiKey, "{not json");
        for (const int hour : launches) {
            Clock::simulate(DateTime::of(2027, 1, 6, hour, 10));
            QMNotiOptimization::AppendTime();
        }
        EXPECT_EQ(QMNotiOptimization::GetNotiHour(), favourite);
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
