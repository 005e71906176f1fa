/*
 * Checks when a player's local save is bound to the signed-in account, replaced by the cloud copy,
 * or uploaded over it. The fixture signs a player in, and the tests then report a finished
 * download to the hub themselves, with a chosen status and, where needed, a copy written to disk
 * first. Where the hub asks which save to keep, answer replies, and uploaded syncs again to see
 * what the server ended up with.
 */
#include "core/HubTest.h"
#include "social/friends/KDFBManager.h"
#include "social/friends/SignInDialogs.h"
#include "social/network/DownloadObject.h"

namespace Tarvend::Quellmoor {
namespace {

/// A player who has just signed in, before the hub has heard anything of the cloud.
class CloudSave : public HubTest {
protected:
    CloudSave() {
        startOnMap();
        network().LoginFacebook();
        tap("Name");
        type("Ada");
        tap("Continue");
        until([] { return network().IsLogin(); }, "the player is signed in");
        save().highestLevel = 5;
    }

    static KDFBManager& network() { return *KDFBManager::Instance; }
    static std::string me() { return network().GetFacebookID(); }
    static Files::Path copyPath() { return Files::dataFolder() / (CloudFiles::saveName(me()) + ".txt"); }
    static bool asking() { return app().syncFBProgressDialogToogle->object().active(); }
    static void answer(bool takeCloud) { app().syncFBProgressDialogToogle->OnConfirmSyncFB(takeCloud); }

    static void downloadEnds(int status) {
        app().OnSyncFacebook({.DownloadResult = status == 200, .Name = copyPath().filename(), .ResponseCode = status});
    }

    static void downloadBrings(const GameSave& copy) {
        // The copy has to be on disk before the hub is told that the download has ended.
        ASSERT_TRUE(Files::writeAtomically(copyPath(), LocalSaveGame::toJson(copy)));
        downloadEnds(200);
    }

    /// What the server really holds.
    std::optional<GameSave> uploaded() {
        // The first wait gives an upload under way time to finish, the second lets the new
        // download arrive.
        wait(1.0f);
        network().SyncMyFacebookProgress();
        wait(1.0f);
        return LocalSaveGame::tryLoadCloudCopy(copyPath());
    }
};

TEST_F(CloudSave, OnlyAMissingCopyLetsTheLocalSaveBeBoundAndUploaded) {
    // Neither status says that there is no copy, so binding or uploading now could overwrite one.
    // Only the 404 below settles it.
    for (const int failure : {0, 500})
        downloadEnds(failure);
    EXPECT_EQ(save().bindedFacebookID, "");
    EXPECT_FALSE(asking());
    EXPECT_FALSE(uploaded());

    downloadEnds(404);
    EXPECT_TRUE(app().RewardForFBDiaolog->object().active());
    EXPECT_TRUE(app().waitForShowInviteFB);
    EXPECT_EQ(uploaded().value().bindedFacebookID, me());
}

TEST_F(CloudSave, ThePlayerIsAskedOnlyWhenTheOwnCopyIsFurtherOn) {
    save().bindedFacebookID = me();
    downloadBrings({.highestLevel = 5});
    EXPECT_FALSE(asking());
    downloadBrings({.highestLevel = 6});
    ASSERT_TRUE(asking());
    EXPECT_EQ(app().syncFBProgressDialogToogle->contentLabel->text, localized("UI_FBSyncOldDesc", 6, 5));

    answer(false);
    // Keeping the local save discards the downloaded copy, and the local level 5 then replaces the
    // 6 on the server.
    EXPECT_FALSE(Files::exists(copyPath()));
    EXPECT_EQ(uploaded().value().highestLevel, 5);
}

TEST_F(CloudSave, TakingTheCopyRestartsWithItAndSignsInAgain) {
    const Ref<QuellmoorGame> oldHub = app();
    const std::string user = me();
    // Level 2 is below the local 5, so finding it afterwards shows that the copy was taken as it
    // is and not merged. Its evRank of 2, beside an evMap of -1, comes back as 0.
    downloadBrings({.highestLevel = 2, .evMap = -1, .evRank = 2});
    answer(true);
    until([&] { return !oldHub; }, "the game restarts");
    untilStarted();
    wait(1.0f);
    EXPECT_EQ(save().highestLevel, 2);
    EXPECT_EQ(save().evRank, 0);
    EXPECT_EQ(save().bindedFacebookID, user);
    EXPECT_EQ(journalled("PreviouslyConnected:True"), 1);
}

TEST_F(CloudSave, ACopyThatHasGoneLeavesTheLocalSaveAlone) {
    downloadBrings({.highestLevel = 9});
    Files::remove(copyPath());
    const GameSave before = save();
    answer(true);
    EXPECT_EQ(save(), before);
}

TEST_F(CloudSave, AnotherUsersSaveCanBeLeftForAFreshOne) {
    save().bindedFacebookID = "somebody else";
    // The save is bound to another user, so accepting starts a new one, with 100 coins and level
    // 0, instead of loading a copy.
    downloadEnds(403);
    ASSERT_TRUE(asking());
    answer(true);
    EXPECT_EQ(app().itemStore->GetItemAmount(ItemIndex::Coin), 100);
    EXPECT_TRUE(app().waitForRestart);
    EXPECT_EQ(uploaded().value().highestLevel, 0);
}

} // namespace
} // namespace Tarvend::Quellmoor
