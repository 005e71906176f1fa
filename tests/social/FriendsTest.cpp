/*
 * Signs players in to the simulated social network and checks what follows: cloud saves, friends
 * on the map and in rankings, gifts, and rewards for invitations. The two-device tests run one
 * game after another against a shared server, each from its own folder, so what one device uploads
 * is what the next one finds. The other tests use one game and often put a scripted server in
 * place of the real answers, to show that a bad, missing or late reply neither loses progress nor
 * wrongly signs anyone in.
 */
#include "play/ShootBalls.h"
#include "social/SocialFixtures.h"
#include "social/friends/FriendDisplays.h"
#include "social/friends/InviteDialogs.h"
#include "social/friends/InviteRewards.h"
#include "social/gifts/QMFriendGiftTool.h"
#include "support/SharedServer.h"

#include <thread>

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Devices that take turns at one server.
class TwoDevicesTest : public SocialTest {
protected:
    // The game has to stop here, while the server and the folder it uses still exist: members are
    // destroyed after this body and before the base class.
    ~TwoDevicesTest() override { quit(); }

    // The first visit to a device copies the settled save; later visits find the folder as that
    // device left it. The game is stopped before its files are touched, and the settings are
    // written before the launch that reads them.
    void switchTo(const std::string& device) {
        quit();
        const Files::Path folder = _world.path() / device;
        const Files::Path settings = _world.path() / "settings.json";
        if (!std::filesystem::exists(folder))
            std::filesystem::copy(Files::executableFolder() / "test-saves/settled", folder);
        ASSERT_TRUE(Files::writeAtomically(
            settings, fmt::format(R"({{"server.address": "{}", "ads.failLoads": true}})", _server.origin())));
        launch({folder, settings});
        untilMap();
        wait(1);
    }

    void uploadAtLevel(int level) {
        save().highestLevel = level;
        app().saveGame();
        network().uploadSave();
        network().uploadProgress();
        wait(0.5f);
    }

private:
    // Declared before the server, which gets its path, and therefore destroyed after it.
    TemporaryFolder _world;
    SharedServer _server{_world.path()};
};

TEST_F(TwoDevicesTest, FriendsSeeEachOtherAndTradeAGift) {
    switchTo("ann");
    signInAndCollect("Ann");
    // Kept for the second run as this device, where no new sign-in takes place.
    const std::string ann = network().GetFacebookID();
    uploadAtLevel(5);

    switchTo("bob");
    signInAndCollect("Bob");
    EXPECT_TRUE(visible("Level 5/People/Pin"));
    tap("Ranking");
    // The order counts: Bob's row has to come before Ann's.
    EXPECT_THAT(textOf("Leaderboard/Frame/List"), testing::ContainsRegex("Bob.*Ann"));
    key("Escape");
    tap("Gifts");
    tap("Friend0/Button/Button Frame/Send Button");
    untilVisible("Friend0/Button/Button Frame/Sent Button");

    switchTo("ann");
    EXPECT_EQ(network().GetFacebookID(), ann) << "the sign-in outlasts the run";
    tap("Gifts");
    untilVisible("Friend0");
    EXPECT_THAT(textOf("Friend0"), HasSubstr("Bob"));
    tap("Friend0/Button/Button Frame/Accept Button");
    untilVisible("Friend0/Button/Button Frame/Return Button");
    EXPECT_EQ(QMFriendGiftTool::BallIsExpire(), 5);

    // value() throws if no token was stored, so the checks below cannot pass for want of one.
    const std::string token = LocalSaveGame::GetFBToken().value();
    for (const std::string& secret : {token, Settings::text("social.appSecret"), std::string("/upload/")}) {
        EXPECT_FALSE(logged(secret)) << secret;
        EXPECT_THAT(*Files::read(Files::dataFolder() / "device.jsonl"), testing::Not(HasSubstr(secret)));
    }
}

TEST_F(TwoDevicesTest, AWonLevelComesBackOnAnotherDevice) {
    switchTo("old");
    signInAndCollect("Ann");
    // Playing the level after the highest makes the win raise the highest by exactly one.
    const int level = save().highestLevel;
    run(fmt::format("level normal {}\nautoplay", level + 1));
    untilVisible("Friend Score");
    wait(8);
    ASSERT_EQ(save().highestLevel, level + 1);

    switchTo("new");
    signIn("Ann");
    tap("Use Cloud");
    // Closing the question goes back to the choice without applying the cloud's copy; only Confirm
    // applies it.
    tap("Message Box/Frame/Close");
    EXPECT_TRUE(visible("Sync Dialog"));
    tap("Use Cloud");
    tap("Confirm");
    wait(3);
    untilMap();
    EXPECT_EQ(save().highestLevel, level + 1);
    EXPECT_TRUE(network().IsLogin());
}

TEST_F(TwoDevicesTest, KeepingTheLocalSaveReplacesTheCloudsCopy) {
    switchTo("ahead");
    signInAndCollect("Ann");
    uploadAtLevel(9);

    switchTo("behind");
    save().highestLevel = 4;
    signIn("Ann");
    run("tap Keep Local\ntap Confirm\nwait 1");
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 4);

    switchTo("third");
    signIn("Ann");
    // This device starts from a fresh copy, so the 4 can only come from the cloud. The spaces keep
    // it from matching part of a larger number such as 14.
    EXPECT_THAT(textOf("Sync Dialog"), HasSubstr(" 4 "));
}

TEST_F(TwoDevicesTest, ASyncThatFailsNeverOverwritesTheCloud) {
    switchTo("ahead");
    signInAndCollect("Ann");
    uploadAtLevel(9);

    switchTo("behind");
    // A server error, a reply that is not JSON, and JSON with nothing in it. The sign-in itself
    // works each time, and only the download fails.
    for (const ScriptedServer::Reply& reply : {ScriptedServer::Reply{"oops", 500}, {"<html>"}, {"{}"}}) {
        const ScriptedServer storage({reply});
        setSetting("server.downloadUrl", storage.origin() + '/');
        signIn("Ann");
        ASSERT_TRUE(network().IsLogin());
        // No sync has succeeded yet, so this upload must not replace the cloud's level 9.
        uploadAtLevel(2);
        network().LogoutFacebook();
    }
    setSetting("server.downloadUrl", "");
    signIn("Ann");
    // Had one of the uploads above gone through, the cloud would offer 2 here.
    EXPECT_THAT(textOf("Sync Dialog"), HasSubstr(" 9 "));
    EXPECT_TRUE(network().mayUpload());
}

class FriendsTest : public SocialTest {
protected:
    FriendsTest() { startOnMap(); }
};

TEST_F(FriendsTest, ACancelledOrFailedSignInSaysSo) {
    for (const char* answer : {"Cancel", "Continue"}) {
        // A local port where no server is expected. Cancel ends the sign-in on the phone, while
        // Continue passes there and then fails to reach the network; both have to end in the same
        // message.
        setSetting("social.graphUrl", "http://127.0.0.1:1");
        run("tap Ranking\ntap Leaderboard/Frame/Footer/Log In\ntap Login Dialog/Frame/Log In");
        tap(std::string("Sign In/Card/") + answer);
        untilVisible("Message Box");
        EXPECT_THAT(textOf("Message Box"), HasSubstr(localized("UI_FailedLoginFB")));
        EXPECT_FALSE(network().IsLogin());
        // A failed sign-in must not leave the game's time slowed or stopped.
        EXPECT_EQ(Time::scale(), 1.0f);
        tap("Confirm");
    }
}

TEST_F(FriendsTest, ATokenCountsOnlyWithItsUser) {
    // A clear refusal, an unreadable reply and a valid token without a user bring the sign-in up
    // again. A reply without a verdict does not, though it signs nobody in either.
    const std::pair<const char*, bool> asksAgain[]{{"garbage", true},
                                                   {R"({"data":{}})", false},
                                                   {R"({"data":{"is_valid":false}})", true},
                                                   {R"({"data":{"is_valid":true}})", true}};
    for (const auto& [answer, asks] : asksAgain) {
        const ScriptedServer graph({{answer}});
        setSetting("social.graphUrl", graph.origin());
        network().LoginFacebookWithToken("token");
        step(3);
        EXPECT_FALSE(network().IsLogin()) << answer;
        ASSERT_EQ(visible("Sign In"), asks) << answer;
        // The sign-in screen is closed so that the next round starts without it.
        if (asks)
            tap("Sign In/Card/Cancel");
    }
}

TEST_F(FriendsTest, NoAnswerOfTheNetworkBreaksTheGame) {
    signInAndCollect("Ann");
    tap("Gifts");
    // Wrong in different ways: nothing, an array or object without content, a number in place of a
    // list, a null entry, a number for a name, and batched replies whose bodies are themselves
    // JSON text.
    for (const char* answer : {"", "[]", "{}", R"({"data":7,"to":{}})", R"({"data":[null,{"id":"../x","name":4}]})",
                               R"([{"body":"{\"data\":[{\"id\":\"x\"}]}"},{"body":"{\"data\":[{}]}"}])"}) {
        const ScriptedServer server({{answer}});
        setSetting("server.address", server.origin());
        network().GetPlayerInfoOfMySelf();
        network().GetFriendsPlayingThisGame();
        network().FB_FetchFriendsAndGifts();
        network().FB_SendGifts({"1"}, "", "");
        step(10);
        network().FB_FetchGifts();
        network().uploadSave();
        step(10);
        // This turns true when the friends request has ended, and even an unusable answer has to
        // end it.
        EXPECT_TRUE(network().GetFriendsInGame()) << answer;
    }
}

TEST_F(FriendsTest, AWonLevelIsKeptWhateverTheServerDoes) {
    Settings::overrideFrom(R"({"ads.failLoads": true})");
    signInAndCollect("Ann");
    // The empty optional means no connection at all; the last reply never comes.
    const std::optional<ScriptedServer::Reply> replies[]{
        std::nullopt, {{"oops", 500}}, {{"<html>"}}, {{.hangs = true}}};
    for (const auto& reply : replies) {
        // A server is made even for the round without a connection, but the address then points
        // elsewhere, so its list of requests stays empty and the comparison below holds in each
        // round.
        const ScriptedServer server({reply.value_or(ScriptedServer::Reply())});
        setSetting("server.address", reply ? server.origin() : "http://127.0.0.1:1");
        const int next = save().highestLevel + 1;
        run(fmt::format("level normal {}", next));
        app().controlScene.as<ShootBalls>()->completeLevel();
        wait(10);
        // Read from disk, since the win must already be stored there and not only in the running
        // game.
        EXPECT_EQ(LocalSaveGame::load().highestLevel, next);
        EXPECT_EQ(server.requests().empty(), !reply) << "the upload was tried";
        // The next round goes on from the stored save, so its level is one higher again.
        relaunch();
        untilVisible("Top Bar");
        wait(3);
    }
}

// These time-outs are in real time.
TEST_F(FriendsTest, LongSilenceEndsASyncAndAFriendsRequest) {
    signInAndCollect("Ann");
    const ScriptedServer server({{.hangs = true}});
    setSetting("server.address", server.origin());
    bool syncEnded = false;
    // Registered before the sync starts, so that its end cannot be missed. The callback refers to
    // a local and is of use only within this test.
    network().OnSyncFacbookProgress.add(Callback<const DownloadObject&>::unowned([&] { syncEnded = true; }));
    network().SyncMyFacebookProgress();
    network().GetFriendsPlayingThisGame();

    // Stepping the game does not make real time pass, hence the sleep. The limit keeps a sync that
    // never ends from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(syncEnded && network().GetFriendsInGame()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        step();
    }
    EXPECT_TRUE(syncEnded);
    // A sync without an answer leaves it unknown what the cloud holds, so uploads stay blocked.
    EXPECT_FALSE(network().mayUpload());
    EXPECT_EQ(network().GetFriendsWithProgress().size(), 4u) << "the old list stays";
}

TEST_F(FriendsTest, InvitedFriendsCountOnceAndEarnTheirTier) {
    signInAndCollect("Ann");
    EXPECT_EQ(save().inviteNum, 4);
    run("tap Ranking\ntap Footer/Invite\ntap Invite Dialog/Frame/Invite\ntap Friend 0\ntap Friend 1");
    int invited = 0;
    // The count covers only the friends picked in this round, not those who already play.
    network().OnInviteFriendsFinish.add(Callback<int>::unowned([&](int count) { invited = count; }));
    run("tap Friend Picker/Card/Continue\nwait 0.2");
    EXPECT_EQ(invited, 2);

    run("relaunch\nuntil map\nwait 1\ntap Ranking\ntap Footer/Invite\ntap Invite Reward Dialog/Frame/Claim\nwait 10");
    EXPECT_GT(save().addBallTime, KDUtility::nowSeconds());
    // The 4 friends known at sign-in and the 2 invited make 6. Counting the first four again after
    // the relaunch would have given 10.
    EXPECT_EQ(textOf("Standing/Progress"), "6/10");
}

TEST_F(FriendsTest, ATierRewardOpensOnlyOnceTheInviteDialogStands) {
    signIn("Ann");
    tap("Connect Reward Dialog/Frame/Claim");
    untilVisible("Invite Dialog");
    // The reward must come on top of the dialog, not ahead of it.
    EXPECT_FALSE(visible("Invite Reward Dialog"));
    // It opens with the friends of now: nothing under the reward changes as that comes.
    const std::string opening = textOf("Invite Dialog/Frame/Text");
    EXPECT_TRUE(visible("Standing/Progress"));
    untilVisible("Invite Reward Dialog");
    // Full opacity means that the dialog below had finished fading in when the reward opened.
    EXPECT_EQ(findVisible("Invite Dialog/Frame").front()->require<CanvasGroup>().alpha, 1.0f);
    EXPECT_EQ(textOf("Invite Dialog/Frame/Text"), opening);
}

TEST_F(FriendsTest, ATierRewardCountsTheFriendsWhoPlay) {
    signIn("Ann");
    tap("Connect Reward Dialog/Frame/Claim");
    untilVisible("Invite Reward Dialog");
    ASSERT_EQ(network().GetFriendsCount(), 4);
    EXPECT_EQ(textOf("Invite Reward Dialog/Frame/Text"), "已经有 4 位好友和你一起玩了！");

    // Past the last tier, and on one.
    for (const auto& [friends, text] :
         {std::pair{16, "已经有 16 位好友和你一起玩了！"}, std::pair{5, "已经有 5 位好友和你一起玩了！"}}) {
        // The text has to give the number passed in, even where it lies beyond the last tier.
        app().inviteRewardDialog->Show(0, friends);
        EXPECT_EQ(textOf("Invite Reward Dialog/Frame/Text"), text) << friends << " friends";
    }
}

TEST_F(FriendsTest, TheRewardsOfSeveralTiersAreCombined) {
    // Turns each combined reward into a short word: the amount for coins, "balls" for the one-day
    // ball handler, recognised by its address, and "skin" for the rest. The cast to a reference
    // throws if a handler is of another kind.
    const auto rewards = [&](int start, int end) {
        std::vector<std::string> names;
        for (const PendingReward& reward : FBRewardHelper::generateCombinedList(start, end)) {
            const auto& handler = dynamic_cast<ItemRewardHandler&>(*reward.handler);
            names.push_back(reward.item == app().coinType                 ? std::to_string(handler.max)
                            : &handler == app().settings->dummyOneDayBall ? "balls"
                                                                          : "skin");
        }
        return names;
    };
    // Coins from separate tiers become one entry: the range from 0 gives 100, while the one from 4
    // gives only 50, so the other 50 are earned at 4 friends or fewer. An empty range gives
    // nothing.
    EXPECT_THAT(rewards(0, 11), ElementsAre("100", "balls"));
    EXPECT_THAT(rewards(4, 16), ElementsAre("balls", "50", "skin"));
    EXPECT_THAT(rewards(12, 12), ElementsAre());

    FbInviteFriendHandler handler;
    handler.rewardLevel = 3;
    handler.process();
    EXPECT_NE(save().ballVisualIdx, 0);

    // With all balls but number 5 unlocked the skin reward has nothing left to give, so 5 is not
    // among those it hands out. It pays 50 coins instead, which join the other 50 in this range to
    // make 100.
    save().ballVisualUnlockedFlags.fill(true);
    save().ballVisualUnlockedFlags[5] = false;
    EXPECT_THAT(rewards(9, 15), ElementsAre("100"));
    const int before = coins();
    handler.process();
    EXPECT_EQ(coins(), before + 50);
}

TEST_F(FriendsTest, ALevelListsTheBestThreeWhoPassedIt) {
    signInAndCollect("Ann");
    // Index 4 holds level 5, as levels are counted from one in bestScoresOn. The score is high
    // enough to put the player first.
    save().levelHighscores[4] = 1'000'000;
    const std::vector<FriendsObject> best = bestScoresOn(5);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].Name, "Ann");
    EXPECT_GE(best[1].Score, best[2].Score);
    // Fewer than three have passed this level, and the list is not filled up.
    EXPECT_EQ(bestScoresOn(30).size(), 2u);
    // Only the id is set on the left side, so the player is sorted ahead by identity and not by a
    // score.
    EXPECT_TRUE(KDComparerScoreWithMyself({.UserID = network().GetFacebookID()}, best[1]));
}

} // namespace
} // namespace Tarvend::Quellmoor
