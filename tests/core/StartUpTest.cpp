/*
 * Starts the game, often on data files laid down beforehand, and checks what the player then sees,
 * what the running game holds and what it has stored. Such files have to be written before
 * start(), as the start-up is what reads them. start() alone leaves the start-up in progress, so a
 * test waits for it with untilStarted() or looks in on the way; startOnMap() begins where it is
 * over. Several tests change the live record through save(), restart, and check what survived.
 */
#include "core/HubTest.h"
#include "core/KDLogHandler.h"
#include "core/TitleScene.h"
#include "services/ads/KDAdsManager.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor {
namespace {

using StartUp = HubTest;
constexpr int Day = DateTimeHelper::SecondsPerDay;

TEST_F(StartUp, AFirstRunGoesFromTheTitleToTheMapAndWritesItsFiles) {
    start();
    untilVisible("Title Screen");
    untilStarted();
    EXPECT_EQ(app().controlScene->Type(), ControlScene::MapType);

    const GameSave stored = storedSave();
    EXPECT_EQ(stored.itemAmounts[ItemIndex::Coin], 100);
    EXPECT_EQ(stored.curHp, app().GetHpConfig()->hp);
    EXPECT_EQ(stored.installedDays, 0);
    EXPECT_EQ(stored.refreshRewardAdCountTimeStamp, Clock::now().startOfDay().ticks);
    EXPECT_TRUE(app().isTimedEventRunning(*app().newPlayerEventDef));
    EXPECT_FALSE(app().isTimedEventRunning(*app().newBuyerEventDef));
    EXPECT_THAT(*Files::read(KDLogHandler::GetCurrentLogPath()), testing::HasSubstr("Active language is Chinese"));
}

TEST_F(StartUp, ADamagedPreferencesFileIsNamedInTheLogFile) {
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "preferences.json", "{oops"));
    start();
    untilStarted();
    EXPECT_THAT(*Files::read(KDLogHandler::GetCurrentLogPath()), testing::HasSubstr("preferences.json.damaged"));
}

TEST_F(StartUp, AScriptMayGoIntoALevelBeforeTheGameHasStarted) {
    start();
    run("level normal 3");
    EXPECT_EQ(app().controlScene->Type(), ControlScene::LevelType);
    EXPECT_FALSE(findComponent<TitleScene>()) << "the title would stand over the level";
}

TEST_F(StartUp, TheTitleIsSeenAMomentAndThenFadesIntoTheMap) {
    start();
    untilVisible("Title Screen");
    const float shown = Time::real();
    untilStarted();
    EXPECT_GE(Time::real() - shown, 1.4f) << "the title would only flash";
    // The game counts as started while the title still stands over the map; it then has two
    // seconds to go.
    EXPECT_TRUE(visible("Title Screen/Artwork"));
    until([] { return !findComponent<TitleScene>(); }, "the title has gone", 2.0f);
}

TEST_F(StartUp, AnUnreadableSaveCountsItsDaysFromToday) {
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "GameSave.dat", "garbage"));
    start();
    untilStarted();
    EXPECT_TRUE(app().isFirstTimeRun) << "the player starts over";
    EXPECT_EQ(storedSave().installedDays, 0);
}

TEST_F(StartUp, ADamagedSaveCostsItsLastChangeAndALostOneIsToldOfOnce) {
    // The backup is whole, so it replaces the damaged save without a word to the player.
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "GameSave.dat.bak", LocalSaveGame::toJson({.highestLevel = 5})));
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "GameSave.dat", "garbage"));
    start();
    untilStarted();
    EXPECT_EQ(save().highestLevel, 5);
    EXPECT_FALSE(visible("Message Box"));
    quit();

    // Written after quit(), or a save made by the running game could replace the garbage before it
    // is read.
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "GameSave.dat", "garbage"));
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "GameSave.dat.bak", "garbage"));
    start();
    untilVisible("Message Box");
    EXPECT_THAT(textOf("Message Box/Frame/Content"), testing::HasSubstr("游戏将从头开始"));
    untilStarted();
    EXPECT_EQ(save().highestLevel, 0);
    restart();
    wait(3);
    EXPECT_FALSE(visible("Message Box"));
}

TEST_F(StartUp, APlayerWhoseProgressIsLostStartsOverAsANewOneDoesAndOnlyOnce) {
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "GameSave.dat", "garbage"));
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "GameSave.dat.bak", "garbage"));
    start();
    untilVisible("Message Box");
    untilStarted();
    const auto timersOf = [](const GameSave& save) {
        const auto timer = [&](const TimedEventDef* event) { return save.timerTicks.at(event->timerIdx); };
        return std::array{timer(app().newPlayerEventDef), timer(app().newBuyerEventDef), timer(app().weekendEventDef)};
    };
    const GameSave stored = storedSave();
    EXPECT_EQ(stored.itemAmounts[ItemIndex::Coin], 100);
    EXPECT_EQ(app().itemStore->GetItemAmount(ItemIndex::Coin), 100);
    // All three timers are set, though the event for new buyers is not running: a timer above 0
    // does not mean that its event runs.
    EXPECT_THAT(timersOf(stored), testing::Each(testing::Gt(0)));
    EXPECT_TRUE(app().isTimedEventRunning(*app().newPlayerEventDef));
    EXPECT_FALSE(app().isTimedEventRunning(*app().newBuyerEventDef));

    // A second start must not grant again: the coins stay at 100 instead of 200, and the timers
    // keep their ticks.
    restart();
    EXPECT_EQ(storedSave().itemAmounts[ItemIndex::Coin], 100);
    EXPECT_EQ(timersOf(storedSave()), timersOf(stored));
}

TEST_F(StartUp, AnOldSaveIsMendedAndItsIndexesAreNotTrusted) {
    // The ranks 1 + 2 + 0 + 3 give 6 stars, and lastRewardStars comes down from 90 to match. Level
    // 2 is opened without stars of its own, while level 4 stays shut although level 3 has some.
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "GameSave.dat", R"({
        "version": 150, "levelRanks": [1, 2, 0, 3], "lastRewardStars": 90, "itemAmounts": [0, 0, 0, 0, 0, 0, 0, 4],
        "lastLevelIndex": -5, "highestLevel": 9999, "lastThemeIndex": 99, "ballVisualIdx": 11, "curHisLevelIndex": 40
    })"));
    start();
    until([] { return QuellmoorGame::Instance.get(); }, "the hub is created");
    EXPECT_TRUE(save().levelUnlockedFlags[2]);
    EXPECT_FALSE(save().levelUnlockedFlags[4]);
    EXPECT_EQ(save().accumulatedStars, 6);
    EXPECT_EQ(save().lastRewardStars, 6);
    EXPECT_EQ(save().itemAmounts[ItemIndex::StarKey], 2); // For 1 and 2 of the stardust.
    EXPECT_EQ(app().itemStore->GetItemAmount(ItemIndex::Stardust), 1);
    // Indexes out of range go to the nearest end, -5 to 0 and 40 to 39, except ballVisualIdx,
    // where 11 falls back to 0.
    EXPECT_THAT((std::array{save().lastLevelIndex, save().highestLevel, save().lastThemeIndex, save().ballVisualIdx,
                            save().curHisLevelIndex}),
                testing::ElementsAre(0, app().settings->levelCount() - 1, 6, 0, 39));
    untilStarted();
}

TEST_F(StartUp, TheLoginStreakGrowsDayByDayAndBreaksAfterTwo) {
    startOnMap();
    // The rows build on each other: less than a day away leaves the streak at 0, a full day makes
    // it 1, almost two make it 2, and two whole days break it. The five seconds leave time for the
    // restart, which could otherwise carry a row over its edge.
    for (const auto& [away, streak] : {std::pair{Day - 5, 0}, {Day, 1}, {2 * Day - 5, 2}, {2 * Day, 0}}) {
        save().lastLoginTicks = ticksAgo(away);
        save().installationTimestamp = ticksAgo(3 * Day);
        restart();
        EXPECT_EQ(storedSave().consecutiveLoginDays, streak) << away;
        EXPECT_EQ(storedSave().installedDays, 3);
    }
}

TEST_F(StartUp, OnlyANewEventResetsTheEventProgress) {
    startOnMap();
    save().evRank = save().evCurLv = save().evLvStars[3] = 2;
    restart();
    EXPECT_EQ(app().selectedActivityLevelIndex, 2);

    save().evHP = 0;
    // Another evMap makes it a new event: progress goes to 0, and the empty evHP is filled from
    // the configuration.
    ++save().evMap;
    restart();
    const GameSave stored = storedSave();
    EXPECT_THAT((std::array{stored.evRank, stored.evCurLv, stored.evLvStars[3]}), testing::Each(0));
    EXPECT_EQ(stored.evHP, app().GetActivityConfigMKIII()->life);
}

TEST_F(StartUp, LeavingAndComingBackAreReported) {
    startOnMap();
    setPaused(true);
    setPaused(false);
    EXPECT_EQ(journalled("qm_length"), 1);
    EXPECT_EQ(journalled("qm_active_new"), 2);
}

TEST_F(StartUp, TwentyRestartsLeaveOneHubAndNothingOfTheOthers) {
    startOnMap();
    const auto census = [] {
        std::size_t components = 0;
        for (const Scene* scene : SceneLoader::all())
            components += scene->root().getAllWithin<Component>().size();
        // A handler that a hub left behind would raise the last count with each restart.
        return std::tuple(SceneLoader::all().size(), components, KDAdsManager::Instance().OnAdsRewarded.size());
    };
    const auto before = census();
    for (int round = 1; round <= 20; ++round) {
        save().inviteNum = round;
        PauseResumeGame::pause();
        restartHub();
        ASSERT_EQ(save().inviteNum, round);
        wait(0.05f * static_cast<float>(round)); // Each restart cuts in at another moment.
    }
    // Counted only on the map with the title gone, as a hub still starting could hold other scenes
    // and components.
    untilMap();
    EXPECT_EQ(findComponent<TitleScene>(), nullptr);
    EXPECT_EQ(census(), before);
}

TEST_F(StartUp, ARestartByUnloadingAlsoSavesAndBringsANewHub) {
    startOnMap();
    // Turns false once the hub it refers to is destroyed, which makes the unloading visible from
    // here.
    const Ref<QuellmoorGame> oldHub = app();
    save().inviteNum = 3;
    app().startRoutine(app().RestartGame_Co());
    until([&] { return !oldHub; }, "the old hub is gone");
    untilMap();
    EXPECT_EQ(save().inviteNum, 3);
}

TEST_F(StartUp, TheRemoteSettingsArriveOnceAndOnlyTheLiveHubHearsOfThem) {
    startOnMap();
    EXPECT_TRUE(logged("[QMRemoteConfig] RemoteConfig success"));
    EXPECT_TRUE(logged("[compensation] json:-1"));
    EXPECT_EQ(journalled("qm_churn_user"), 1);
    restartHub();
    untilMap();
    EXPECT_EQ(journalled("qm_churn_user"), 1); // The analytics outlive the hub, and fetch once a run.
    // Called by hand as another arrival. One more entry means one listener; a hub left from before
    // the restart would make it 3.
    QMRemoteConfig::RemoteConfigEndSucc();
    EXPECT_EQ(journalled("qm_churn_user"), 2);
}

} // namespace
} // namespace Tarvend::Quellmoor
