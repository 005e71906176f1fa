/*
 * Plays levels through the game's own screens and checks what a win pays and what is still there
 * after a restart. The fixture's helpers start a level, win it as far as the slot pop-up and leave
 * a star chest open on the way. The tests compare balances, save fields and ball counts with
 * values noted before the step in question. The last test starts as a new player instead of on the
 * map.
 */
#include "EconomyTest.h"
#include "economy/cash/CashPopups.h"
#include "economy/cash/ROZidoRiradod.h"
#include "play/ShootBalls.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/completion/LevelCompletionDialog.h"

namespace Tarvend::Quellmoor {
namespace {

class ProgressTest : public EconomyTest {
protected:
    static const ShootBalls& level() { return *app().controlScene.as<ShootBalls>(); }
    // Takes off the level's own starting count and the settings' addition, so that results from
    // different levels can be compared.
    static int extraBalls() {
        return level().ballCount - app().GetPlayingLevelConfig()->initialBallCount -
               app().settings->additionalBallCount;
    }

    void startLevel(int number) {
        tap(fmt::format("Level {}", number));
        tap("Preview Dialog/Frame/Start");
        wait(5.0f);
    }

    void winUntilTheSlot() {
        run("autoplay");
        untilVisible("Slot Popup", 30);
    }

    /// Wins a level that fills the star bar, and opens its chest. The stars paid for before it.
    int openStarChest() {
        // Leaves the bar one star short: with 50 stars and, say, 20 to a reward, this stores 31,
        // so 19 count and one more fills it.
        const int starsPaidFor = save().lastRewardStars = save().accumulatedStars - Constants::StarsPerReward + 1;
        startLevel(8);
        winUntilTheSlot();
        wait(CountTime);
        tap("Star Chest Dialog/Frame/OK");
        untilVisible("Level Presenter/Gift Box");
        return starsPaidFor;
    }
};

TEST_F(ProgressTest, AWinSpinsTheSlotAndEarnsASkillThatActsInTheNextLevel) {
    startLevel(8);
    const int withoutSkill = extraBalls();
    winUntilTheSlot();
    wait(CountTime);
    const int cashCoins = balance(ItemIndex::CashCoin);
    tap("Spin");
    tap("Skip");
    wait(VideoLoadTime);
    // The first spin's video was skipped, so it must pay nothing; only the second spin, left to
    // run its course, may raise the balance.
    EXPECT_EQ(balance(ItemIndex::CashCoin), cashCoins);
    tap("Spin");
    untilHidden("Slot Popup", 30);
    EXPECT_GT(balance(ItemIndex::CashCoin), cashCoins);
    EXPECT_EQ(balance(ItemIndex::StarKey), 1);

    tap("Complete Dialog/Frame/Home");
    wait(10.0f);
    // Going home may bring up a preview, which has to be closed before the map can be used.
    if (visible("Preview Dialog"))
        key("Back");
    untilMap();
    tap("Skills");
    tap("Skill 0");
    tap("Upgrade");
    tap("Techtree/Header/Back");
    startLevel(9);
    EXPECT_EQ(extraBalls(), withoutSkill + 2);
}

TEST_F(ProgressTest, TheRedPacketOfferPaysForAVideo) {
    save().newRedPack = 0;
    startLevel(8);
    winUntilTheSlot();
    wait(CountTime);
    tap("Slot Popup/Frame/Close");
    // Opened by hand, so the test doesn't hang on when the game would make the offer.
    app().gameSceneUI->levelCompleteUI->redPopup->Show();
    tap("Red Packet Popup/Frame/Watch");
    untilVisible("Red Packet/Card/Collect", 30);
    tap("Red Packet/Card/Collect");
    untilHidden("Red Packet Popup");
    // Read back from storage, so a flag set only in memory would not pass.
    EXPECT_EQ(LocalSaveGame::load().newRedPack, 1);
}

TEST_F(ProgressTest, TheStarChestPaysAndHandsBackToTheLevelsDialog) {
    save().lastRewardStars = save().accumulatedStars - Constants::StarsPerReward + 1;
    startLevel(8);
    winUntilTheSlot();
    wait(CountTime);
    tap("Star Chest Dialog/Frame/OK");
    untilVisible("Complete Dialog/Frame/Home", 20);
    EXPECT_GE(balance(ItemIndex::Coin), StartCoins + 250);
    tap("Slot Popup/Frame/Close");
    tap("Complete Dialog/Frame/Home");
}

TEST_F(ProgressTest, AStarChestThatIsOpenWhenTheGameQuitsIsPaidAndSpent) {
    const int starsPaidFor = openStarChest();
    relaunch();
    untilVisible("Bottom Bar");
    EXPECT_GE(balance(ItemIndex::Coin), StartCoins + 250);
    // Exactly one reward's worth further: an unspent chest would leave the old mark, one spent
    // twice would add StarsPerReward again.
    EXPECT_EQ(save().lastRewardStars, starsPaidFor + Constants::StarsPerReward);
}

TEST_F(ProgressTest, AStarChestThatIsOpenWhenTheGameIsKilledIsPaidAndSpentOnce) {
    const int starsPaidFor = openStarChest();
    killAndRelaunch();
    untilVisible("Bottom Bar");
    wait(CountTime);
    EXPECT_GE(balance(ItemIndex::Coin), StartCoins + 250);
    EXPECT_EQ(save().lastRewardStars, starsPaidFor + Constants::StarsPerReward);
    // With the record of the unpaid box empty, a later start has nothing left to pay out again.
    EXPECT_FALSE(save().unpaidBoxTakesStars);
    EXPECT_THAT(save().unpaidBoxRewards, testing::IsEmpty());
}

using FirstRunTest = GameTest;

TEST_F(FirstRunTest, ANewPlayerGetsARedPacketAGiftAndTheTutorialOnce) {
    start();
    untilVisible("Consent Dialog");
    tap("Consent Dialog/Frame/Agree");
    untilVisible("Collect");
    EXPECT_FALSE(ROZidoRiradod::Instance().IsNewUserRedPack());
    tap("Collect");
    untilVisible("New Cash Gift");
    tap("New Cash Gift/Frame/Claim");
    wait(6.0f);
    tap("Cash Tutorial/Frame/Got It");
    EXPECT_EQ(QuellmoorGame::Instance->itemStore->GetItemAmount(ItemIndex::CashCoin), 2000);

    relaunch();
    // Time for the first-run dialogs to come up if they were going to; without it their absence
    // would prove little.
    wait(8.0f);
    EXPECT_TRUE(ROZidoRiradod::Instance().IsNewUserRedPack());
    EXPECT_FALSE(visible("Collect") || visible("New Cash Gift") || visible("Cash Tutorial"));
    EXPECT_EQ(QuellmoorGame::Instance->gameSave->newCash, 0);
}

} // namespace
} // namespace Tarvend::Quellmoor
