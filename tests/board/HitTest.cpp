/*
 * Strikes bricks on a board laid out as rows of text, then reads the rows back to see what the
 * strike did. The tests start from an empty board, place rows with lay, call a strike such as hit,
 * handleBrickHit or TriggerLaser, and compare. In the text read back, a row ends at its last
 * occupied tile, and a letter without a number means a health of 1, so #1 returns as #.
 */
#include "board/BoardFixture.h"
#include "board/IceCube.h"
#include "board/ReduceHealthOvertime.h"
#include "board/modes/PrizeHandlers.h"
#include "play/BallTriggerComponent.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/ShowIndividualScore.h"
#include "ui/hud/completion/CompletionSequence.h"

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;

TEST_F(BoardTest, HitsCountOnlyTheHealthThereIsAndIceTakesThemFirst) {
    enterEmpty();
    lay(5, {"5 1 6 #9 1200"});
    // The 5 ends at 3, so this strike takes 2 from it. The 1 has a single point to lose, which
    // makes the total 2 + 1 = 3.
    EXPECT_FALSE(board().handleBrickHit(at(5, 0), 1, 1.0f, true));
    EXPECT_TRUE(board().handleBrickHit(at(5, 1), 1, 1.0f, true));
    EXPECT_EQ(board().totalDamage, 3);

    params().trampleThreshold = 10;
    params().trampleChance = 1.0f;
    // Ice of 3 over a health of 6 ends as no ice and a health of 3: the trampling blow does 6
    // damage, and the ice takes the first 3.
    at(5, 2).ice->applyIce(1, 3.0f, 6.0f);
    hit(5, 2);
    params().trampleChance = 0.0f;

    at(5, 3).ice->applyIce(1, 2.0f, 9.0f);
    hit(5, 3, 5);
    hit(5, 3, 5);
    EXPECT_THAT(read(5, 1), ElementsAre("3 . 3 #9 1200"));
    EXPECT_FALSE(at(5, 2).isFrozen() || at(5, 3).isFrozen());
    EXPECT_EQ(at(5, 4).numbers->digits->text, "999");

    board().ironBall = true;
    hit(5, 4);
    EXPECT_THAT(read(5, 1), ElementsAre("3 . 3 #9"));
}

TEST_F(BoardTest, DynamiteChainsAndSparesOnlyWaterItemsAndWhatIsLowered) {
    enterEmpty();
    lay(5, {"#9 t9 w9 .  7", "+  x1 x4 8  7", "n5 9  .  s3 7"});
    at(7, 0).setLowered(true);
    // The x1 reaches columns 0 to 2 and sets off the x4, which reaches the 8 and the s3 in column
    // 3. The six kills are t9, x1, x4, 8, 9 and s3.
    hit(6, 1);
    EXPECT_THAT(read(5, 3), ElementsAre(". . w9 . 7", "+ . . . 7", "n5 . . . 7"));
    EXPECT_EQ(level().shotStats.killCount, 6); // The solid brick scores nothing.
}

TEST_F(BoardTest, MagmaEruptsByItsHealthAtTheStartOfTheTurnAndPastBlockers) {
    enterEmpty();
    params().eruptionRange = 2;
    lay(5, {". . 9", "9 #9 m9 9 9 9", ". 9 m2 9"});
    // The m9 is down to 1 when it breaks, yet its neighbours lose 3, a third of the 9. Range 2
    // takes in column 0 behind the #9 and column 4, but not column 5.
    hit(6, 2, 8);
    hit(6, 2);
    EXPECT_THAT(read(5, 3), ElementsAre(". . 6", "6 #9 . 6 6 9", ". 9 . 9"));

    // A brick whose death ends the volley ends the eruption on its side only.
    lay(5, {". . 9", ". 9 m3 1 9", ". . 9"});
    at(6, 3).kind.isBoss = true;
    hit(6, 2, 3);
    EXPECT_THAT(
        (std::vector{at(5, 2).health.value, at(6, 1).health.value, at(6, 4).health.value, at(7, 2).health.value}),
        ElementsAre(8, 8, 9, 8));
}

TEST_F(BoardTest, IceSpikesHopTheDiagonalsAtHalvingDamage) {
    enterEmpty();
    lay(5, {"i5 9", ". 9", ". . 9", ". . . 9"});
    hit(5, 0, 5);
    EXPECT_THAT(read(5, 4), ElementsAre(". 9", ". 4", ". . 7", ". . . 9"));
}

TEST_F(BoardTest, LightningFadesWithDistanceAndStrikesNoBrickTwice) {
    enterEmpty();
    params().lightiningFallOffRange = 1;
    lay(5, {"L20 50 50 50 50 50 50", "L1", "50 . 50"});
    // Columns 1 and 2 lose the full 20, and each further one 2 less: 18, 16, 14. The L1 breaks
    // too, but the bricks around it still show a single loss of 20.
    hit(5, 0, 20);
    EXPECT_THAT(read(5, 3), ElementsAre(". 30 30 32 34 36 50", "", "30 . 50"));
}

TEST_F(BoardTest, LasersStopAtBlockersAndSetEachOtherOffOnce) {
    enterEmpty();
    lay(5, {". . 9 . #1 . - | 9 w1 9", ". . . . . . . 9", "#1 -", "9 . - 9 . 9"});
    // TriggerLaser alone does not mark a laser as used. removeTriggeredItems later drops this one,
    // whose touch is noted here, and the | that its beam sets off, while the lasers in rows 7 and
    // 8 stay.
    at(5, 6).trigger->noteTouch(board().object());
    board().TriggerLaser(at(5, 6).object());
    board().TriggerLaser(at(7, 1).object()); // Its only target is its blocker.

    // Something that is no brick ends the beam on either side.
    GridBoard& grid = *board().gridBoard;
    grid.occupyingObjects[grid.indexOf({8, 1})] = board().containerTr->addChild("Stone");
    grid.occupyingObjects[grid.indexOf({8, 4})] = board().containerTr->addChild("Pebble");
    board().TriggerLaser(at(8, 2).object());
    EXPECT_TRUE(logged("[WARNING] type at 1 is null for obj Stone"));
    EXPECT_TRUE(logged("[WARNING] type at 3 is null for obj Pebble"));
    board().removeTriggeredItems();
    EXPECT_THAT(read(5, 4), ElementsAre(". . 9 . # . . . 8 w 9", ". . . . . . . 8", "# -", "9 . - 8 . 9"));
}

TEST_F(BoardTest, BricksLetOutWhatTheyHoldButNotToDynamite) {
    enterEmpty();
    const int balls = level().ballCount;
    lay(5, {"k1 . o1 . $1 . . k9 x1 $9 r1"});
    hit(5, 0);
    EXPECT_EQ(level().ballCount, balls + 10);
    board().handleBrickHit(at(5, 2), 1);
    EXPECT_EQ(level().coreHandler->soloParticle->count(), 10);
    // The limit of 2 leaves room for another award, so the count that stays at 1 after the
    // dynamite is not just the limit at work.
    level().cashCoinHandler->m_MaxCashCoinCount = 2;
    hit(5, 4);
    EXPECT_EQ(level().cashCoinHandler->GetAwards(), 1);

    hit(5, 8);
    EXPECT_EQ(level().ballCount, balls + 10);
    EXPECT_EQ(level().cashCoinHandler->GetAwards(), 1);

    board().handleBrickHit(at(5, 10), 1);
    EXPECT_TRUE(level()._gameSceneUI->completionSequence->openBoxObj->active());
    EXPECT_THAT(read(5, 1), ElementsAre(""));
}

TEST_F(BoardTest, OnlyBricksThatCanLoseTheLevelThreaten) {
    enterEmpty();
    lay(13, {"s9 w9 #9 +"});
    for (int col = 0; col < 3; ++col)
        hit(13, col, 2);
    EXPECT_THAT(read(13, 1), ElementsAre("s7 w9 #9 +"));
    EXPECT_FALSE(board().gameOverImminent());
    EXPECT_EQ(level().shotStats.threateningDamage, 0);

    lay(13, {"9"});
    hit(13, 0, 2);
    EXPECT_TRUE(board().gameOverImminent());
    EXPECT_EQ(level().shotStats.threateningDamage, 2);
}

TEST_F(BoardTest, TheQuakeSmashesTheWeakAndTakesAShareOfTheRestIceFirst) {
    enterEmpty();
    // Over a duration the health runs down, and then the numbers go back to their own pace.
    ShowIndividualScore& numbers = *QuellmoorGame::Instance->gameSceneUI->individualScore;
    const int ownPace = numbers.showStep;
    ReduceHealthOvertime& reduction = *board().reduceHPOvertime;
    int completions = 0;
    reduction.OnCompletion.add(board(), [&] { ++completions; });
    lay(5, {"10"});
    Brick* const row[] = {&at(5, 0)};
    reduction.start(row, 0.3f, 1.0f, Color::white());
    wait(0.5f);
    EXPECT_EQ(at(5, 0).health.value, 9);
    EXPECT_NE(numbers.showStep, ownPace);
    wait(0.6f);
    EXPECT_EQ(at(5, 0).health.value, 7);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(numbers.showStep, ownPace);

    lay(5, {"10 10 10 3 6 #9"});
    at(5, 1).ice->applyIce(1, 1.0f, 10.0f);
    at(5, 2).ice->applyIce(1, 8.0f, 10.0f);
    at(5, 3).ice->applyIce(1, 1.9f, 3.0f);
    // Ice and health are added, and the share is rounded down. The plain 10 loses 3. With ice of
    // 1, 30% of 11 is 3.3: one point from the ice, two from the brick. With ice of 8, 30% of 18 is
    // 5.4: the ice drops to 3. The 3 under 1.9 of ice totals 4.9, below the 5, and is smashed.
    board().damageHealthAtRow(0.3f, 9, 5);
    EXPECT_THAT(read(5, 1), ElementsAre("7 8 10 . 5 #9"));
    EXPECT_EQ(at(5, 2).iceHealth(), 3);

    lay(5, {"1 2"});
    board().damageHealthAtRow(0.3f, 9, 0);
    board().damageHealthAtRow(0.3f, 15, 9);
    EXPECT_THAT(read(5, 1), ElementsAre("1 1"));
}

} // namespace
} // namespace Tarvend::Quellmoor
