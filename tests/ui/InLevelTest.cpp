/*
 * Plays levels through the real HUD: taps and drags go in by screen position or object path, and
 * the checks read labels, stock and the pause state. Most tests enter a level first, which returns
 * once a turn has begun, and many end by firing a shot to prove that control came back to the
 * player. Save data and stock that the level reads while it starts are set before entering. A tap
 * that must be impossible is expected to throw DriveFailure.
 */
#include "board/SpawnRandomBricks.h"
#include "economy/techtree/TechtreeUpgradeMetadata.h"
#include "ui/HudFixture.h"
#include "ui/hud/HudLabels.h"
#include "ui/hud/LevelDialogs.h"
#include "ui/hud/ShotCongratsMessage.h"
#include "ui/hud/SkillFeedManager.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/powerups/PowerUpEffects.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/hud/powerups/PowerUpUIManager.h"
#include "ui/kit/DebugDisplays.h"

namespace Tarvend::Quellmoor {

namespace {

using InLevel = HudTest;
using Status = PowerUpButton::Status;

Status statusOf(int item) {
    // The bar holds its buttons in item order without a slot for item 0, so item 1 is the button
    // at index 0. A number outside the bar makes at() throw.
    return QuellmoorGame::Instance->gameSceneUI->powerUpUIManager->powerUpButtons.at(item - 1)->status;
}

TEST_F(InLevel, PausesAndResumes) {
    enter();
    tap("Pause");
    EXPECT_TRUE(PauseResumeGame::IsPaused());
    tap("Resume");
    EXPECT_FALSE(PauseResumeGame::IsPaused());
    key("Back"); // While the dialog still slides out.
    wait(1);
    EXPECT_TRUE(visible("Pause Dialog"));
    tap("Pause Dialog/Frame/Home");
    untilMap();
}

TEST_F(InLevel, APowerUpIsUsedAndThenBoughtOnceForItsExactPrice) {
    const int price = powerUpPrice(*app().noSlideType);
    setStock(ItemIndex::NoSlide, 1);
    // One coin less than the price, so the purchase below is refused at first.
    setStock(ItemIndex::Coin, price - 1);
    enter();
    tap("No Slide");
    EXPECT_EQ(statusOf(ItemIndex::NoSlide), Status::InEffect);
    wait(1.2f);
    run("shoot 80");
    // Lets the shot get under way, because untilAiming() is satisfied at once by a level that is
    // still in PreShoot.
    wait(0.5f);
    untilAiming();
    EXPECT_EQ(textOf("No Slide"), std::to_string(price));

    tap("No Slide");
    EXPECT_EQ(app().powerUpView->priceLabel->color, app().powerUpView->insufficientColor);
    tap("Buy");
    tap("Coins Short Dialog/Frame/OK");
    untilHidden("Coins Short Dialog");
    // Closing the message about missing coins leads back to the purchase dialog, which still holds
    // the pause.
    EXPECT_TRUE(PauseResumeGame::IsPaused());
    // With coins for two purchases, a second tap that counted would leave 0 coins and "X 2"
    // instead of one price and "X 1".
    setStock(ItemIndex::Coin, 2 * price);
    doubleTap("Buy");
    untilHidden("Buy Power-up Dialog");
    EXPECT_EQ(stock(ItemIndex::Coin), price);
    EXPECT_EQ(textOf("No Slide"), "X 1");
    EXPECT_FALSE(PauseResumeGame::IsPaused());
}

TEST_F(InLevel, AnItemTutorialLeavesOnlyItsButtonAndThenThePagesTurnAgain) {
    save().itemTutorialShown.fill(false);
    const auto& levels = app().settings->levelList;
    // The position of the first level that introduces the quake is its level index. If no level
    // did, the index would equal the list size and at() in enter() would throw.
    enter(std::ranges::find(levels, app().quakeType, &LevelConfig::itemToTutorial) - levels.begin());
    EXPECT_EQ(statusOf(ItemIndex::AddBalls), Status::Locked);
    tap("Power-up Unlocked/Frame/OK");
    untilHidden("Power-up Unlocked");
    // During the tutorial the other controls are out of reach, so tapping Pause has to fail.
    EXPECT_THROW(tap("Pause"), DriveFailure);
    tap("Quake");
    untilHidden("Power-up Info");
    wait(3);

    tap("Power-up Help");
    // Going back from the first page wraps round to the last, 5 of 5.
    tap("Previous Page");
    wait(0.5f);
    EXPECT_EQ(textOf("Frame/Page"), "5/5");
    tapAt({360, 1000});
    untilHidden("Power-up Info");
}

TEST_F(InLevel, TheSliderAimsOneShotAndRetryTakesItBack) {
    enter();
    tap("Use Slider");
    wait(0.4f);
    drag({360, 90}, {460, 90});
    wait(1);
    // Recall exists only once a shot is under way, so this tap also proves that the slider's drag
    // fired it.
    tap("Recall");
    untilAiming();
    const int retries = stock(ItemIndex::Retry);
    tap("Retry");
    untilAiming();
    EXPECT_EQ(stock(ItemIndex::Retry), retries - 1);
    EXPECT_EQ(textOf("Score"), "0");
}

TEST_F(InLevel, TheVideoButtonNeedsAnAllowanceAndRestsForADay) {
    enter();
    // An allowance of 2 outlasts one use, so the refusal after the reward comes from the day's
    // rest and not from a used-up allowance. The last check sets the allowance to 0 with the rest
    // already over, which tests the other condition alone.
    save().showInLvRewardAdsCount = 2;
    EXPECT_TRUE(hud().CheckRewardButton());
    hud().HandleRewardAdsRewarded();
    EXPECT_FALSE(hud().CheckRewardButton());
    Clock::advance(TimeSpan::ofDays(1));
    EXPECT_TRUE(hud().CheckRewardButton());
    save().showInLvRewardAdsCount = 0;
    EXPECT_FALSE(hud().CheckRewardButton());
}

TEST_F(InLevel, OffersAnswerOnceAndGiveTheLevelBack) {
    enter();
    std::vector<int> answers;
    const auto record = Callback<int>::unowned([&](int answer) { answers.push_back(answer); });
    app().rewardItemDialog->OnConfirmUsingPowerup = record;
    app().rewardItemDialog->open(*app().addLaserType);
    EXPECT_TRUE(PauseResumeGame::IsPaused());
    // Two taps must give one answer, which the list compared at the end of the test would
    // otherwise show twice.
    doubleTap("Reward Item Dialog/Frame/Use");
    untilHidden("Reward Item Dialog");
    EXPECT_FALSE(PauseResumeGame::IsPaused());

    hud().trySkullballPopup->OnTryBall = record;
    hud().trySkullballPopup->OnClose = Action::unowned([&] { answers.push_back(-1); });
    hud().trySkullballPopup->Show();
    tap("Skull Ball Dialog/Frame/OK");
    // The -1 stands for OnClose, so the order also requires that the popup answers before it
    // reports its closing.
    EXPECT_THAT(answers, testing::ElementsAre(ItemIndex::AddLasers, TrySkullBallDiaolog::SkullBall, -1));
}

TEST_F(InLevel, AimingWaitsForAModesTutorialAndThenComesBack) {
    save().bossTutorialShown = false;
    // Level serials count from 1 and the level list from 0.
    const int bossLevel = LevelHelper::getLastLevelSerial(0) - 1;
    app().settings->levelList[bossLevel]->gameTypeTutorial = GameType::Boss;
    enter(bossLevel);
    tap("Boss Tutorial/Frame/OK");
    untilHidden("Boss Tutorial");
    drag({360, 600}, {400, 700});
    untilVisible("Recall", 1);
}

TEST_F(InLevel, TheAimingTutorialsHandRestsWhileTheFingerAims) {
    save().controlTutorialShown = false;
    // This returns even though no ordinary turn has begun, because untilAiming() accepts the
    // Tutorial stage too.
    enter();
    constexpr std::string_view Hand = "Control Tutorial/Launch Point/Line";
    ASSERT_TRUE(visible(Hand));
    press({360, 600});
    moveTo({400, 700});
    EXPECT_TRUE(visible("Aim Line"));
    EXPECT_FALSE(visible(Hand));
    EXPECT_TRUE(visible("Control Tutorial/Hint"));
    moveTo({360, 40}); // Below the launch point, which takes the shot back.
    release({360, 40});
    step();
    EXPECT_TRUE(visible(Hand));
}

TEST_F(InLevel, ALockViewTakesItsButtonOutOfTheBar) {
    enter();
    PowerUpButton& quake = *hud().powerUpUIManager->powerUpButtons.front();
    auto& lock = quake.object().add<TogglePowerUpButton>();
    lock.manager = hud().powerUpUIManager;
    lock.lockObj = quake.lockObj;
    lock.stockObj = quake.numberGroup;
    lock.iconImg = quake.iconImg;
    lock.touchRegion = quake.touchRegion;
    lock.turnOnOff(false);
    // Enabling the whole bar again must not undo the lock view's decision.
    hud().powerUpUIManager->reenableAll();
    EXPECT_TRUE(visible("Quake/Lock"));
    EXPECT_THROW(tap("Power-ups/Quake"), DriveFailure);
}

TEST_F(InLevel, TheFeedShowsTheRarestSkillAndThrottlesFrequentOnes) {
    enter();
    SkillFeedManager& feed = *hud().skillFeed;
    const auto fire = [&](int skill, int times) {
        while (times-- > 0)
            feed.queueSkill(skill);
    };
    const auto shows = [&](int skill) {
        wait(0.4f);
        return feed.title->text == localized(app().settings->techtreeItemList[skill]->nameKey);
    };
    fire(3, 3);
    fire(4, 2);
    // Skill 3 was queued three times and skill 4 twice, and the title must be that of the lower
    // count.
    EXPECT_TRUE(shows(4));
    const int frequent = feed.frequentSkills.front();
    // Nine uses of a frequent skill stay silent and the tenth is shown, with all ten in the
    // counter.
    fire(frequent, 9);
    EXPECT_FALSE(shows(frequent));
    fire(frequent, 1);
    EXPECT_TRUE(shows(frequent));
    EXPECT_EQ(feed.counterText->text, "10");
    wait(3);
    EXPECT_EQ(feed.visibility->alpha, 0);
}

TEST_F(InLevel, AShotEarnsTheHighestPraiseItReaches) {
    enter();
    ShotCongratsMessage& praise = *hud().shotCongratsMessage;
    const struct {
        ShotStats shot;
        bool willGameOver;
        // The third and fourth cases differ only in threateningDamage, 20 against 40, which lifts
        // the praise from Great to GreatSave. In the last case the shot ends the game, and no
        // praise may appear.
        std::string_view key;
    } cases[] = {{{.bonusScore = 10}, false, ""},
                 {{.bonusScore = 900, .killCount = 50}, false, "UI_Praise_OneShot"},
                 {{.threateningDamage = 20, .bonusScore = 200}, false, "UI_Praise_Great"},
                 {{.threateningDamage = 40, .bonusScore = 200}, false, "UI_Praise_GreatSave"},
                 {{.threateningDamage = 40}, true, ""}};
    for (const auto& [shot, willGameOver, key] : cases) {
        EXPECT_EQ(praise.checkAndShow(shot, 50, 10, willGameOver, true), !key.empty()) << key;
        EXPECT_EQ(visible("Praise") ? textOf("Praise") : "", key.empty() ? "" : localized(key));
        // Clears the praise, so that the next case can't read the label of this one.
        praise.reset();
    }
}

TEST_F(InLevel, TheDevelopersLabelsAndTheReminderReadTheLevel) {
    enter();
    const Node canvas = hud().hostCanvas->object();
    canvas.add<LevelCounter>().display = canvas.label("Counter Text", "", {});
    canvas.add<CrappyFPS>().label = canvas.label("Frame Rate", "", {});
    auto& damage = canvas.add<DebugBrickDamage>();
    damage.healthLabel = canvas.label("Total Health", "", {});
    damage.damageLabel = canvas.label("Total Damage", "", {});
    damage.target = level().spawner;
    step(2);
    EXPECT_EQ(textOf("Total Health"), std::to_string(level().spawner->totalHealth));
    // The level index 5 is shown as 6, since players count from 1.
    EXPECT_EQ(textOf("Counter Text"), "Lvl 6");
    EXPECT_EQ(textOf("Frame Rate"), "60");

    save().isRetentionPower = true;
    const Label& reminder = *hud().remindDisplay->remindText;
    for (const auto& [index, balls] : {std::pair{8, 14}, {9, 25}, {13, 29}}) {
        hud().remindDisplay->ShowRemindText(index);
        EXPECT_EQ(reminder.text, fmt::format("Next level: {} more balls!", balls));
    }
    hud().remindDisplay->ShowRemindText(25);
    EXPECT_FALSE(reminder.object().active());
}

TEST_F(InLevel, ARestartFromThePauseLeavesNoFlashOrFrostBehind) {
    setStock(ItemIndex::NoSlide, 1);
    enter();
    tap("No Slide");
    tap("Pause");
    // The pause has to catch the flash halfway, or its absence after the restart would prove
    // nothing.
    ASSERT_TRUE(visible("No Slide Effect/Flash"));
    tap("Restart");
    // Unlike enter(), a restart goes through the preview, so no turn begins until Start is tapped.
    tap("Preview Dialog/Frame/Start");
    untilAiming();
    EXPECT_FALSE(PauseResumeGame::IsPaused());
    EXPECT_FALSE(visible("No Slide Effect/Flash"));
    EXPECT_FALSE(hud().hourglassEffect->frozenEffectObj->active());
}

TEST_F(InLevel, DangerHighlightsAllButLockedButtonsAndNoneCanBeTurnedOnPastItsLock) {
    enter();
    PowerUpUIManager& bar = *hud().powerUpUIManager;
    const auto highlighted = [this] {
        step(3);
        return findVisible("Bubble/Highlight").size();
    };
    bar.setButtonStatus(*app().quakeType, Status::Locked);
    bar.pulsateBubbles();
    // Four of the five buttons light up because the quake is locked. highlightAll() below makes no
    // such exception and gives 5.
    EXPECT_EQ(highlighted(), 4u);
    bar.stopPulsating();
    EXPECT_EQ(highlighted(), 0u);
    bar.highlightAll();
    EXPECT_EQ(highlighted(), 5u);

    // Turning the button on does not lift the Locked status set above, so it still can't be
    // tapped.
    bar.turnOnOffButton(ItemIndex::Quake, true, false);
    EXPECT_THROW(tap("Power-ups/Quake"), DriveFailure);
}

TEST_F(InLevel, ARedPackOpensInMidLevelAndTheLevelGoesOn) {
    enter();
    hud().completionSequence->openRedPack();
    untilVisible("Level Presenter/Red Pack", 0.5f);
    untilVisible("Red Packet", 2);
    EXPECT_FALSE(visible("Level Presenter/Red Pack"));
    tap("Card/Collect");
    wait(1);
    // A new shot proves that the level takes input again after the red packet is collected.
    drag({360, 600}, {400, 700});
    untilVisible("Recall", 1);
}

} // namespace

} // namespace Tarvend::Quellmoor
