/*
 * Checks what is left in the save when a level is won, lost or abandoned, and that a patch file
 * reaches the level that is then played. Wins are mostly forced through completeLevel() instead of
 * being played out, so the tests can concentrate on payouts, stars and unlocks. save() shows the
 * state in memory, while LocalSaveGame::load() or a relaunch shows what was really written. The
 * fixtures differ mainly in their set-up: some keep the inherited one, in which ads fail to load,
 * and others replace it to let ads through.
 */
#include "LevelTest.h"
#include "core/hotfix/LevelHotfixData.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "engine/io/Files.h"
#include "play/BallComponents.h"
#include "services/ads/KDAdsManager.h"
#include "services/debug/DebugTools.h"

namespace Tarvend::Quellmoor {
namespace {

class Result : public LevelTest {
protected:
    /// Wins a normal level at once, and gives the stardust that came of it.
    int win(int index) {
        // Counts a star key as 1000 stardust, so one difference covers both items. Going from 990
        // stardust to 10 and one key more, for example, reads as a gain of 20.
        const auto wealth = [] { return stock(ItemIndex::Stardust) + 1000 * stock(ItemIndex::StarKey); };
        const int before = wealth();
        bot.enter({GameActivityType::Normal, index});
        level().completeLevel();
        // The second call must change nothing: the first test expects a played count of 1 after
        // it.
        level().completeLevel();
        wait(12.0f);
        return wealth() - before;
    }

    // Returns only when the level has gone and another second has passed, so a caller can read the
    // stamina or enter the next level straight away.
    void leaveThroughPause() {
        tap("Pause");
        tap("Pause Dialog/Frame/Home");
        until([] { return !Bot::level(); }, "the level is left");
        wait(1.0f);
    }
};

TEST_F(Result, AWinIsStoredOnceAndOnlyTheFirstUnlocksAndPays) {
    const int stamina = save().curHp;
    EXPECT_GT(win(7), 0);
    // Read back from storage, so the checks on it fail if the win was only noted in memory.
    const GameSave stored = LocalSaveGame::load();
    EXPECT_EQ(stored.levelPlayedCounts[7], 1);
    EXPECT_EQ(stored.highestLevel, 8);
    EXPECT_TRUE(stored.levelUnlockedFlags[8]);
    EXPECT_EQ(stored.curHp, stamina);

    // Level 6 lies behind the highest level reached, so winning it again pays nothing, and its
    // poorer result must not replace the 2 stars already held.
    EXPECT_EQ(win(6), 0);
    EXPECT_EQ(save().levelRanks[6], 2) << "the better stars stay";
    EXPECT_EQ(save().accumulatedStars, 16);
    EXPECT_EQ(save().highestLevel, 8);
}

TEST_F(Result, CountsAtTheirLargestValueStayThereThroughAWin) {
    constexpr int Most = std::numeric_limits<int>::max();
    // One more added to either figure would overflow an int, so the win has to leave them at the
    // limit. On loading, the two part ways: the played count comes back as it is, the stars cut
    // down to MostStars.
    save().levelPlayedCounts[7] = save().accumulatedStars = Most;
    app().saveGame();
    win(7);
    EXPECT_EQ(save().accumulatedStars, Most);
    const GameSave stored = LocalSaveGame::load();
    EXPECT_EQ(stored.levelPlayedCounts[7], Most);
    EXPECT_EQ(stored.accumulatedStars, GameSave::MostStars)
        << "more stars than the levels give are read as their bound";
}

TEST_F(Result, ANewHighscoreIsKeptThoughTheBookkeepingAfterItFails) {
    bot.enter({GameActivityType::Normal, 7});
    ASSERT_EQ(save().levelHighscores[7], 0);
    level().addScore(level().object(), 500);
    level().warningObj->destroy(); // The completion throws once the record is made.
    wait(0.1f);
    EXPECT_ANY_THROW(level().completeLevel());
    // The throw ends the completion early, so the relaunched game can only show the score if it
    // was stored before that point.
    killAndRelaunch();
    untilMap();
    EXPECT_GE(save().levelHighscores[7], 500);
}

TEST_F(Result, TheLastLevelPaysOnceAndTheOneBeforeItNotAgain) {
    const int last = app().settings->levelCount() - 1;
    // With the flags already set up to the last level, they cannot tell its first win from a
    // repeat.
    std::fill_n(save().levelUnlockedFlags.begin(), last + 1, true);
    save().bossThemesCleared = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_GT(win(last), 0);
    // Winning the level before comes in between to show that it does not make the last one pay a
    // second time.
    EXPECT_EQ(win(last - 1), 0);
    EXPECT_EQ(win(last), 0);
}

TEST_F(Result, LeavingBeforeTheFirstShotGivesTheStaminaBackAndAfterItDoesNot) {
    const int stamina = save().curHp;
    play(Sturdy);
    EXPECT_EQ(save().curHp, stamina - 1);
    leaveThroughPause();
    EXPECT_EQ(save().curHp, stamina);

    play(Sturdy);
    // One finished turn is the only difference from the first half, and it decides whether the
    // stamina comes back.
    playTurn();
    leaveThroughPause();
    EXPECT_EQ(save().curHp, stamina - 1);
}

TEST_F(Result, AnEventLevelCostsALifeWhenLeftAndMovesOnWhenWon) {
    save().evHP = 2;
    bot.enter({GameActivityType::Nightmare, 0});
    level().completeLevel();
    // The next level is unlocked as soon as this one is completed. The current level is checked
    // after the way home, and the life count must still be 2 then.
    EXPECT_TRUE(save().evLvUnlF[1]);
    EXPECT_EQ(save().evHLv, 1);
    tap("Complete Dialog/Frame/Home");
    until([] { return !Bot::level(); }, "the level is left");
    EXPECT_EQ(save().evCurLv, 1);
    EXPECT_EQ(save().evHP, 2);

    wait(1.0f);
    bot.enter({GameActivityType::Nightmare, 1});
    playTurn(170.0f);
    leaveThroughPause();
    EXPECT_EQ(save().evHP, 1);
}

TEST_F(Result, ASkinOnTrialNeverReachesTheSave) {
    play(Sturdy);
    level().OnTryBall(10);
    // The second trial replaces the first, so the balls wear skin 5. The save must keep index 0
    // even though the game is saved while the trial is running.
    level().OnTryBall(5);
    playTurn();
    app().saveGame();
    EXPECT_EQ(level().containerTr->child(0).require<Image>().sprite, Sprite("balls/skin-5"));
    EXPECT_EQ(LocalSaveGame::load().ballVisualIdx, 0);
}

TEST_F(Result, BallsThatASkillBoughtAreThereInTheFirstLevelAfterALaunch) {
    save().techtreeItemLevels[0] = 1;
    app().saveGame();
    // The skill is written straight into the save, so the ball figure has to be worked out from it
    // at launch.
    relaunch();
    untilMap();
    play(Sturdy);
    const int bought = app().inGameGameplayParams->ballsFromUpgrade;
    // Without this check the sum below would also hold if the skill gave nothing.
    EXPECT_GT(bought, 0);
    EXPECT_EQ(level().ballCount, 50 + 15 + bought);
}

// Starts without the setting that makes ads fail, and gives them time to load, so that leaving a
// level can bring up an interstitial.
class Interstitial : public LevelTest {
protected:
    void SetUp() override {
        startOnMap();
        wait(10.0f); // The ads load.
    }
};

TEST_F(Interstitial, OneThatNeverReportsItsCloseCanBeLeftBehind) {
    bot.enter({GameActivityType::Normal, 7});
    app().quickEvent({GameEvents::BackToHome});
    // Dropping the listeners after the way home has begun means that the close of the ad reaches
    // no one, and the loading screen is left waiting.
    KDAdsManager::Instance().OnAdsClosed.clear();
    untilVisible("Loading Screen/Go On");
    wait(8.0f);
    // Even after eight seconds the game does not move on by itself; the level stays until the
    // player taps.
    ASSERT_TRUE(Bot::level());
    EXPECT_FALSE(visible("Loading Screen/Text")) << "it offers to go on instead of telling that it loads";
    tap("Loading Screen/Go On");
    untilMap();
    EXPECT_FALSE(visible("Loading Screen"));
}

// Loses a level and accepts the offer of a video. Each test starts with the video on the screen
// and differs in whether it is watched to the end or skipped.
class VideoContinue : public LevelTest {
protected:
    void SetUp() override {
        startOnMap();
        wait(10.0f); // The videos load.
        play(Doomed);
        playTurn();
        tap("Continue Offer/Frame/Watch");
        untilVisible("Video Ad");
    }
};

TEST_F(VideoContinue, WatchedItClearsTwoRowsAndIsNotOfferedAgainAtOnce) {
    untilStage(Stage::PreShoot);
    // After the losing slide the bricks stand in rows 9, 12 and 14. Clearing rows 14 and 13
    // removes only the lowest of them.
    EXPECT_THAT(rows(), testing::ElementsAre(12, 9));
    // awaitTurn() gives false when no further turn comes, so this shoots on until the level is
    // lost again. That second loss has to bring the plain dialog, not another video offer.
    while (bot.awaitTurn())
        bot.shoot(90.0f);
    untilVisible("Continue Dialog");
}

TEST_F(VideoContinue, SkippedItEndsTheLevel) {
    tap("Skip");
    untilVisible("Game Over Dialog");
    EXPECT_EQ(level().levelStats.result, LevelResults::Failed);
}

/// Level 8, as its preview on the map patches it.
class PatchedLevel : public LevelTest {
protected:
    // The list counts from zero and the map from one, so index 7 is the button "Level 8".
    static LevelConfig& asset() { return *app().settings->levelList[7]; }

    // The file has to be in place before the taps, because the preview is what applies it. It
    // carries the asset's name, which ties it to the level.
    void patchAndStart(const LevelHotfixData& patch) {
        ASSERT_TRUE(Files::writeAtomically(LocalHotfixStore::hotfixFolder() / asset().name, patch.toJson()));
        tap("Level 8");
        tap("Preview Dialog/Frame/Start");
        untilStage(Stage::PreShoot);
    }
};

TEST_F(PatchedLevel, OneWithFewerRowsThanItsLevelIsWonOnceItsRowsAreCleared) {
    LevelHotfixData patch = asset().toHotfixData();
    patch.rows = 2;
    // The cell lists must match the new size: with eleven columns, two rows make 22 cells.
    // Shrinking keeps the front of the list, and the tiles follow the bricks.
    patch.bricks.resize(static_cast<std::size_t>(patch.rows) * patch.columns);
    patch.tiles.resize(patch.bricks.size());
    patchAndStart(patch);
    bot.autoplay();
    untilVisible("Complete Dialog");
}

TEST_F(PatchedLevel, OneWithWhichNoLevelCanBePlayedIsRefused) {
    // Taken before the patch is written, as asset() refers to the live config and would show any
    // change made to it.
    const int balls = asset().initialBallCount;
    LevelHotfixData patch = asset().toHotfixData();
    patch.initialBallCount = -50;
    patchAndStart(patch);
    EXPECT_TRUE(logged("[HOTFIX] Skipped the patch of " + asset().name));
    EXPECT_EQ(asset().initialBallCount, balls);
    EXPECT_GT(level().ballCount, balls);
}

/// Every way into a level, each tried on a fresh launch with a patch of one ball for the level that it reaches.
class WaysIn : public LevelTest {
protected:
    void SetUp() override { startOnMap(); } // With ads, which some ways go through.

    // The target is a function, not a reference, because each way begins with a relaunch and the
    // config has to be looked up in the game running after it.
    struct Way {
        std::string name;
        std::function<LevelConfig&()> target;
        std::function<void()> reach;
    };

    static LevelConfig& normal(int index) { return *app().settings->levelList.at(index); }
    static LevelConfig& history(int index) { return *app().settings->historyPack.levels.at(index); }
    static LevelConfig& event(int index) { return *app().settings->eventPack.levels.at(index); }

    /// One ball, and a third star of its own, on the level's own layout.
    static void patch(const LevelConfig& level) {
        LevelHotfixData patch = level.toHotfixData();
        patch.initialBallCount = 1;
        // A second mark beside the ball count. It is relative to the level's own score, so it
        // differs from the unpatched figure whatever that is.
        patch.rank3Score = level.rank3Score + 7;
        ASSERT_TRUE(Files::writeAtomically(LocalHotfixStore::hotfixFolder() / level.name, patch.toJson()));
    }

    /// Does what leaves the level on the screen, and waits until it has gone.
    void leaveBy(const std::function<void()>& act) {
        // Watches this one scene and not Bot::level(), since a restart or the next level puts a
        // new level in its place.
        const Ref<ControlScene> left = app().controlScene;
        act();
        until([&] { return !left; }, "the level is left");
    }

    /// Plays the first level of that kind, wins it on the screen and goes on by its dialog to the second.
    void goOnFromTheFirst(GameActivityType kind) {
        bot.enter({kind, 0});
        level().completeLevel();
        level().completeLevel();
        wait(12.0f);
        // The popup does not have to appear, so it is closed only if it is there; Next is tapped
        // after that.
        if (visible("Slot Popup"))
            tap("Slot Popup/Frame/Close");
        leaveBy([this] { tap("Next"); });
    }

    void startAtItsPreview() {
        untilStage(Stage::ShowPreview);
        tap("Preview Dialog/Frame/Start");
        untilStage(Stage::PreShoot);
    }
};

TEST_F(WaysIn, EachPlaysTheLevelWithItsPatch) {
    // The targets return std::ref because a lambda without a stated return type would hand back a
    // copy of the config, and the loop needs the game's own object.
    const std::vector<Way> ways{
        {"the map's preview", [] { return std::ref(normal(1)); },
         [this] {
             tap("Level 2");
             tap("Preview Dialog/Frame/Start");
         }},
        {"the map's first level, which has no preview", [] { return std::ref(normal(0)); },
         [this] {
             save().levelRanks[0] = 0;
             tap("Level 1");
         }},
        {"next level", [] { return std::ref(normal(1)); }, [this] { goOnFromTheFirst(GameActivityType::Normal); }},
        {"a restart from the pause dialog", [] { return std::ref(normal(1)); },
         [this] {
             goOnFromTheFirst(GameActivityType::Normal);
             startAtItsPreview();
             tap("Pause");
             leaveBy([this] { tap("Restart"); });
         }},
        {"a restart after a loss", [] { return std::ref(normal(1)); },
         [this] {
             goOnFromTheFirst(GameActivityType::Normal);
             startAtItsPreview();
             bot.lose();
             untilVisible("Continue Offer");
             tap("Continue Offer/Frame/Close");
             leaveBy([this] { tap("Game Over Dialog/Frame/Restart Button/Restart Face/Restart"); });
         }},
        {"the history map", [] { return std::ref(history(0)); },
         [this] {
             save().isUnlockHis = 1;
             tap("History");
             untilVisible("History Bar");
             tap("Level 1");
             tap("Start");
         }},
        {"the next history level", [] { return std::ref(history(1)); },
         [this] { goOnFromTheFirst(GameActivityType::Historic); }},
        {"the next event level", [] { return std::ref(event(1)); },
         [this] { goOnFromTheFirst(GameActivityType::Nightmare); }},
        {"the event map", [] { return std::ref(event(0)); },
         [this] {
             Preferences::setInt(Constants::ACTIVITY_TUTORIAL_KEY, KDUtility::nowSeconds());
             // The config is handed out as const, so the cast is needed to change its limit for
             // the test.
             const_cast<ActivityConfigMKIII&>(*app().GetActivityConfigMKIII()).lvLimit = 0;
             save().evCurLv = save().evHLv = app().selectedActivityLevelIndex = 0;
             save().evHP = 3;
             tap("Event");
             wait(1.0f);
             tap("Footer/Play");
             tap("Preview Dialog/Frame/Start");
         }},
        {"the bonus game's dialog", [] { return std::ref(*app().settings->bonusConfig); },
         [this] {
             app().ResetBonusTimer();
             // Exactly the price, so the paid button can be used.
             app().itemStore->SetCoinCount(app().GetBonusGameConfig()->price);
             tap("Bonus Game");
             tap("Play Paid");
         }},
        {"the debug panel's bonus game", [] { return std::ref(*app().settings->bonusConfig); },
         [] { KDDebugHelper::BackToGameScene(); }},
        {"a restart that goes on from the loading screen, as an interstitial never closes",
         [] { return std::ref(normal(7)); },
         [this] {
             wait(10.0f); // The ads load.
             bot.enter({GameActivityType::Normal, 7});
             app().quickEvent({GameEvents::Restart});
             // Must follow the restart event, as in the interstitial test above: the ad is then
             // already expected to report its close.
             KDAdsManager::Instance().OnAdsClosed.clear();
             untilVisible("Loading Screen/Go On");
             leaveBy([this] { tap("Loading Screen/Go On"); });
         }},
        {"a level named to the driver", [] { return std::ref(normal(1)); },
         [this] {
             bot.enter({GameActivityType::Normal, 1});
         }},
    };
    for (const auto& [name, target, reach] : ways) {
        SCOPED_TRACE(name);
        relaunch();
        untilMap();
        save().curHp = app().GetHpConfig()->hp; // Enough for every level that the way plays.
        const LevelConfig& level = target();
        // Copied before the level is reached, because the config behind the reference may carry
        // the patched score afterwards.
        const int stars = level.rank3Score;
        patch(level);
        reach();
        // Ways that leave a level on their path do so through leaveBy(), so the level found here
        // is the one that they lead to.
        until([] { return Bot::level() != nullptr; }, "the level starts");

        EXPECT_EQ(Bot::level()->levelConfig->initialBallCount, 1);
        EXPECT_EQ(Bot::level()->levelConfig->rank3Score, stars + 7);
        EXPECT_EQ(app().GetPlayingLevelConfig()->rank3Score, stars + 7) << "the board plays the same level";
        // Several ways share a target, and the next one has to start without this patch lying
        // there.
        std::filesystem::remove(LocalHotfixStore::hotfixFolder() / level.name);
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
