/*
 * Plays the real game with a bot and checks what each ad placement gives, when interstitials
 * appear and which events a level reports. Most placements run twice, once with the video watched
 * and once with it skipped, and the same expectation covers both through the watched flag. A test
 * brings the game to the offer, notes the balance or counter, lets the video run and compares. The
 * remaining tests cover videos that load late or not at all, the rule for interstitials and the
 * journal of a played level. All of them reach the game through its single instance, so the map
 * has to be up before the helpers are used.
 */
#include "bot/Bot.h"
#include "core/App.h"
#include "economy/cash/CashPopups.h"
#include "engine/io/Settings.h"
#include "menus/LevelPreviewView.h"
#include "menus/MenuReports.h"
#include "play/ShootBalls.h"
#include "services/ads/VXAdmobHelper.h"
#include "social/challenge/ChallengeDialogs.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/completion/LevelCompletionDialog.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;

class AdsInPlayTest : public GameTest {
protected:
    static QuellmoorGame& app() { return *QuellmoorGame::Instance; }
    static GameSave& save() { return *app().gameSave; }
    static int balance(int item) { return app().itemStore->GetItemAmount(item); }

    // The eight seconds on the map give the preload time to ask for a video. A test that needs the
    // state before the preload calls startOnMap by itself.
    void startWithAds() {
        startOnMap();
        wait(8);
    }

    // Tests speak of levels by number, counted from 1, while the game counts from 0, so level 8 is
    // entered as index 7.
    void enterLevel(int number) { bot.enter({.index = number - 1}); }

    void win() {
        Bot::level()->completeLevel();
        untilVisible("Slot Popup", 20);
    }

    /// Calls every volley back at once.
    void lose() {
        // The loop ends when awaitTurn reports that no further turn is coming, which is the moment
        // the offer to continue is due.
        while (bot.awaitTurn()) {
            bot.shoot(15);
            app().quickEvent({GameEvents::Recall});
        }
        untilVisible("Continue Offer");
    }

    Bot bot{*this};
};

/// Each case runs with its video watched to the end, and with it skipped.
class PlacementTest : public AdsInPlayTest, public WithParamInterface<bool> {
protected:
    PlacementTest() { startWithAds(); }

    void video(std::string_view button) {
        tap(button);
        finishVideo();
    }

    void finishVideo() {
        untilVisible("Video Ad");
        // Escape is pressed in both runs and must not end the video, since the watched run still
        // expects its reward. The outcome is decided by the tap on Skip alone.
        key("Escape");
        if (!watched)
            tap("Skip");
        untilHidden("Video Ad");
        // The reward or the close reaches the game some time after the video has gone, so the
        // result is not read at once.
        wait(6);
    }

    // In the sums below the flag counts as 1 or 0, so 1 + watched is 2 after a full video and 1
    // after a skipped one.
    const bool watched = GetParam();
};

// Bool() yields false and true, and the lambda turns them into readable endings such as
// Video/PlacementTest.Coins/Watched.
INSTANTIATE_TEST_SUITE_P(Video, PlacementTest, Bool(), [](auto info) { return info.param ? "Watched" : "Skipped"; });

TEST_P(PlacementTest, Coins) {
    const int coins = balance(ItemIndex::Coin);
    video("Free Coins");
    EXPECT_EQ(balance(ItemIndex::Coin) - coins, watched ? 100 : 0);
    // The count is read from the stored save, not from the one in memory, so it also shows that
    // the change was written.
    EXPECT_EQ(LocalSaveGame::load().showInshopRewardAdsCount, Constants::INSHOP_REWARD_COUNT - watched);
}

TEST_P(PlacementTest, CoinsInAPausedLevel) {
    enterLevel(8);
    tap("Pause");
    const int coins = balance(ItemIndex::Coin);
    app().onClickRewardButton();
    finishVideo();
    EXPECT_EQ(balance(ItemIndex::Coin) - coins, watched ? 100 : 0);
    // The video must leave the pause of the level as it was, whether or not it paid.
    EXPECT_TRUE(PauseResumeGame::IsPaused());
}

TEST_P(PlacementTest, Life) {
    save().curHp = 1;
    // Recovery over time is counted from this second, so that the additional life can be put down
    // to the video.
    save().hpRT = KDUtility::nowSeconds();
    app().ShowRecoverStaminaDiaolog();
    video("Watch");
    EXPECT_EQ(save().curHp, 1 + watched);
}

TEST_P(PlacementTest, BonusGame) {
    save().bonusFreePlay = false;
    save().highestLevel = 20;
    app().ResetBonusTimer();
    app().OnClickBonusGameButton();
    video("Watch");
    // A level exists only once the game has been entered, so its presence shows that the video
    // opened the bonus game.
    EXPECT_EQ(Bot::level() != nullptr, watched);
}

TEST_P(PlacementTest, CheckIn) {
    Clock::advance(TimeSpan::ofDays(1));
    relaunch();
    untilVisible("Check-In Dialog");
    // The relaunch starts the game anew, so the preload needs its eight seconds again.
    wait(8);
    const int day = save().nextCheckInReward;
    video("Watch");
    EXPECT_EQ(save().nextCheckInReward, day + watched);
}

TEST_P(PlacementTest, EventBonusTrack) {
    save().highestLevel = 20;
    app().OnClickNightMareButton();
    wait(3);
    app().purchaseBonusPopup->Show();
    video("Watch");
    EXPECT_EQ(save().evBo, watched ? 1 : 0);
}

TEST_P(PlacementTest, BallOnTrial) {
    tap("Level 8");
    video("Watch");
    EXPECT_EQ(save().showRewardAdsForGoldenAimCount, Constants::BEFORELV_REWARD_COUNT - watched);
    // The assertion ends the test when the level is missing, before the lines below follow the
    // pointer.
    ASSERT_EQ(Bot::level() != nullptr, watched);
    if (watched)
        EXPECT_EQ(Bot::level()->containerTr->child(0).require<Image>().sprite,
                  Sprite(fmt::format("balls/skin-{}", app().levelPreview->GetBallIndex())));
}

TEST_P(PlacementTest, FreePowerUp) {
    enterLevel(11);
    // This is a copy, so the later comparison shows that the free power-up was used without
    // touching the stock.
    const auto stock = save().itemAmounts;
    tap("Free Power-up");
    video("Watch");
    ASSERT_EQ(visible("Reward Item Dialog"), watched);
    // The reward dialog exists in the watched run alone and is closed before the turn is awaited.
    if (watched)
        key("Escape");
    EXPECT_TRUE(bot.awaitTurn());
    EXPECT_FALSE(PauseResumeGame::IsPaused());
    EXPECT_THAT(reported("qm_level_use_new"), SizeIs(watched ? 1 : 0));
    EXPECT_EQ(save().itemAmounts, stock);
    // The offer resumes the level once as it closes, and the power-up it paid once more as that is used.
    EXPECT_THAT(reported("qm_level_action_new"), Contains(HasSubstr(R"("action":10,)")).Times(watched ? 2 : 1));
}

TEST_P(PlacementTest, Continue) {
    enterLevel(8);
    lose();
    wait(3);
    video("Watch");
    EXPECT_FALSE(visible("Continue Offer"));
    EXPECT_EQ(visible("Game Over Dialog"), !watched);
    // A watched video puts the level back into play with a turn to take, while a skipped one leads
    // to the game over dialog.
    EXPECT_EQ(bot.awaitTurn(), watched);
}

TEST_P(PlacementTest, Slot) {
    enterLevel(8);
    win();
    wait(3);
    const int cash = balance(ItemIndex::CashCoin);
    video("Spin");
    EXPECT_EQ(balance(ItemIndex::CashCoin) > cash, watched);
}

TEST_P(PlacementTest, RedPacket) {
    enterLevel(8);
    win();
    tap("Slot Popup/Frame/Close");
    app().gameSceneUI->levelCompleteUI->redPopup->Show();
    // The counter is cleared after the popup is shown, so that the 1 expected below comes from the
    // video.
    save().newRedPack = 0;
    video("Watch");
    EXPECT_EQ(save().newRedPack, watched ? 1 : 0);
}

TEST_P(PlacementTest, Stardust) {
    enterLevel(8);
    win();
    wait(3);
    tap("Slot Popup/Frame/Close");
    app().gameSceneUI->levelCompleteUI->withAdGroup->setActive(true); // The game keeps this offer hidden.
    // Pairs compare by their first part and then by the second, so a gain that raises the level
    // counts even if the dust falls: (3, 5) is greater than (2, 90).
    const auto dust = [] { return std::pair(save().starkeyLevel, balance(ItemIndex::Stardust)); };
    const auto before = dust();
    video("More Stardust");
    EXPECT_EQ(dust() > before, watched);
}

TEST_F(AdsInPlayTest, AVideoAskedForBeforeThePreloadLoadsThenAndShows) {
    startOnMap();
    app().stopRoutines(); // Before a video is asked for.
    enterLevel(8);
    lose();
    EXPECT_EQ(textOf("Dial"), "6");
    tap("Watch");
    untilVisible("Video Ad", 2);
    // The dial still shows 6 once the video is up, so the countdown stood still while it loaded.
    EXPECT_EQ(textOf("Dial"), "6");
}

TEST_F(AdsInPlayTest, TheOfferToContinueWaitsForAVideoThatNeverLoadsAndThenEnds) {
    // The setting comes before the start so that the preload fails too.
    useSettings(R"({"ads.failLoads": true})");
    startWithAds();
    enterLevel(8);
    lose();
    tap("Watch");
    // Seven seconds pass with the dial still at 6 and the loading sign up. The offer then has
    // three more seconds to end in the game over dialog.
    wait(7);
    EXPECT_TRUE(visible("Loading Video"));
    EXPECT_EQ(textOf("Dial"), "6");
    untilVisible("Game Over Dialog", 3);
    EXPECT_FALSE(visible("Loading Video"));
}

TEST_F(AdsInPlayTest, InterstitialsComeBeforeNewEvenLevelsFromTheSixth) {
    startWithAds();
    save().levelPlayedCounts = {};
    // Index 7 is level 8, marked here as played. Of the even levels 6, 8, 10 and 12 it therefore
    // drops out of the list below, while 2 and 4 lie under the sixth.
    save().levelPlayedCounts[7] = 1;
    const auto levelsWithOne = [] {
        std::vector<int> numbers;
        for (int number = 1; number <= 12; ++number)
            if (VXAdmobHelper::IsShouldIntoLevelInterstitial(app(), *app().settings, number - 1))
                numbers.push_back(number);
        return numbers;
    };
    EXPECT_THAT(levelsWithOne(), ElementsAre(6, 10, 12));
    save().interstitialRemoved = true;
    EXPECT_THAT(levelsWithOne(), IsEmpty());
    save().interstitialRemoved = false;
    Settings::overrideFrom(R"({"device.offline": true})");
    EXPECT_THAT(levelsWithOne(), IsEmpty());
}

TEST_F(AdsInPlayTest, EachWayOutOfALaterLevelShowsOneInterstitial) {
    startWithAds();
    // The journal keeps all shows since the start, so the counts below are running totals: 0 after
    // level 5, 1 after the restart of level 9 and 2 after it is won.
    const auto shown = [] { return journalled("showAdInterstitial").size(); };
    enterLevel(5);
    tap("Pause");
    tap("Pause Dialog/Frame/Home");
    untilMap();
    EXPECT_EQ(shown(), 0u);

    enterLevel(9);
    tap("Pause");
    untilVisible("Centred Banner");
    tap("Restart");
    wait(6);
    EXPECT_EQ(shown(), 1u);
    tap("Preview Dialog/Frame/Start");
    ASSERT_TRUE(bot.awaitTurn());
    EXPECT_FALSE(visible("Centred Banner"));

    win();
    tap("Slot Popup/Frame/Close");
    tap("Next");
    wait(6);
    EXPECT_EQ(shown(), 2u);
    // Index 9 is level 10, the one that follows level 9.
    EXPECT_EQ(app().GetPlayingLevelIndex(), 9);
}

TEST_F(AdsInPlayTest, APlayedLevelLeavesItsEventsInTheJournal) {
    startOnMap();
    enterLevel(1);
    MenuReports::shopOpenedInLevel();
    EXPECT_THAT(journalled("NewDesignEvent", "name"), Contains("Level_1:LevelPurchase"));
    bot.autoplay();
    untilVisible("Complete Dialog");

    const auto keysOf = [](const char* event) {
        std::string keys;
        // at(0) throws if the event was not reported, which fails the test instead of comparing an
        // empty text.
        const Json properties = parseJson(reported(event).at(0));
        // The keys are joined in the order they were sent, each followed by a space, so the texts
        // below check order as well as names.
        for (const auto& entry : properties.items())
            keys += entry.key() + ' ';
        return keys;
    };
    EXPECT_EQ(keysOf("publicProperties"), "afid prodid mcc channel jailbroken sessionid ABTestId ");
    EXPECT_EQ(keysOf("qm_active_new"), "kid daysSinceInstall week hour installTime highLevel ");
    EXPECT_EQ(keysOf("qm_level_action_new"), "level levelVersion action result cost ");
    EXPECT_EQ(keysOf("qm_level_complete_new"), "result length score stars crystal boosterCrystal crystalKey shots "
                                               "daysSinceInstall action levelVersion level ");
    EXPECT_THAT(reported("qm_level_complete_new"),
                ElementsAre(AllOf(StartsWith(R"({"result":1,)"), EndsWith(R"("level":1})"))));
    // The number is padded to four digits here, unlike in the Level_1 of the design event above.
    EXPECT_THAT(journalled("NewProgressionEvent", "name"), ElementsAre("Level_0001", "Level_0001"));
}

} // namespace
} // namespace Tarvend::Quellmoor
