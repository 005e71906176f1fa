/*
 * Puts times into the save and moves a simulated clock, then checks what the game makes of the
 * time gone by. The fixture launches the game on the settled save with its own stamina settings,
 * so the numbers below do not depend on the configuration shipped. A test writes its stamps
 * straight into save() and then either lets frames run or restarts the hub, which is when missed
 * events are caught up. Most results are read back through storedSave(), so that a change has to
 * be stored as well as made.
 */
#include "core/HubTest.h"
#include "services/ads/KDAdsManager.h"
#include "services/notifications/LocalNotificationDialog.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr int Day = DateTimeHelper::SecondsPerDay;

class Timers : public HubTest {
protected:
    // The save and the settings must lie in the data folder before start() launches the game on
    // them.
    Timers() {
        useSave("settled");
        // With these values stamina stops at 5 points and a point takes 10 minutes; the countdowns
        // and limits expected below follow from them.
        EXPECT_TRUE(Files::writeAtomically(dataFolder() / "LevelHotfixes/hotfix_list.json", R"({
            "version": 999999, "hpConfig": {"isOn": 1, "hp": 5, "elap": 10}, "bonusConfig": {"isOn": 1},
            "cashConfig": {"exchange": [], "checkIn": [1, 1, 1, 1, 1, 1, 1]}
        })"));
        start();
        untilMap();
    }

    // Stores the points and the moment the wait began, then runs a frame. The clock is set to the
    // whole second, so a countdown cannot come out one lower by a fraction already passed.
    // Negative seconds put the stamp into the future.
    void setStamina(int points, int secondsWaited) {
        save().curHp = points;
        save().hpRT = KDUtility::nowSeconds() - secondsWaited;
        Clock::simulate(KDUtility::GetTime(KDUtility::nowSeconds()));
        step();
    }
};

TEST_F(Timers, StaminaGrowsBackAPointAtATime) {
    setStamina(2, 25 * 60 + 30);
    // The 1530 s waited are two points of 600 s and 330 s towards the third: 2 becomes 4, the
    // stamp moves to 330 s ago, and 270 s are left to count.
    EXPECT_EQ(storedSave().curHp, 4);
    EXPECT_EQ(storedSave().hpRT, KDUtility::nowSeconds() - 330);
    EXPECT_EQ(app().hpLabel->text, "X 4");
    EXPECT_EQ(app().countDownLabel->text, "04:30");

    // Counting down alone must not write the save: the file keeps its time while no point is
    // gained.
    const auto written = std::filesystem::last_write_time(LocalSaveGame::savePath());
    wait(2.0f);
    EXPECT_EQ(std::filesystem::last_write_time(LocalSaveGame::savePath()), written);

    // Ten years would give far more than 5 points. At the maximum the stamp is cleared to 0 and
    // the button to add stamina goes.
    skip(3650 * Day);
    step(2);
    EXPECT_EQ(storedSave().curHp, 5);
    EXPECT_EQ(storedSave().hpRT, 0);
    EXPECT_EQ(app().countDownLabel->text, localized("UI_Full"));
    EXPECT_FALSE(app().addHpButton->active());
}

TEST_F(Timers, AClockSetBackCostsNoStamina) {
    // The stamp lies a year ahead, as after the clock was set back. The countdown begins again at
    // a full 10 minutes instead of showing a year.
    setStamina(2, -365 * Day);
    EXPECT_EQ(save().curHp, 2);
    EXPECT_EQ(app().countDownLabel->text, "10:00");
}

TEST_F(Timers, RunningOutOfStaminaIsReportedOnce) {
    setStamina(0, 0);
    // Stamina stays at 0 through these frames, so a report made anew in a later frame would be
    // counted here.
    wait(1.0f);
    EXPECT_EQ(journalled("qm_hp_new"), 1);
}

TEST_F(Timers, UnlimitedStaminaAndTheRefillPriceRunOut) {
    // ulHp holds the start of the three unlimited hours, here with 2 s left, while hpPR holds the
    // end of the raised price itself. Both end in the same wait.
    save().ulHp = KDUtility::nowSeconds() - 3 * 3600 + 2;
    save().hpPR = KDUtility::nowSeconds() + 2;
    save().hpRCo = 3;
    setStamina(1, 0);
    EXPECT_THAT(app().countDownLabel->text, testing::HasSubstr("00:00:01"));
    EXPECT_FALSE(app().addHpButton->active());
    wait(2.1f);
    EXPECT_EQ(storedSave().ulHp, 0);
    EXPECT_EQ(storedSave().hpRCo, 0);
    EXPECT_TRUE(app().addHpButton->active());
}

TEST_F(Timers, AVideoGivesAPointButNeverMoreThanTheMaximum) {
    // The first video fills the fifth point and the second finds the stamina full.
    setStamina(4, 0);
    for (int video = 0; video < 2; ++video)
        KDAdsManager::Instance().OnAdsRewarded(RewardScene::AdForLife);
    EXPECT_EQ(storedSave().curHp, 5);
    EXPECT_EQ(Preferences::getInt("lifeKey"), KDUtility::nowSeconds());
}

TEST_F(Timers, ThePeriodicCheckRefillsTheVideosAfterMidnight) {
    save().showInshopRewardAdsCount = 0;
    // Both steps are long enough for the check to come due. The first falls on the same day and
    // must refill nothing.
    engine().step(301.0f);
    EXPECT_EQ(save().showInshopRewardAdsCount, 0);
    Clock::simulate(Clock::now().startOfDay() + TimeSpan::ofDays(1));
    engine().step(301.0f);
    step();
    EXPECT_EQ(storedSave().showInshopRewardAdsCount, 10);
}

TEST_F(Timers, TheBonusGameAndABallTrialLastADay) {
    std::vector<int> expired;
    app().events->addHandler(GameEvents::BallTrialExpired, app(),
                             [&](const Message& msg) { expired.push_back(msg.data.iv); });
    app().ResetBonusTimer();
    // With bv set ball 3 is put on at once; the later trial of ball 11 comes without it and leaves
    // ball 3 in place.
    app().quickEvent(app().startBallTrialCommand, {}, {.iv = 3, .bv = true});
    app().quickEvent(app().startBallTrialCommand, {}, {.iv = 11});
    EXPECT_EQ(storedSave().ballVisualIdx, 3);
    EXPECT_EQ(storedSave().ballVisualTrialCounts[3], 1);

    // The rounds add up to exactly one day: nothing may end at a day less a second, and all of it
    // must a second later. The list is not cleared between them, so a ball reported twice would
    // show.
    for (const bool over : {false, true}) {
        skip(over ? 1 : Day - 1);
        step();
        app().checkExpiredBallVisuals();
        EXPECT_EQ(save().bonusFreePlay, over);
        EXPECT_EQ(expired, over ? std::vector{3} : std::vector<int>());
    }
}

TEST_F(Timers, ATimedEventEndsOnTimeEvenAfterAWeek) {
    app().settings->newPlayerEvent.duration = 7 * Day;
    // The event began 7 days less 8 s ago, so 8 s remain after the restart. Once it is over its
    // stamp is cleared to 0.
    save().timerTicks[app().newPlayerEventDef->timerIdx] = ticksAgo(7 * Day - 8);
    restartHub();
    ASSERT_TRUE(app().isTimedEventRunning(*app().newPlayerEventDef));
    wait(8.0f);
    EXPECT_FALSE(app().isTimedEventRunning(*app().newPlayerEventDef));
    EXPECT_EQ(storedSave().timerTicks[app().newPlayerEventDef->timerIdx], 0);
}

TEST_F(Timers, MissedEventsCatchUp) {
    // The definitions are changed in place before the restart, and the test relies on their
    // lasting through restartHub().
    CentralConfig& config = *app().settings;
    config.newBuyerEvent = {.idx = 1, .timerIdx = 1, .interval = 5000, .duration = 1000};
    config.themeOffers[0] = {.idx = 3, .timerIdx = 4, .interval = 5000, .duration = 1000};
    config.themeOffers[1] = {.idx = 4, .timerIdx = 5, .repeating = false, .duration = 1000};
    config.themeOffers[2] = {.idx = 5, .timerIdx = 6, .interval = 0, .duration = 0};
    Clock::simulate(DateTime::of(2027, 1, 10, 12)); // A Sunday.
    // Taken after the clock is set, as ticksAgo() counts back from the simulated time.
    const std::int64_t longAgo = ticksAgo(11'500), lately = ticksAgo(2500);
    save().timerTicks[1] = longAgo;
    save().timerTicks[4] = save().timerTicks[5] = save().timerTicks[6] = lately;
    restartHub();

    const auto timers = storedSave().timerTicks;
    const std::int64_t twoIntervals = TimeSpan::ofSeconds(10'000).ticks;
    // The repeating events move on by whole intervals: the first from 11,500 s to 1500 s ago, the
    // second from 2500 s ago to 7500 s ahead. The event that does not repeat is cleared, and an
    // interval of 0 leaves its stamp alone.
    EXPECT_THAT((std::array{timers[1], timers[4], timers[5], timers[6]}),
                testing::ElementsAre(longAgo + twoIntervals, lately + twoIntervals, 0, lately));
    EXPECT_TRUE(app().isTimedEventRunning(config.newBuyerEvent));
    EXPECT_EQ(app().getRuntimeTimedEvent(config.newBuyerEvent).elapsedSeconds, 500);
    EXPECT_TRUE(app().isTimedEventRunning(config.weekendEvent));
    // Sunday noon is a day and a half after the weekend began at Saturday's midnight.
    EXPECT_EQ(app().getRuntimeTimedEvent(config.weekendEvent).elapsedSeconds, Day + Day / 2);
}

TEST_F(Timers, AnEventEndedEarlyStartsAgainAnIntervalLater) {
    const TimedEventDef& offer = *app().newBuyerEventDef;
    ASSERT_TRUE(offer.repeating);
    const std::int64_t start = save().timerTicks[offer.timerIdx] = ticksAgo(10);
    restartHub();
    ASSERT_TRUE(app().isTimedEventRunning(offer));
    app().endTimedEvent(offer);
    EXPECT_FALSE(app().isTimedEventRunning(offer));
    // The next start is counted from the start of the event and not from the moment it was ended,
    // 10 s later.
    EXPECT_EQ(storedSave().timerTicks[offer.timerIdx], start + TimeSpan::ofSeconds(offer.interval).ticks);
}

TEST_F(Timers, TheQuestionAboutNotificationsWaitsForItsTime) {
    save().enableLocalNotification = false;
    save().showLocalNotificationTimeStamp = KDUtility::nowSeconds() + Day;
    for (const bool due : {false, true}) {
        app().TryShowNotificationDialog();
        EXPECT_EQ(app().localNotificationDialog->object().active(), due);
        skip(Day + 1);
    }
}

TEST_F(Timers, TheFrameRateSwitchBeginsWithTheFullRate) {
    // The first switch must give 60, although nothing was switched before it; from then on the two
    // rates alternate.
    for (const int rate : {60, 30, 60}) {
        app().toggleScreenResolution();
        EXPECT_EQ(Time::targetFrameRate(), rate);
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
