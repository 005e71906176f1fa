/*
 * Checks how the player gets about in the whole game: between maps and levels, through dialogs,
 * and above all with the back key. Each test starts on the map, presses keys or calls the hub's
 * handlers, lets the game run until a scene or dialog has changed, and then looks at what is open,
 * visible or saved. Video rewards, banners, the event's countdown and paused sounds are covered
 * where they depend on the scene.
 */
#include "bot/Bot.h"
#include "core/HubTest.h"
#include "economy/techtree/TechtreeView.h"
#include "menus/KDMessageBox.h"
#include "menus/LevelPreviewView.h"
#include "menus/MarqueeView.h"
#include "menus/map/LevelMapScene.h"
#include "menus/settings/PlayerProfileDialog.h"
#include "menus/shop/ShopView.h"
#include "play/ShootBalls.h"
#include "services/ads/KDAdsManager.h"
#include "services/debug/DebugTools.h"
#include "social/friends/SignInDialogs.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

class Navigation : public HubTest {
protected:
    Navigation() { startOnMap(); }

    // The wait gives a dialog time to open or close before a test looks at it or presses again.
    void back() {
        key("Escape");
        wait(1.0f);
    }

    void goTo(int sceneIdx) {
        // The reference turns empty when the old scene is destroyed. Waiting for a scene alone
        // would end at once, with the old one still in place.
        const Ref<ControlScene> old = app().controlScene;
        app().reloadControlScene(sceneIdx);
        until([&] { return !old && app().controlScene; }, "the scene is switched");
        wait(3.0f);
    }

    void enterLevel() {
        // Chosen before the switch, so that the scene finds its level when it loads.
        app().settings->levelConfigIdx = 0;
        goTo(app().settings->themeList[0].gameSceneIndex);
    }
};

TEST_F(Navigation, BackClosesTheTopDialogAndThenAsksToQuit) {
    app().OnConfirmBuyCoin(0);
    // While the mask is up, back is ignored and the shop stays open.
    app().showProcessingMask();
    back();
    EXPECT_TRUE(app().shopView->IsShowing());
    app().hideProcessingMask();
    back();
    EXPECT_FALSE(app().shopView->IsShowing());

    back();
    EXPECT_EQ(app().MessageBox->m_ContentText->text, localized("UI_ConfirmQuitGame"));
    // A second press answers the question with no. Only the confirm button quits.
    back();
    EXPECT_FALSE(app().MessageBox->object().active());
    EXPECT_FALSE(Engine::quitRequested());
    back();
    app().MessageBox->OnClickConfirmButton();
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(Navigation, TheDebugGestureOpensTheCheatsOnlyForTesters) {
    key("T");
    // The gesture itself works for everybody and leaves a line in the log, but opens no dialog.
    EXPECT_TRUE(logged("QMNetwork.app().did: "));
    EXPECT_TRUE(app().openDialogStack.empty());
    app().isDebug = true;
    key("T");
    EXPECT_TRUE(app().debugModeDialog->toggle->isOpen());
}

TEST_F(Navigation, EachMapSetsItsActivityAndBackLeavesTheEvent) {
    goTo(SceneIndex::History);
    EXPECT_EQ(app().activityType, GameActivityType::Historic);
    goTo(SceneIndex::Event);
    EXPECT_EQ(app().activityType, GameActivityType::Nightmare);
    EXPECT_FALSE(app().activityButton->active());
    back();
    EXPECT_EQ(app().activityType, GameActivityType::Normal);
    EXPECT_TRUE(app().activityButton->active());
}

TEST_F(Navigation, TheHudIsLoadedOnceAndBackPausesAndResumesALevel) {
    enterLevel();
    // Holding a reference to the first display shows that the second level uses that very object.
    // The unchanged number of scenes shows that no second copy was loaded beside it.
    const Ref<GameSceneUIHub> hud = app().gameSceneUI;
    const std::size_t sceneCount = SceneLoader::all().size();
    enterLevel();
    EXPECT_EQ(app().controlScene.as<ShootBalls>()->_gameSceneUI, hud);
    EXPECT_EQ(SceneLoader::all().size(), sceneCount);

    back();
    EXPECT_TRUE(hud->pauseDlgToggle->isOpen());
    EXPECT_TRUE(PauseResumeGame::IsPaused());
    back();
    EXPECT_FALSE(hud->pauseDlgToggle->isOpen());
    EXPECT_FALSE(PauseResumeGame::IsPaused());
}

TEST_F(Navigation, AVideosRewardReachesTheHistoryMapAndTheRedPack) {
    goTo(SceneIndex::History);
    app().controlScene.as<LevelMapScene>()->onSelectedLevel(0);
    wait(1.0f);
    const int offersLeft = save().showRewardAdsForGoldenAimCount;
    // Called directly in place of watching a video. The reward uses up one offer and also starts
    // the level that was selected.
    KDAdsManager::Instance().OnAdsRewarded(RewardScene::BeforeLv);
    EXPECT_EQ(save().showRewardAdsForGoldenAimCount, offersLeft - 1);

    until([] { return app().controlScene.as<ShootBalls>() && app().gameSceneUI; }, "the level has begun");
    wait(1.0f);
    // Set to zero so that the expected 1 can only come from this reward.
    save().newRedPack = 0;
    KDAdsManager::Instance().OnAdsRewarded(RewardScene::AdForRedPack);
    EXPECT_EQ(save().newRedPack, 1);
}

TEST_F(Navigation, TheLastVideoForCoinsTakesItsButtonAway) {
    // With one offer left, the video brings the count to 0, and the button has to go with it.
    save().showInshopRewardAdsCount = 1;
    wait(10.0f); // The first video loads.
    ASSERT_TRUE(app().rewardAdsButton->active());
    app().onClickRewardButton();
    untilVisible("Video Ad");
    back();
    untilHidden("Video Ad");
    until([] { return !app().rewardAdsButton->active(); }, "the button has gone");
    EXPECT_EQ(save().showInshopRewardAdsCount, 0);
    EXPECT_FALSE(app().MessageBox->object().active());
}

TEST_F(Navigation, TheEventsButtonCountsDownToEachDeadlineAndThenGoes) {
    const ActivityConfigMKIII& event = *app().GetActivityConfigMKIII();
    // The loop sets the clock to 91 seconds before each deadline. The second of these moments must
    // not fall before the first deadline, or the event would still be on.
    ASSERT_LT(event.endTime + 90, event.rewardEndTime);
    for (const int deadline : {event.endTime, event.rewardEndTime}) {
        Clock::simulate(KDUtility::GetTime(deadline - 91));
        step();
        // The prefix accepts both 31 and 30 seconds, as the clock may move on during the step.
        EXPECT_THAT(app().activityTimerText->text, testing::StartsWith("0h:1m:3"));
        // The event is on only before the first deadline. Between the two, rewards can still be
        // collected.
        EXPECT_EQ(app().GetIsActivityOn(), deadline == event.endTime);
    }
    EXPECT_TRUE(app().GetIsActivityRewardOn());
    EXPECT_TRUE(app().activityButton->active());
    // From 91 seconds before the last deadline this leads to one second after it.
    skip(92);
    step();
    EXPECT_FALSE(app().activityButton->active());
}

TEST_F(Navigation, TheMarqueeTellsOfWithdrawals) {
    app().GenerateMarqueeMessages();
    step(2);
    // The pattern has to match the whole text; the name's ending and the amount are left open.
    EXPECT_THAT(app().marqueeView->m_Text->text, testing::MatchesRegex("恭喜玩家..提现获得[0-9]+元"));
}

TEST_F(Navigation, LeavingALevelFreesTheSourcesOfPausedSounds) {
    enterLevel();
    AudioPlayer& player = *app().audioPlayer;
    // Each sound occupies a source, so the loop ends when none is idle.
    while (player.idleSourceCount() > 0)
        player.playOnce(soundKey("explosion"));
    player.pauseAll();
    // Unpaused sounds would finish in this time and give their sources back. Paused ones do not,
    // so leaving the level has to free them.
    wait(2.0f);
    ASSERT_EQ(player.idleSourceCount(), 0);
    app().backToTitle();
    untilMap();
    EXPECT_GT(player.idleSourceCount(), 20);
}

TEST_F(Navigation, BannersGoWithTheWindowAndComeBackOnlyInALevel) {
    // Both banners must vanish as soon as the window loses the game. Which one returns depends on
    // where the player is.
    const auto leaveAndReturn = [this] {
        setPaused(true);
        EXPECT_FALSE(visible("Top Banner") || visible("Centred Banner"));
        setPaused(false);
        wait(1.0f);
    };
    wait(8.0f); // The banners load.
    leaveAndReturn();
    EXPECT_FALSE(visible("Top Banner"));

    Bot(*this).enter({.index = 7});
    leaveAndReturn();
    EXPECT_TRUE(visible("Top Banner"));

    // Leaving the window may have opened the pause dialog already, and back would then close it.
    if (!app().gameSceneUI->pauseDlgToggle->isOpen())
        back();
    // The purchase keeps the banners away even in a level. Taking it back shows that nothing else
    // was hiding them.
    save().interstitialRemoved = true;
    leaveAndReturn();
    EXPECT_FALSE(visible("Top Banner"));
    save().interstitialRemoved = false;
    leaveAndReturn();
    EXPECT_TRUE(visible("Centred Banner"));
}

TEST_F(Navigation, BackLeavesAloneWhatMustBeAnsweredAndClosesTheRest) {
    // Tells whether the dialog withstood the key. One that did is closed here, so that it does not
    // catch the key press meant for the next case.
    const auto survivesBack = [this](const Component& dialog) {
        auto& toggle = dialog.object().require<OpenCloseDialog>();
        back();
        const bool survived = toggle.isOpen();
        if (survived)
            toggle.closeImmediately();
        return survived;
    };
    app().syncFBProgressDialogToogle->Show();
    EXPECT_TRUE(survivesBack(*app().syncFBProgressDialogToogle));
    app().OnClickProfileButton();
    EXPECT_FALSE(survivesBack(*app().profileDialog));
    tap("Level 8");
    untilVisible("Preview Dialog");
    wait(1.0f);
    EXPECT_FALSE(survivesBack(*app().levelPreview));

    app().techtreeView->open();
    // The tutorial lies on top of the tech tree and withstands back. Once it is closed, the same
    // key closes the tree beneath.
    app().techtreeView->tutorDlgToggles[1]->openImmediately();
    EXPECT_TRUE(survivesBack(*app().techtreeView->tutorDlgToggles[1]));
    EXPECT_FALSE(survivesBack(*app().techtreeView));
    untilMap();
}

TEST_F(Navigation, BackClaimsTheRewardForSigningIn) {
    // A copy, to compare with after the reward has been paid out.
    const auto stock = save().itemAmounts;
    app().RewardForFBDiaolog->Show();
    wait(1.0f);
    // Back closes this dialog as its button would, so the reward is not lost.
    back();
    EXPECT_FALSE(app().RewardForFBDiaolog->object().active());
    wait(5.0f);
    EXPECT_NE(save().itemAmounts, stock);
}

TEST_F(Navigation, BackGivesUpALostLevelButStaysOnItsResult) {
    for (const int videosLeft : {1, 0}) {
        // The videos left decide which box follows a defeat: the offer of a video with one left,
        // the plain dialog with none. Back gives up in both.
        save().showFailedLvRewardAdsCount = videosLeft;
        Bot bot(*this);
        bot.enter({.index = 7});
        bot.lose();
        untilVisible(videosLeft > 0 ? "Continue Offer" : "Continue Dialog");
        wait(1.0f);
        back();
        untilVisible("Game Over Dialog", 2.0f);
        back();
        EXPECT_TRUE(visible("Game Over Dialog"));
        // The result must be left by its own button, and the next round needs the map again.
        tap("Game Over Dialog/Frame/Home");
        untilMap(20.0f);
    }
}

TEST_F(Navigation, BackClosesTheSlotOfAWonLevelButNotItsResult) {
    Bot(*this).enter({.index = 7});
    // The win is declared directly, so the test does not depend on how well the bot plays.
    Bot::level()->completeLevel();
    untilVisible("Slot Popup", 20.0f);
    wait(3.0f);
    back();
    EXPECT_FALSE(visible("Slot Popup"));
    // With the slot closed, the result is on top, and a second press must not close that as well.
    back();
    EXPECT_TRUE(visible("Complete Dialog"));
}

} // namespace
} // namespace Tarvend::Quellmoor
