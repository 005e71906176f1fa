/*
 * Plays short levels written as text and checks what the power-ups do to bricks, balls, coins and
 * stock. A test calls play(), acts through button names or game events, then waits for a stage,
 * for aiming or for a set time before it reads the board, since most effects take several frames.
 * level() refers to the level now on the screen, so a second play() in one test begins again with
 * fresh bricks and balls, while the stock and the save carry over.
 */
#include "LevelTest.h"
#include "helpers/sound/AudioPlayer.h"
#include "services/ads/KDAdsManager.h"
#include "support/DeviceJournal.h"
#include "ui/hud/powerups/PowerUpOffers.h"

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;
using PowerUp = LevelTest;

TEST_F(PowerUp, AllFourWorkTogetherAndAimingComesBackAfterTheLast) {
    play(Sturdy);
    const int balls = level().ballCount;
    tap("Balls");
    tap("Quake");
    tap("Lasers");
    tap("No Slide");
    until([] { return level().playerInput->enabled(); }, "aiming is back");
    EXPECT_FALSE(visible(fmt::format("Ball_{}", balls + 29))) << "the new balls have all arrived";
    EXPECT_EQ(level().ballCount, balls + 30);
    // The quake alone takes 150 of each 500: the tutorial test below uses nothing else and ends on
    // the same figures.
    EXPECT_THAT(healths(), ElementsAre(350, 350));
    // Two bricks come from the level text. The other four do not show in healths(), which leaves
    // items out.
    EXPECT_EQ(level().spawner->SpawnedBrickCount(), 2 + 4);
    EXPECT_THAT(level().levelStats.powerupSpendCounts, ElementsAre(0, 1, 1, 1, 1, 0, 0));
    EXPECT_EQ(stock(ItemIndex::Quake), 2);

    // With an anchoring row of 10 the only line of bricks starts in row 9. The first turn leaves
    // it there, and the second, when No Slide is used up, moves it to 10.
    playTurn();
    EXPECT_EQ(level().ballCount, balls);
    EXPECT_THAT(rows(), ElementsAre(9, 9));
    playTurn();
    EXPECT_THAT(rows(), ElementsAre(10, 10));
}

TEST_F(PowerUp, OneThatAVideoWonSparesTheStockAndItsBallsGoWithTheOthers) {
    play(Sturdy);
    const int balls = level().ballCount;
    app().quickEvent({GameEvents::TryAddBalls});
    wait(0.5f);
    level().HandleRewardAdsRewarded(RewardScene::InLv);
    app().rewardItemDialog->open(*app().addBallType); // Whatever was drawn.
    wait(0.5f);
    app().rewardItemDialog->OnClickConfirm();
    bot.awaitTurn();
    // Thirty balls come from the stock and thirty from the video, yet only one of the three in
    // stock is gone.
    EXPECT_EQ(level().ballCount, balls + 60);
    EXPECT_EQ(stock(ItemIndex::AddBalls), 2);
    playTurn();
    EXPECT_EQ(level().ballCount, balls);
}

TEST_F(PowerUp, TheAddBallSoundLoopsWhileTheBallsFlyInAndFadesWhenTheyHaveArrived) {
    play(Sturdy);
    const AudioPlayer& audio = *app().audioPlayer;
    // Kept as a value of its own, because the last check comes when there is no level left to ask.
    const ResourceKey sound = level().addBallSfxKey;
    tap("Balls");
    ASSERT_NE(audio.getCurrentBgmSource(sound), nullptr);
    EXPECT_TRUE(audio.getCurrentBgmSource(sound)->loop);
    until([] { return level().playerInput->enabled(); }, "the balls have arrived");
    until([&] { return !audio.getCurrentBgmSource(sound); }, "the loop has faded away");

    play(Sturdy);
    tap("Balls");
    ASSERT_NE(audio.getCurrentBgmSource(sound), nullptr);
    app().quickEvent({GameEvents::BackToHome});
    until([] { return !Bot::level(); }, "the level is left");
    EXPECT_EQ(audio.getCurrentBgmSource(sound), nullptr) << "nor does it outlast the level";
}

TEST_F(PowerUp, WithoutStockItIsOfferedForSale) {
    app().itemStore->consume(ItemIndex::Quake, 3);
    play(Sturdy);
    tap("Quake");
    wait(2.0f);
    EXPECT_TRUE(app().powerUpView->viewTr->activeInHierarchy());
    EXPECT_THAT(healths(), ElementsAre(500, 500));
}

TEST_F(PowerUp, CoinsSpentInALevelAreReportedWithItsAnalyticsNumber) {
    constexpr int SpentInLevel = 1;
    app().itemStore->consume(ItemIndex::Quake, 3);
    play(Sturdy);
    tap("Quake");
    wait(2.0f);
    app().powerUpView->tryPurchase();
    app().quickEvent({GameEvents::TryGoldenAim});

    std::vector<int> levels;
    for (const std::string& text : reported("qm_commence_new"))
        if (const Json report = parseJson(text); report["costSource"] == SpentInLevel)
            levels.push_back(report["level"]);
    // The analytics number has to differ from the plain index, or the next check could not tell
    // which of the two was reported.
    const int number = app().GetPlayingLevelForAnalysis();
    EXPECT_GT(number, app().GetPlayingLevelIndex());
    EXPECT_THAT(levels, ElementsAre(number, number)) << "the power-up, and the golden line";
}

TEST_F(PowerUp, AQuakeThatSmashesTheLastBricksWinsWithItsScore) {
    // Both bricks have 3 health, under the threshold of 5 set below, so the quake destroys them
    // outright. They score 10 and 20, and the sum of 30 just reaches the third star.
    play("stars: 10 20 30\nanchoringRow: 8\nbricks:\n 3 . . . . . . . . . 3\n");
    app().inGameGameplayParams->quakeSmashThreshold = 5;
    tap("Quake");
    untilStage(Stage::LevelEnding);
    EXPECT_EQ(save().hisLvScores[0], 30);
    EXPECT_EQ(save().hisLvStars[0], 3);
}

TEST_F(PowerUp, RetryWindsBackBricksScoreBallsAndLaunchPoint) {
    // The last line of the text stands in row 8, one above the anchoring row, and the first in row
    // 6. The turn breaks the 2 and collects the plus for one lasting ball; the thirty from the
    // power-up are gone by its end.
    play("anchoringRow: 9\nbricks:\n . . . . . 500 . . . . .\n . . . . . + . . . . .\n . . . . . 2 . . . . .\n");
    const int balls = level().ballCount;
    tap("Balls");
    playTurn();
    ASSERT_EQ(level().ballCount, balls + 1);

    tap("Retry");
    EXPECT_EQ(level().levelStage, Stage::RetryPending);
    bot.awaitTurn();
    EXPECT_THAT(healths(), ElementsAre(500, 2));
    EXPECT_THAT(rows(), ElementsAre(8, 6));
    EXPECT_EQ(level().totalScore(), 0);
    EXPECT_EQ(level().ballCount, balls);
    EXPECT_EQ(level().containerTr->childCount(), balls);
    EXPECT_EQ(level().anchorTr->position().x, 0.0f);
    EXPECT_EQ(stock(ItemIndex::Retry), 2);
}

TEST_F(PowerUp, TheReviveClearsFourRows) {
    save().showFailedLvRewardAdsCount = 0;
    play(Doomed);
    const AudioSource& music = *app().audioPlayer->getCurrentBgmSource(level().levelConfig->theme->bgmKey);
    ASSERT_TRUE(music.playing());
    playTurn();
    untilVisible("Continue Dialog");
    wait(1.0f);
    EXPECT_FALSE(music.playing()); // While the player makes up their mind.

    tap("Continue Dialog/Frame/Revive");
    untilStage(Stage::PreShoot);
    EXPECT_TRUE(music.playing());
    // The bricks of Doomed start in rows 8, 11 and 13, and the slide takes them to 9, 12 and 14.
    // Clearing four rows, 14 up to 11, leaves the one in 9.
    EXPECT_THAT(rows(), ElementsAre(9));
    EXPECT_EQ(stock(ItemIndex::Resurrect), 0);
    EXPECT_TRUE(bot.awaitTurn());
}

TEST_F(PowerUp, TheIronBallBreaksWhateverItHitsForOneTurn) {
    // The second brick stands in the middle of eleven columns, right above the launch point. It
    // falls in one turn despite its 500, while the corner brick is not hit.
    play("anchoringRow: 9\nbricks:\n 500 . . . . 500 . . . . .\n");
    app().ironBallType = app().noSlideType; // The iron ball has no balance of its own to pay from.
    level().setIronBallNextTurn();
    playTurn();
    EXPECT_THAT(healths(), ElementsAre(500));
    EXPECT_FALSE(level().spawner->ironBall);
}

TEST_F(PowerUp, ItsTutorialGivesOneAndHoldsTheShotUntilItIsUsed) {
    save().itemTutorialShown[ItemIndex::Quake] = false;
    play("itemToTutorial: quake\n" + std::string(Sturdy));
    // Three in stock and one given by the tutorial; using it brings the figure back to 3.
    EXPECT_EQ(stock(ItemIndex::Quake), 4);
    EXPECT_FALSE(level().playerInput->enabled());
    tap("Power-up Unlocked/Frame/OK");
    tap("Quake");
    playTurn();
    EXPECT_THAT(healths(), ElementsAre(350, 350));
    EXPECT_EQ(stock(ItemIndex::Quake), 3);
}

TEST_F(PowerUp, TheGoldenLineCostsFiftyCoins) {
    app().itemStore->SetCoinCount(50);
    play(Sturdy);
    app().quickEvent({GameEvents::TryGoldenAim});
    EXPECT_TRUE(level().playerInput->hasGoldenLine());
    EXPECT_EQ(stock(ItemIndex::Coin), 0);

    app().itemStore->SetCoinCount(49);
    play(Sturdy);
    app().quickEvent({GameEvents::TryGoldenAim});
    EXPECT_FALSE(level().playerInput->hasGoldenLine());
    EXPECT_EQ(stock(ItemIndex::Coin), 49);
}

} // namespace
} // namespace Tarvend::Quellmoor
