#include "LevelTest.h"
#include "core/hotfix/LevelHotfixData.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "engine/io/Files.h"
#include "play/BallComponents.h"
#include "services/ads/KDAdsManager.h"

namespace Tarvend::Quellmoor {
namespace {

class Result : public LevelTest {
protected:
    /// Wins a normal level at once, and gives the stardust that came of it.
    int win(int index) {
        const auto wealth = [] { return stock(ItemIndex::Stardust) + 1000 * stock(ItemIndex::StarKey); };
        const int before = wealth();
        bot.enter({GameActivityType::Normal, index});
        level().completeLevel();
        level().completeLevel();
        wait(12.0f);
        return wealth() - before;
    }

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
    const GameSave stored = LocalSaveGame::load();
    EXPECT_EQ(stored.levelPlayedCounts[7], 1);
    EXPECT_EQ(stored.highestLevel, 8);
    EXPECT_TRUE(stored.levelUnlockedFlags[8]);
    EXPECT_EQ(stored.curHp, stamina);

    EXPECT_EQ(win(6), 0);
    EXPECT_EQ(save().levelRanks[6], 2) << "the better stars stay";
    EXPECT_EQ(save().accumulatedStars, 16);
    EXPECT_EQ(save().highestLevel, 8);
}

TEST_F(Result, CountsAtTheirLargestValueStayThereThroughAWin) {
    constexpr int Most = std::numeric_limits<int>::max();
    save().levelPlayedCounts[7] = save().accumulatedStars = Most;
    app().saveGame();
    win(7);
    const GameSave stored = LocalSaveGame::load();
    EXPECT_EQ(stored.levelPlayedCounts[7], Most);
    EXPECT_EQ(stored.accumulatedStars, Most);
}

TEST_F(Result, ANewHighscoreIsKeptThoughTheBookkeepingAfterItFails) {
    bot.enter({GameActivityType::Normal, 7});
    ASSERT_EQ(save().levelHighscores[7], 0);
    level().addScore(level().object(), 500);
    level().warningObj->destroy(); // The completion throws once the record is made.
    wait(0.1f);
    EXPECT_ANY_THROW(level().completeLevel());
    killAndRelaunch();
    untilMap();
    EXPECT_GE(save().levelHighscores[7], 500);
}

TEST_F(Result, TheLastLevelPaysOnceAndTheOneBeforeItNotAgain) {
    const int last = app().settings->levelCount() - 1;
    std::fill_n(save().levelUnlockedFlags.begin(), last + 1, true);
    save().bossThemesCleared = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_GT(win(last), 0);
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
    playTurn();
    leaveThroughPause();
    EXPECT_EQ(save().curHp, stamina - 1);
}

TEST_F(Result, AnEventLevelCostsALifeWhenLeftAndMovesOnWhenWon) {
    save().evHP = 2;
    bot.enter({GameActivityType::Nightmare, 0});
    level().completeLevel();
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
    level().OnTryBall(5);
    playTurn();
    app().saveGame();
    EXPECT_EQ(level().containerTr->child(0).require<Image>().sprite, Sprite("balls/skin-5"));
    EXPECT_EQ(LocalSaveGame::load().ballVisualIdx, 0);
}

TEST_F(Result, BallsThatASkillBoughtAreThereInTheFirstLevelAfterALaunch) {
    save().techtreeItemLevels[0] = 1;
    app().saveGame();
    relaunch();
    untilMap();
    play(Sturdy);
    const int bought = app().inGameGameplayParams->ballsFromUpgrade;
    EXPECT_GT(bought, 0);
    EXPECT_EQ(level().ballCount, 50 + 15 + bought);
}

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
    KDAdsManager::Instance().OnAdsClosed.clear();
    untilVisible("Loading Screen/Go On");
    wait(8.0f);
    ASSERT_TRUE(Bot::level());
    EXPECT_FALSE(visible("Loading Screen/Text")) << "it offers to go on instead of telling that it loads";
    tap("Loading Screen/Go On");
    untilMap();
    EXPECT_FALSE(visible("Loading Screen"));
}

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
    EXPECT_THAT(rows(), testing::ElementsAre(12, 9));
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
    static LevelConfig& asset() { return *app().settings->levelList[7]; }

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
    patch.bricks.resize(static_cast<std::size_t>(patch.rows) * patch.columns);
    patch.tiles.resize(patch.bricks.size());
    patchAndStart(patch);
    bot.autoplay();
    untilVisible("Complete Dialog");
}

TEST_F(PatchedLevel, OneWithWhichNoLevelCanBePlayedIsRefused) {
    const int balls = asset().initialBallCount;
    LevelHotfixData patch = asset().toHotfixData();
    patch.initialBallCount = -50;
    patchAndStart(patch);
    EXPECT_TRUE(logged("[HOTFIX] Skipped the patch of " + asset().name));
    EXPECT_EQ(asset().initialBallCount, balls);
    EXPECT_GT(level().ballCount, balls);
}

} // namespace
} // namespace Tarvend::Quellmoor
