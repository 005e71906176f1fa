/*
 * Drives a running game through what follows a level, whether won, lost, paused or a bonus, by
 * tapping named parts of the interface and then reading the save, the stock and what is visible.
 * Some tests reach the end by playing, through winTheChest or lose; others hand made-up results
 * straight to the HUD's completion sequence, which is quicker and fixes the numbers. Save fields
 * act as the input, so they are set before the step that should notice them. The waits matter as
 * much as the taps, since the dialogs, stars and coins arrive over many frames.
 */
#include "economy/cash/SlotPopup.h"
#include "services/ads/KDAdsManager.h"
#include "ui/HudFixture.h"
#include "ui/hud/bonus/BonusCompletionDlg.h"
#include "ui/hud/completion/CompletionEffect.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/hud/powerups/PowerUpUIManager.h"

namespace Tarvend::Quellmoor {

namespace {

class LevelEnd : public HudTest {
protected:
    // The dialog is opened first, as the stars play inside it, and the call returns only when the
    // sequence's running marker is gone. starCount is the total that the bar ends on, with the new
    // stars already in it.
    void playStars(LevelCompletionStat stat, int starCount) {
        hud().completeDlgToggle->openImmediately();
        hud().completionSequence->play(stat, starCount);
        untilHidden("Stars Running");
    }

    /// Wins a level that fills the star chest, up to the chest's dialog.
    void winTheChest() {
        // With no stars on record, whatever the win earns is new, and 29 stars leave the chest one
        // short of 30, so even a one-star win opens it. Both must be set before the level is
        // entered and won.
        save().levelRanks[PlayedLevel] = 0;
        save().accumulatedStars = 29;
        enter();
        run("autoplay");
        untilVisible("Star Chest Dialog", 20);
    }

    /// Shoots flat and recalls at once, until the bricks arrive.
    void lose() {
        // The limit of 40 turns keeps a level that refuses to be lost from looping for good. The
        // method then returns without the dialog, and the caller's next step has to notice.
        for (int turn = 0; turn < 40 && !visible("Continue Dialog"); ++turn) {
            run("shoot 11");
            step(5);
            app().quickEvent({GameEvents::Recall});
            step(5);
            // A turn can end in two ways, with the dialog or with the level ready for another
            // shot, so waiting for just one of them would hang on the other.
            until(
                [this] {
                    return visible("Continue Dialog") || level().levelStage == ShootBalls::LevelStages::PreShoot;
                },
                "the turn ends");
            wait(0.5f);
        }
    }
};

TEST_F(LevelEnd, AWinFillsTheChestWhichOpensBeforeTheNextLevel) {
    winTheChest();
    // Read after the win but before the chest is opened, so the later rise can come only from what
    // follows the chest's dialog.
    const int coins = stock(ItemIndex::Coin);
    EXPECT_FALSE(visible("Next"));
    doubleTap("Star Chest Dialog/Frame/OK");
    untilVisible("Next", 20);
    EXPECT_GT(stock(ItemIndex::Coin), coins);
    EXPECT_EQ(save().lastRewardStars, 30);
    // winTheChest cleared the rank, so the number compared here was saved by this win: three stars
    // saved must show three glows.
    EXPECT_EQ(findVisible("Won/Glow").size(), save().levelRanks[PlayedLevel]);

    tap("Next");
    tap("Preview Dialog/Frame/Start");
    untilAiming();
    EXPECT_EQ(app().GetPlayingLevelIndex(), PlayedLevel + 1);
}

/// The chest hides the dialog and the bar with it, so the bar does not rise over the level while its rewards come in:
/// it would stand over the level's header and the cash buttons.
TEST_F(LevelEnd, TheBarWhosePlaceTheChestHidStaysDownWhileItsRewardsComeIn) {
    winTheChest();
    doubleTap("Star Chest Dialog/Frame/OK");
    untilVisible("Coin Counter", 20);
    // The step sits in the loop's header, so the bar is checked on each frame for as long as the
    // counter shows, up to 600 frames. A failure prints the frame it happened on.
    for (int frame = 0; frame < 600 && visible("Coin Counter"); ++frame, step())
        EXPECT_FALSE(visible("Raised Bar/Currencies")) << frame;
}

TEST_F(LevelEnd, TheCashButtonsStandInOnePlaceFromTheChestToTheDialogItReopens) {
    winTheChest();
    doubleTap("Star Chest Dialog/Frame/OK");
    for (const Ref<Object>& button : {app().getCashButton, app().redPackageButton}) {
        std::vector<Vec2> places;
        // A place is noted only if the button is active and more than one unit from the last one
        // noted. A button at rest therefore leaves a single entry however many frames pass, and a
        // jump adds a second.
        for (int frame = 0; frame < 900 && !visible("Complete Dialog/Frame"); ++frame, step())
            if (button->activeInHierarchy() &&
                (places.empty() || glm::distance(places.back(), Vec2(button->position())) > 1.0f))
                places.push_back(button->position());
        untilVisible("Complete Dialog/Frame", 10);
        step(2);
        EXPECT_LE(places.size(), 1u) << button->name() << " moves while the chest's rewards come in";
        EXPECT_TRUE(button->activeInHierarchy()) << button->name() << " comes back with the dialog";
        // The list is empty if no place was noted, and front() may not be called on an empty
        // vector.
        if (!places.empty())
            EXPECT_LT(glm::distance(places.front(), Vec2(button->position())), 1.0f) << button->name();
    }
}

TEST_F(LevelEnd, TheChestsCoinsAreCountedAndTheBarComesBackWithTheDialog) {
    winTheChest();
    const int coins = stock(ItemIndex::Coin);
    doubleTap("Star Chest Dialog/Frame/OK");
    untilVisible("Coin Counter", 20);
    EXPECT_FALSE(visible("Top Bar/Currencies")) << "the bar stays in its place, which the chest hid";

    untilVisible("Top Bar/Currencies", 10);
    EXPECT_TRUE(visible("Complete Dialog/Frame")) << "both come back when the coins are counted";
    EXPECT_FALSE(visible("Coin Counter"));
    EXPECT_GT(stock(ItemIndex::Coin), coins);
}

TEST_F(LevelEnd, TheFirstChestsHoldOnlyPowerUpsThatHaveBeenTaught) {
    enter();
    // Both flags are cleared after entering, and the stock is then taken as one sum, so a gift of
    // either item would change it.
    save().itemTutorialShown[ItemIndex::AddLasers] = save().itemTutorialShown[ItemIndex::NoSlide] = false;
    const int untaught = stock(ItemIndex::AddLasers) + stock(ItemIndex::NoSlide);
    // Eight gifts give an untaught item eight chances to turn up. Each is played to its end before
    // the next begins.
    for (int chest = 0; chest < 8; ++chest) {
        hud().completionSequence->showGift();
        untilHidden("Box Running");
    }
    EXPECT_EQ(stock(ItemIndex::AddLasers) + stock(ItemIndex::NoSlide), untaught);
}

TEST_F(LevelEnd, OnlyNewStarsReachTheBar) {
    enter();
    app().topBarGroup->setActive(true);
    // Three stars now against three before adds none, so the bar stays at the given 20, while the
    // two glows follow effectiveStars.
    playStars({.effectiveStars = 2, .newStars = 3, .oldStars = 3}, 20);
    EXPECT_EQ(findVisible("Won/Glow").size(), 2u);
    EXPECT_EQ(textOf("Star Bar"), "20/30");
    // Calls play directly, because playStars would return only after the bar had finished. Two of
    // the three stars are new, so the bar starts from 28 - 2 = 26 and ends on 28.
    hud().completionSequence->play({.effectiveStars = 3, .newStars = 3, .oldStars = 1}, 28);
    wait(0.2f);
    EXPECT_EQ(textOf("Star Bar"), "26/30");
    untilHidden("Stars Running");
    EXPECT_EQ(textOf("Star Bar"), "28/30");
    EXPECT_FALSE(visible("Star Chest Dialog"));
}

TEST_F(LevelEnd, AWorldsLastLevelIsCelebratedOnceAndOnlyByTheHudsPresenter) {
    save().bossTutorialShown = true;
    enter(LevelHelper::getLastLevelSerial(0) - 1);
    // A gift box shown by the app's own presenter, not the HUD's, must leave the world unmarked
    // even in its last level.
    app().rewardCompletion->giftBox(*combineRewards({fixedReward(*app().quakeType, 1)}, nullptr));
    wait(4);
    EXPECT_THAT(save().bossThemesCleared, testing::IsEmpty());

    // The same result is played twice: the first time brings the boss dialog, which has to be
    // closed, and the second must not.
    playStars({.effectiveStars = 3}, 0);
    tap("Boss Defeated Dialog/Frame/OK");
    untilHidden("Boss Defeated Dialog");
    playStars({.effectiveStars = 3}, 0);
    EXPECT_FALSE(visible("Boss Defeated Dialog"));
}

TEST_F(LevelEnd, TheBoosterDoublesStardustAsFarAsItLastsAndCashIsSentOnce) {
    enter();
    std::vector<int> stardust, cash;
    const auto record = [](int id, std::vector<int>& amounts) {
        // Collects the amount carried by each event, in order, so that a grant sent twice would
        // show up as an extra entry.
        app().events->addHandler(id, hud(), [&amounts](const Message& message) { amounts.push_back(message.data.iv); });
    };
    record(GameEvents::GrantCrystalOvertime, stardust);
    record(GameEvents::GrantCashCoinOvertime, cash);

    LevelCompletionDialog& dialog = *hud().levelCompleteUI;
    // The cash is handed over before the stars play, so that it is waiting when the first grant is
    // made.
    dialog.GetCashCoins(7);
    playStars({.effectiveStars = 1, .baseStardust = 10, .boosterAmount = 14}, 0);
    // The booster's 14 cover the whole base of 10, so 10 + 10 = 20 is shown and 14 - 10 = 4 stay
    // in the booster.
    EXPECT_EQ(dialog.stardustLabel->text, "x20");
    EXPECT_EQ(dialog.remainingAmountLabel->text, "4");
    // A second grant of 10 finds only 4 left in the booster, so it pays 10 + 4 = 14 and empties
    // it. The cash list must still hold its single 7.
    dialog.grantPendingStardust(10, save().stardustBoosterAmount);
    EXPECT_THAT(stardust, testing::ElementsAre(20, 14));
    EXPECT_THAT(cash, testing::ElementsAre(7));
    EXPECT_EQ(save().stardustBoosterAmount, 0);

    dialog.GetCashCoins(0);
    EXPECT_FALSE(dialog.cashCoinGroup->active());
}

TEST_F(LevelEnd, TheSlotPopUpFollowsAFirstWinUnlessTheDialogHasClosed) {
    enter();
    // Kept as a reference to the object itself, so it can be asked whether it is active even while
    // it is hidden.
    const Object& popup = hud().levelCompleteUI->slotPopup->object();
    hud().levelCompleteUI->prepareContinutButton(true);
    hud().completeDlgToggle->openImmediately();
    // Closing at once leaves the pop-up's delay running with no dialog to follow; after a second
    // it must still be inactive.
    hud().completeDlgToggle->closeImmediately();
    wait(1);
    EXPECT_FALSE(popup.active());
    hud().completeDlgToggle->openImmediately();
    wait(1);
    EXPECT_TRUE(popup.active());

    // The stars still pop in when it comes: neither it nor its shade may hide them.
    for (const Object* part : {popup.find("Mask"), popup.find("Frame/Ribbon")})
        for (int star = 1; star <= 3; ++star)
            EXPECT_FALSE(part->worldRect().overlaps(findVisible(fmt::format("Star {}", star)).at(0)->worldRect()))
                << part->name() << " covers star " << star;
}

TEST_F(LevelEnd, ABannerLeftFromThePauseDoesNotCoverTheNextLevel) {
    enter();
    // The banner is still showing when the pause interrupts it, so it has no chance to finish
    // before the level is left.
    hud().completionEffect->show();
    step(5);
    hud().pauseDlgToggle->openImmediately();
    app().quickEvent(app().pauseCommand, app());
    tap("Pause Dialog/Frame/Home");
    untilMap(20);
    enter();
    EXPECT_FALSE(visible("Completion Banner"));
    // Back has to reach the new level and open its pause dialog, which also shows that nothing
    // left from the earlier one takes the key.
    key("Back");
    EXPECT_TRUE(visible("Pause Dialog"));
}

TEST_F(LevelEnd, ALostLevelIsRevivedForOneItem) {
    setStock(ItemIndex::Resurrect, 2);
    enter(7);
    lose();
    doubleTap("Revive");
    untilHidden("Continue Dialog");
    // A revived level may be won outright or wait for the next shot; both count as going on.
    until([this] { return visible("Complete Dialog") || level().levelStage == ShootBalls::LevelStages::PreShoot; },
          "the level goes on");
    EXPECT_EQ(stock(ItemIndex::Resurrect), 1);
}

TEST_F(LevelEnd, ALostLevelIsGivenUpAndRestartedGivenStamina) {
    enter(7);
    lose();
    tap("Give Up");

    // With no stamina, Restart must open the refill on top instead of a level, which makes two
    // dialogs on the stack. Back removes the refill, and one point is then enough for the same
    // button.
    save().curHp = 0;
    tap("Restart");
    wait(1);
    EXPECT_EQ(app().openDialogStack.size(), 2u) << "the refill stands over the game-over dialog";
    key("Back");
    save().curHp = 1;
    tap("Restart");
    tap("Preview Dialog/Frame/Start");
    untilAiming();
    // No turns counted means a fresh start, since lose had already played some.
    EXPECT_EQ(level().turnCount(), 0);
}

TEST_F(LevelEnd, ABonusLevelPaysForAFullMeterAndGivesTheNoSlideButtonBack) {
    save().bonusGameTutorialShown = true;
    // The activity is chosen before the scene is entered, so that the scene comes up as a bonus
    // game.
    app().activityType = GameActivityType::BonusGame;
    enterScene(SceneIndex::Bonus);
    // The buttons start at zero but the item indices at one, hence the - 1. The reference is used
    // again after the map and a new level, so it relies on the button outliving the scene.
    const PowerUpButton& noSlide = *hud().powerUpUIManager->powerUpButtons[ItemIndex::NoSlide - 1];
    EXPECT_EQ(noSlide.status, PowerUpButton::Status::Locked);
    run("shoot 70");
    untilVisible("Bonus Complete Dialog", 120);

    // One short of full, 39 of 40, pays nothing; 40 of 40 pays 1000. The coins are compared
    // straight after the call, so they must be in stock before the verdict appears.
    for (const auto& [broken, paid] : {std::pair{39, 0}, {40, 1000}}) {
        const int coins = stock(ItemIndex::Coin);
        hud().bonusCompleteEffect->StartBonusCompletion({}, false, broken, 40);
        EXPECT_EQ(stock(ItemIndex::Coin), coins + paid);
        wait(2.1f);
        EXPECT_EQ(textOf("Verdict"), localized(paid ? "UI_Title_Congratulate" : "UI_BonusGameWinAll"));
    }
    tap("Home");
    untilMap();
    enter();
    EXPECT_EQ(noSlide.status, PowerUpButton::Status::Enabled);
}

TEST_F(LevelEnd, TheStarChestIsExplainedOnceOnItsLevel) {
    // The explanation needs both the unset flag and the matching level. Playing the same result
    // again afterwards shows that closing it once is enough.
    save().starChestTutorialShown = false;
    save().starChestTutorialLevel = PlayedLevel;
    enter();
    playStars({.effectiveStars = 1}, 5);
    tap("Star Chest Tutorial/Frame/OK");
    untilHidden("Star Chest Tutorial");
    playStars({.effectiveStars = 1}, 5);
    EXPECT_FALSE(visible("Star Chest Tutorial"));
}

TEST_F(LevelEnd, AnEventLevelHasNoRestartAndItsLastOneNoNext) {
    run("level event 1");
    // Moves the selection to the last event level without playing the others;
    // prepareContinutButton below then has no next level to offer.
    app().selectedActivityLevelIndex = static_cast<int>(app().activityLevelConfigs.size()) - 1;
    if (visible("Skull Ball Dialog"))
        tap("Skull Ball Dialog/Frame/Close");
    tap("Pause");
    EXPECT_TRUE(visible("Restart Off") && !visible("Restart"));
    tap("Resume");
    untilHidden("Pause Dialog");

    hud().levelCompleteUI->prepareContinutButton(false);
    hud().completeDlgToggle->openImmediately();
    EXPECT_TRUE(visible("Next Off") && !visible("Next"));
}

TEST_F(LevelEnd, TheHiddenButtonsLeadToTheTechTreeAndToAVideo) {
    enter();
    hud().completeDlgToggle->openImmediately();
    // The group is switched on by hand, so the test does not depend on the conditions that would
    // show it.
    hud().levelCompleteUI->withAdGroup->setActive(true);
    tap("With Video/Tech Tree");
    // Going back has to return to the completion dialog, since the next button tapped is on it.
    tap("Techtree/Header/Back");
    wait(5); // The first video is asked for some seconds into the run.
    tap("More Stardust");
    untilVisible("Video Ad");
    EXPECT_EQ(KDAdsManager::Instance().GetCurrentRewardPlacements(), RewardScene::AdForStardusts);
}

} // namespace

} // namespace Tarvend::Quellmoor
