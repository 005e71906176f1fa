/*
 * Plays the challenge event through its board: entering at a level, refilling lives, claiming
 * free, bonus and rank rewards, and starting a new circle. Most tests set up the save and the
 * event's configuration in memory and then open the board, because the scene takes its state from
 * them as it opens. The bounds tests write a patch configuration to disk instead, before the game
 * starts. Rank lists come from a scripted server, whose address has to be set before the
 * leaderboard is opened.
 */
#include "core/hotfix/RemoteHotfixConfig.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "engine/io/Files.h"
#include "social/SocialFixtures.h"
#include "social/challenge/ChallengeDialogs.h"
#include "social/challenge/ChallengeLeaderboardUI.h"
#include "social/challenge/ChallengeWidgets.h"
#include "social/challenge/EventChallengeScene.h"
#include "social/network/KDWebRequestManager.h"
#include "support/DeviceJournal.h"

namespace Tarvend::Quellmoor {
namespace {

using testing::HasSubstr;

// Starts the game on the map and then replaces parts of the loaded event configuration, so prices
// and rewards in the tests follow from the numbers here and not from the packaged file. A test may
// change them further until it enters the event.
class ChallengeTest : public SocialTest {
protected:
    ChallengeTest() {
        startOnMap();
        // With this time stored the board opens without the tutorial dialog, which the bounds
        // tests have to tap away first.
        Preferences::setInt(Constants::ACTIVITY_TUTORIAL_KEY, KDUtility::nowSeconds());
        event().lvLimit = 0;
        event().life = 3;
        event().reviveCost = 100;
        event().max = 250;
        event().retryCost = 300;
        // Each free reward starts with its level counted from one, so the first falls due when
        // level index 0 is won and the second at index 19.
        event().frees = {{1, ItemIndex::Coin, 200}, {20, 1003, 0}};
        event().bonus = {{1, 1004, 1}, {2, ItemIndex::Quake, 2}};
        // Out of order on purpose of the lookup: rank 8 has to find the entry for 10, past those
        // for 1 and 3. The entry for 0 serves a player who is not on the list.
        event().rankRewards = {{10, 0, 30}, {1, 0, 500}, {0, 0, 7}, {3, 0, 100}};
        app().itemStore->SetCoinCount(1000);
    }

    // The game hands its configuration out as const; the cast lets a test alter that same object,
    // so a change reaches the running game at once.
    static ActivityConfigMKIII& event() { return const_cast<ActivityConfigMKIII&>(*app().GetActivityConfigMKIII()); }
    // Valid only while the event is the current scene, as the result of the cast is dereferenced
    // unchecked.
    static EventChallengeScene& scene() { return *app().controlScene.as<EventChallengeScene>(); }

    /// With every earlier level won.
    void enterAt(int levelIndex, int lives) {
        // enterAt(4, ...) gives scores and stars to indices 0 to 3 and unlocks 1 to 4. The level
        // entered gets no score, so a test that wants it passed sets that itself.
        for (int level = 0; level < levelIndex; ++level) {
            save().evLvUnlF[level + 1] = true;
            save().evLvScores[level] = 10;
            save().evLvStars[level] = 2;
        }
        // These are set before the tap because the board is built from them.
        save().evCurLv = save().evHLv = app().selectedActivityLevelIndex = levelIndex;
        save().evHP = lives;
        tap("Event");
        wait(1);
    }

    void claim(std::string_view path) {
        tap(path);
        wait(10);
    }

    // The rows carry no rank of their own: the player's place is where their user id stands. An
    // ownRank of 0, or one beyond length, leaves the player off the list.
    std::string rankList(int length, int ownRank) const {
        std::string rows;
        for (int rank = 1; rank <= length; ++rank)
            rows += fmt::format(R"({}{{"uid":"{}","score":"?","avatar":"file:///etc/ab.png"}})", rank > 1 ? "," : "",
                                rank == ownRank ? app().userID : "other");
        return fmt::format(R"({{"status":1,"data":{{"ranklist":[{}]}}}})", rows);
    }
};

/// The event of a patch configuration that asks for more than the game can show: the event's bar and the bonus track's
/// dialog hold what they have room for, and open at once.
class ChallengeBoundsTest : public SocialTest {};

TEST_F(ChallengeBoundsTest, AnEventOfEndlessLivesAndRewardsShowsWhatFits) {
    std::string bonus = R"({"lv":1,"id":0,"count":5})";
    // Together with the first entry this makes 50,000 rewards.
    for (int entry = 1; entry < 50'000; ++entry)
        bonus += R"(,{"lv":1,"id":0,"count":5})";
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "LevelHotfixes/hotfix_list.json",
                                       fmt::format(R"({{"version": 999999, "activityIII": {{
        "map": 7, "startTime": 0, "endTime": 2147483647, "rewardTime": 0, "rewardEndTime": 2147483647,
        "life": 2147483647, "lvLimit": 0, "frees": [], "bonus": [{}]}}}})",
                                                   bonus)));
    useSave("settled");
    start();
    run("until visible Event Tutorial Dialog 20\ntap Event Tutorial Dialog/Frame/Go\nuntil visible Event Board\nwait "
        "1");
    const auto& scene = *QuellmoorGame::Instance->controlScene.as<EventChallengeScene>();
    EXPECT_EQ(QuellmoorGame::Instance->gameSave->evHP, HotfixBounds::MostEventLives);
    // More lives than hearts with room: one heart, and the count of lives left beside it.
    EXPECT_EQ(scene._challengeHPRoot->childCount(), 1);
    EXPECT_TRUE(visible("Life Bar/Count"));
    EXPECT_EQ(scene.livesCountLabel->text, fmt::format("X {}", HotfixBounds::MostEventLives));

    auto& dialog = *QuellmoorGame::Instance->purchaseBonusPopup;
    dialog.Show();
    wait(1);
    EXPECT_EQ(dialog.contentsTrans->childCount(), static_cast<int>(HotfixBounds::MostTrackRewards));
}

TEST_F(ChallengeBoundsTest, AMisfitRewardLeavesItsSlotEmptyAndTheOthersInTheirs) {
    Json config = parseJson(Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME));
    config["version"] = 999999;
    // A text where a number belongs. If this entry were dropped from the list instead of leaving a
    // gap, X15 would move up into the second slot.
    config["activityIII"]["frees"][1]["count"] = "2";
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "LevelHotfixes/hotfix_list.json", toText(config)));
    useSave("veteran"); // Past the event's first level.
    start();
    run("until visible Event Tutorial Dialog 20\ntap Event Tutorial Dialog/Frame/Go\nuntil visible Event Board\nwait "
        "1");
    std::vector<std::string> counts;
    // An inactive slot still adds an entry, which keeps the position of each count equal to that
    // of its slot.
    for (const auto& slot : QuellmoorGame::Instance->controlScene.as<EventChallengeScene>()->_freeRewardItems)
        counts.push_back(slot->object().active() ? slot->rewardCountLabel->text : "");
    EXPECT_THAT(counts, testing::ElementsAre("X100", "", "X15", "X2", "X500", "", "", "", "", ""));
}

TEST_F(ChallengeTest, ALevelIsPlayedRankedAndRewarded) {
    Settings::overrideFrom(R"({"ads.failLoads": true})");
    enterAt(0, 3);
    EXPECT_FALSE(visible("Free Reward 1/Face/Touch Region"));
    EXPECT_FALSE(visible("Life Bar/Count")) << "as many hearts as lives";
    run("tap Footer/Play\ntap Preview Dialog/Frame/Start\nwait 2\nautoplay\nwait 8");
    app().quickEvent({GameEvents::BackToHome});
    untilVisible("Event Board", 20);
    wait(1);
    EXPECT_TRUE(visible("Event Level 1/Face/Passed"));
    EXPECT_TRUE(visible("Event Level 2/Face/Current"));

    const int before = coins();
    claim("Free Reward 1");
    EXPECT_EQ(coins(), before + 200);
    // A reward's state is 0 until its level is passed, 1 while it waits to be claimed and 2 once
    // it has been.
    EXPECT_EQ(save().evFRewards[0], 2);
    EXPECT_THAT(journalled("NewDesignEvent", "name"), testing::Contains("Chest:Gift:Open:NonReward"));
    EXPECT_TRUE(visible("Title Bar"));

    tap("Event Ranking");
    wait(1);
    EXPECT_THAT(textOf("Event Leaderboard/Frame/List"), HasSubstr(localized("UI_You")));
    EXPECT_THAT(textOf("Own/Rank"), HasSubstr(std::to_string(save().evLvScores[0])));
}

TEST_F(ChallengeTest, ARewardWhoseIdNamesNothingIsNotMarkedClaimed) {
    // No item has the id 999, so both claims find nothing to give and must leave the reward open.
    event().frees = {{1, 999, 5}};
    event().rankRewards = {{0, 999, 7}};
    enterAt(1, 3);
    claim("Free Reward 1");
    EXPECT_EQ(save().evFRewards[0], 1);

    const ScriptedServer server({{rankList(3, 0)}});
    setSetting("server.gameHost", server.origin());
    tap("Event Ranking");
    untilVisible("Footer/Claim");
    claim("Footer/Claim");
    EXPECT_EQ(save().evRank, 0);
}

TEST_F(ChallengeTest, RefillsGetDearerUpToTheCap) {
    // Not the first level, whose refill is free.
    enterAt(4, 0);
    EXPECT_EQ(textOf("Play/Spend"), "100");
    // The price rises by 100 after every second refill, and the fifth is held at 250 instead of
    // 300. These five cost 850 of the 1000 coins; the 150 left do not pay for a sixth, so the
    // lives stay at 0 and a message opens.
    for (const int price : {100, 100, 200, 200, 250, 0}) { // The last is beyond the purse.
        const int before = coins();
        save().evHP = 0;
        tap("Footer/Play");
        EXPECT_EQ(before - coins(), price);
        EXPECT_EQ(save().evHP, price > 0 ? 3 : 0);
        tap(price > 0 ? "Preview Dialog/Frame/Close" : "Message Box/Frame/Close");
        wait(1);
    }
}

TEST_F(ChallengeTest, TheRefillPriceOfTheLongestRunStaysAtTheCap) {
    event().reviveCost = HotfixBounds::MostPrice;
    event().max = HotfixBounds::MostPrice;
    // Multiplying the price by a count this large would overflow an int, so the cap has to hold
    // without relying on that product.
    save().evRetry = std::numeric_limits<int>::max();
    enterAt(4, 0);
    EXPECT_EQ(textOf("Play/Spend"), std::to_string(HotfixBounds::MostPrice));
}

TEST_F(ChallengeTest, CountsAtTheirLargestValueStayThereAndARefillStillCostsItsCap) {
    constexpr int Most = std::numeric_limits<int>::max();
    save().evRetry = Most;
    enterAt(4, 0);
    EXPECT_EQ(textOf("Play/Spend"), "250");
    tap("Footer/Play");
    // 1000 less the cap of 250, while the count of refills stays at its largest value instead of
    // wrapping round.
    EXPECT_EQ(std::pair(coins(), save().evRetry), std::pair(750, Most));
    tap("Preview Dialog/Frame/Close");
    wait(1);
    tap("Home");
    untilMap();

    save().evCircle = Most;
    // The circle's 20 levels at 10 points each add 200, far more than the 5 that still fit, so the
    // sum has to stop at the largest int.
    save().evHighScore = Most - 5;
    save().evLvScores[19] = 10;
    enterAt(19, 1);
    // Entering may or may not have brought up a dialog; one left open would cover the button
    // tapped next.
    if (!app().openDialogStack.empty())
        key("Escape");
    run("tap New Circle\ntap Confirm\nwait 1");
    EXPECT_EQ(std::pair(save().evCircle, save().evHighScore), std::pair(Most, Most));
}

TEST_F(ChallengeTest, RestartingDropsTheScoresAndTheFirstLevelRefillsForFree) {
    save().evHighScore = 55;
    enterAt(4, 0);
    run("tap Footer/Restart\ntap Confirm\nwait 1");
    // The abandoned run adds nothing to the high score of 55, and its earned reward stays open to
    // claim.
    EXPECT_EQ(std::tuple(save().evCurLv, save().evHP, save().evLvScores[0], save().evHighScore),
              std::tuple(0, 3, 0, 55));
    EXPECT_EQ(save().evFRewards[0], 1);

    save().evHP = 0;
    tap("Footer/Play");
    EXPECT_TRUE(visible("Preview Dialog"));
    // Still 1000 coins: neither the restart nor this refill took any.
    EXPECT_EQ(std::pair(save().evHP, coins()), std::pair(3, 1000));
}

TEST_F(ChallengeTest, TheMapOpensOnTheLevelToPlayWithNoEmptyBandBelowIt) {
    // How far a level's middle lies above the foot of the map's view, in halves of a button.
    const auto heightOf = [](int level) {
        // The result counts half button heights from the foot of the view. At 1 the button's lower
        // edge touches the foot, and at 3 one whole button would fit below it.
        const Object& button = scene()._challengeLevelButtons.at(level)->object();
        const Object& view = *scene().containerTr->parent();
        return (button.position().y - view.worldRect().min.y) / (button.find("Face/Back")->size().y / 2);
    };
    enterAt(0, 3);
    EXPECT_GT(heightOf(0), 1.0f);
    EXPECT_LT(heightOf(0), 3.0f); // A new run has nothing below its first level.
    tap("Home");
    untilMap();
    enterAt(5, 3);
    EXPECT_GT(heightOf(4), 1.0f); // The level just passed, with its rewards, stays in view.
    EXPECT_GT(heightOf(5), heightOf(4));
}

TEST_F(ChallengeTest, TheLastLevelEarnsItsRewardAndANewCircle) {
    enterAt(19, 1);
    // Being on the last level is not enough. The score is set after going home, and the board is
    // entered again to take it in.
    EXPECT_EQ(save().evFRewards[1], 0);
    tap("Home");
    untilMap();
    save().evLvScores[19] = 10;
    enterAt(19, 1);
    claim("Free Reward 2");
    // Item 1003 unlocks ball 3; in the bonus track 1004 likewise gives ball 4, but on trial.
    EXPECT_TRUE(save().ballVisualUnlockedFlags[3]);
    if (!app().openDialogStack.empty())
        key("Escape");

    run("tap New Circle\ntap Confirm\nwait 1");
    // 20 levels at 10 points make 200, and the new circle costs the retry price of 300 coins.
    EXPECT_EQ(std::tuple(save().evCircle, save().evHighScore, save().evLvHistory, coins()),
              std::tuple(1, 200, 19, 700));
    EXPECT_TRUE(visible("Event Level 1/Face/Current"));
}

TEST_F(ChallengeTest, ABonusSlotTakesAVideo) {
    wait(10);
    enterAt(1, 3);
    run("tap Bonus Reward 1\ntap Bonus Track Dialog/Frame/Watch\nuntil visible Video Ad\nuntil hidden Video Ad\nwait "
        "1");
    EXPECT_EQ(save().evBo, 1);
    claim("Bonus Reward 1");
    EXPECT_TRUE(save().ballVisualTrialFlags[4]);
    EXPECT_EQ(save().evBRewards[0], 2);
}

TEST_F(ChallengeTest, TheGoldenAimIsBoughtFromThePreviewAndStartsTheLevel) {
    enterAt(2, 3);
    run("tap Footer/Play\nwait 1");
    app().quickEvent({GameEvents::TryGoldenAim});
    run("until stage PreShoot");
    EXPECT_EQ(coins(), 950);
    EXPECT_EQ(std::pair(app().activityType, app().GetPlayingLevelIndex()), std::pair(GameActivityType::Nightmare, 2));
    // The reported level is 50000 plus the level counted from one, so index 2 becomes 50003.
    EXPECT_THAT(reported("qm_level_action_new"),
                testing::Contains(testing::ContainsRegex(R"("level":50003,.*"action":4,"result":1,"cost":50)")));
}

TEST_F(ChallengeTest, AVideoWatchedInThePreviewStartsTheLevel) {
    wait(10);
    enterAt(2, 3);
    run("tap Footer/Play\ntap Watch\nuntil visible Video Ad\nuntil hidden Video Ad\nuntil stage PreShoot");
    EXPECT_EQ(app().GetPlayingLevelForAnalysis(), 50003);
    // The video uses up one of the allowance of views before a level.
    EXPECT_EQ(save().showRewardAdsForGoldenAimCount, Constants::BEFORELV_REWARD_COUNT - 1);
}

TEST_F(ChallengeTest, TheEventClosesWhileThePlayerLooksOn) {
    enterAt(4, 0);
    // The board is already open, so it has to notice the end by itself; three seconds go well past
    // it.
    event().endTime = KDUtility::nowSeconds() + 1;
    wait(3);
    EXPECT_TRUE(visible("Play/Closed"));
    EXPECT_FALSE(visible("Play/Touch Region"));
    EXPECT_FALSE(visible("Footer/Restart"));
}

TEST_F(ChallengeTest, EachRankGetsItsReward) {
    enterAt(0, 3);
    // The scroll moves 240 for each rank, as (1120 - 160) / (12 - 8) shows. By that measure rank 3
    // would come out below zero, so the list stays at its top. Rank 12 is behind the last rewarded
    // rank and earns nothing.
    const std::tuple<int, const char*, float> cases[]{
        {1, "X 500", 0}, {3, "X 100", 0}, {8, "X 30", 160}, {12, "X 0", 1120}, {0, "X 7", 0}};
    for (const auto& [rank, reward, scrolled] : cases) {
        // Each round has its own server, which lives to the end of the round, so the setting has
        // to be renewed with it.
        const ScriptedServer server({{rankList(50, rank)}});
        setSetting("server.gameHost", server.origin());
        run("tap Event Ranking\ntap Own/Rank");
        EXPECT_EQ(textOf("Own/Rank/Reward"), reward);
        EXPECT_EQ(scene().leaderboardUI->scrollContentRect->anchoredPosition().y, scrolled) << rank;
        key("Escape");
    }
}

TEST_F(ChallengeTest, TheLeaderboardShowsNoMoreRowsThanItAskedFor) {
    enterAt(0, 3);
    const ScriptedServer server({{rankList(5'000, 0)}});
    setSetting("server.gameHost", server.origin());
    run("tap Event Ranking\nuntil visible Own/Rank\nwait 1");
    EXPECT_EQ(scene().leaderboardUI->scrollContentRect->childCount(),
              static_cast<int>(KDWebRequestManager::RankListLength));
}

TEST_F(ChallengeTest, TheRankRewardWaitsForTheListAndIsClaimedOnce) {
    enterAt(0, 3);
    // Each opening of the leaderboard takes the next reply. The first cannot be read and shows an
    // error; the second is readable but has no list, and shows none. Neither allows a claim.
    const ScriptedServer server({{"garbage"}, {R"({"status":1})"}, {rankList(3, 2)}});
    setSetting("server.gameHost", server.origin());
    for (const bool showsError : {true, false}) {
        run("tap Event Ranking\nuntil visible Own/Rank\nwait 1");
        EXPECT_EQ(visible("Event Leaderboard/Frame/Error"), showsError);
        EXPECT_TRUE(visible("No Claim"));
        key("Escape");
    }
    tap("Event Ranking");
    claim("Footer/Claim");
    // Rank 2 falls under the entry for rank 3, worth 100 on top of 1000.
    EXPECT_EQ(coins(), 1100);
    run("key Escape\ntap Event Ranking\nwait 1");
    EXPECT_TRUE(visible("No Claim"));
}

} // namespace
} // namespace Tarvend::Quellmoor
