/*
 * Steps the ball simulation on a bare board, without the rest of the game, and checks paths, brick
 * health and cost in casts. Fixed boards pin down single rules with numbers that can be worked out
 * by hand. Seeded random boards look for balls that sink into bricks, stop or never return; a seed
 * fixes the board and its volleys, so a failure can be repeated. On the board, row 7 and column 5
 * is the point (0, 0), cells are 2 units wide and rows count downwards, so row 12 and column 8 is
 * (6, -10).
 */
#include "bench/BareBoard.h"
#include "play/AimLine.h"
#include "play/BallComponents.h"
#include "support/Fixtures.h"
#include "support/LoggedMessages.h"

#include <set>

namespace Tarvend::Quellmoor {
namespace {

namespace Arena = Scenes::Arena;

class BallSimulationTest : public EngineTest {
protected:
    static void finish(BareBoard& board) {
        // The limit turns a volley that never ends into a failure instead of a hang.
        for (int step = 0; step < 100'000 && !board.volleyIsOver(); ++step)
            board.simulation.step(Time::FixedStep);
        ASSERT_TRUE(board.volleyIsOver());
    }

    /// Squares and triangles, flush with one another, some unbreakable, with items between them.
    static void scatter(BareBoard& board, Random& chance, bool withLifts) {
        // The share of cells that get something. Of these, 8 in 100 become items and another 8 in
        // 100 unbreakable bricks.
        const float density = chance.range(0.15f, 0.75f);
        for (int row = 1; row < 14; ++row) {
            for (int column = 0; column < 11; ++column) {
                if (chance.value() > density)
                    continue;
                const float kind = chance.value();
                // Drawn for items too, which do not use it. Adding, dropping or moving a draw
                // changes every board that a seed stands for.
                const int health = kind > 0.92f ? BareBoard::Unbreakable : chance.range(1, 30);
                if (kind < 0.08f)
                    board.addItem(row, column, withLifts && kind < 0.015f);
                else
                    board.addBrick(row, column, health, chance.value() < 0.35f ? chance.range(0, 4) : -1);
            }
        }
    }

    // Checks that a ball has moved, is within the walls and is not inside anything solid. There is
    // no lower limit, because balls leave play at the bottom.
    static testing::AssertionResult isClear(const GroupBall& ball) {
        const Vec2 at = ball.position;
        const bool withinWalls = at.x > Arena::Left && at.x < Arena::Right && at.y < Arena::Top; // False for a NaN.
        Overlap sunkInto;
        const LayerMask solids = CollisionLayer::Wall | CollisionLayer::Brick;
        const bool moves = at != ball.previousPosition;
        if (moves && withinWalls &&
            collisionWorld().overlapCircle(at, 0.75f * BareBoard::Radius, solids, {&sunkInto, 1}) == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "ball " << ball.entityId << " is at " << at.x << ", " << at.y;
    }

    void fireSeededVolleys(int boards) {
        constexpr int VolleysEach = 5;
        constexpr int Balls = 20;
        const LoggedMessages logged;
        // Stops after the first seed that fails, and the trace names it.
        for (int seed = 0; seed < boards && !HasFailure(); ++seed) {
            SCOPED_TRACE(seed);
            Random chance(seed);
            BareBoard board;
            scatter(board, chance, true);
            // The volleys share one board, so later ones meet gaps where earlier ones broke
            // bricks.
            for (int volley = 0; volley < VolleysEach; ++volley) {
                // Whole degrees from whole positions meet corners and seams exactly.
                const bool round = volley % 2 == 0;
                const float x = round ? static_cast<float>(chance.range(-10, 11)) : chance.range(-10.0f, 10.0f);
                board.launch(x, round ? 15.0f * static_cast<float>(chance.range(1, 12)) : chance.range(10.0f, 170.0f),
                             Balls);
                // Steps of one to two times the fixed length, so results must not depend on one
                // step size.
                flyAndCheck(board, Time::FixedStep * chance.range(1.0f, 2.0f));
                EXPECT_EQ(board.returnedCount, Balls);
            }
            // The old board has to be gone before the next is built, since all boards use the same
            // collision world.
            board.root->destroy();
            step();
        }
        EXPECT_THAT(logged.messages(), testing::IsEmpty());
    }

    static void flyAndCheck(BareBoard& board, float stepSeconds) {
        // Gives up after 600 simulated seconds. Balls still flying then show up as a wrong
        // returnedCount in the caller.
        for (float seconds = 0.0f; seconds < 600.0f && !board.volleyIsOver(); seconds += stepSeconds) {
            board.simulation.step(stepSeconds);
            for (const GroupBall& ball : board.simulation.flyingBalls())
                ASSERT_TRUE(isClear(ball));
        }
        for (UpLift* lift : board.root->getAllWithin<UpLift>())
            lift->reset();
    }
};

TEST_F(BallSimulationTest, BallsBehindTheFirstCostNoCasts) {
    BareBoard board;
    // Columns 0, 2, 4, 6, 8 and 10 get rows 4, 6, 5, 4, 6 and 5. Nothing breaks, so all balls can
    // follow the same path.
    for (int column = 0; column < 11; column += 2)
        board.addBrick(4 + column % 3, column, BareBoard::Unbreakable, column % 4);
    board.launch(1.0f, 37.0f, 1);
    finish(board);
    const int casts = board.simulation.castCount();

    board.launch(1.0f, 37.0f, 200);
    finish(board);
    EXPECT_GT(casts, 2);
    EXPECT_EQ(board.simulation.castCount(), casts);
    EXPECT_EQ(board.returnedCount, 200);
}

TEST_F(BallSimulationTest, TheBallThatBreaksABrickBouncesAndTheNextFliesOn) {
    BareBoard board;
    const Brick& near = board.addBrick(8, 5, 3);
    const Brick& far = board.addBrick(5, 5, 100);
    board.addItem(10, 5, false);
    board.launch(0.0f, 90.0f, 10);
    finish(board);
    EXPECT_EQ(near.health.value, 0);
    // Three of the ten balls wear down the near brick, the one that breaks it included, and the
    // other seven fly on: 100 - 7 = 93.
    EXPECT_EQ(far.health.value, 93);
}

TEST_F(BallSimulationTest, ASeamBouncesLikeAFlatWallAndNothingComesStraightBack) {
    BareBoard board;
    const Brick& left = board.addBrick(8, 5, 9);
    const Brick& right = board.addBrick(8, 6, 9);
    Vec2 landing{};
    board.simulation.onLeftPlay = {board, [&](const GroupBall& ball) { landing = ball.position; }};
    // The bricks meet at x = 1, so the ball strikes both at once and each loses 1 health.
    board.launch(1.0f, 90.0f, 1);
    finish(board);
    EXPECT_EQ(left.health.value, 8);
    EXPECT_EQ(right.health.value, 8);
    // The head-on bounce is turned by 1 degree, which over a fall of 11.3 units shifts the landing
    // by about 0.2, to either side.
    EXPECT_NEAR(std::abs(landing.x - 1.0f), 11.3f * std::tan(glm::radians(1.0f)), 0.02f);

    const Vec2 offTheCeiling = _bounceDirection({0, 1}, {0, -1}, 1.0f);
    EXPECT_NEAR(signedAngle({0, -1}, offTheCeiling), -1.0f, 1e-3f);
    EXPECT_LT(offTheCeiling.x, 0.0f);
}

TEST_F(BallSimulationTest, ASlopeOfTrianglesHoldsNoBallAtItsSeam) {
    BareBoard board;
    board.addBrick(9, 4, BareBoard::Unbreakable, 1);
    board.addBrick(8, 5, BareBoard::Unbreakable, 1);
    // The two triangles' cells touch at the corner (-1, -3). The launches sweep across it in steps
    // of 0.01, and after 30 steps the ball has to be more than 2 units away.
    for (float x = -1.0f; x < -0.6f; x += 0.01f) {
        board.launch(x, 90.0f, 1);
        for (int step = 0; step < 30; ++step)
            board.simulation.step(Time::FixedStep);
        ASSERT_GT(glm::distance(board.simulation.flyingBalls().front().position, Vec2(-1, -3)), 2.0f) << x;
    }
}

TEST_F(BallSimulationTest, ABallThatCannotComeToRestInAStepStaysWhereTheStepFoundIt) {
    BareBoard board;
    for (const auto& [row, column] : {std::pair{7, 4}, {7, 6}, {6, 5}, {8, 5}})
        board.addBrick(row, column, BareBoard::Unbreakable);
    const Vec2 cell(0, 0); // Walled in on all four sides.
    // Starts a volley with no balls of its own, so the cage ball is the only one flying.
    board.launch(0.0f, 90.0f, 0);
    board.simulation.addCageBall({.entityId = 0, .position = cell, .direction = directionAt(37.0f), .critChance = 0});
    for (int step = 0; step < 3; ++step)
        board.simulation.step(Time::FixedStep);
    ASSERT_EQ(board.simulation.flyingBalls().size(), 1u);
    // A copy, as the ball itself is changed by the step that follows.
    const GroupBall before = board.simulation.flyingBalls().front();

    board.simulation.step(100.0f); // Some two thousand bounces: more than a step resolves.
    const GroupBall& after = board.simulation.flyingBalls().front();
    EXPECT_EQ(after.position, before.position);
    EXPECT_EQ(after.traveledDistance, before.traveledDistance);

    // The refused step must not leave the ball stuck: ordinary steps move it again, still inside
    // its cell.
    for (int step = 0; step < 200; ++step) {
        board.simulation.step(Time::FixedStep);
        ASSERT_TRUE(isClear(board.simulation.flyingBalls().front()));
        ASSERT_LT(glm::distance(board.simulation.flyingBalls().front().position, cell), 1.0f);
    }
}

TEST_F(BallSimulationTest, AnUpLiftSendsBallsUpAlongItsDirections) {
    BareBoard board;
    board.addItem(12, 8, true);
    std::set<int> slopes;
    board.launch(0.0f, signedAngle({1, 0}, Vec2(6, -10) - Vec2(0, Arena::LaunchY)), 30);
    for (int step = 0; step < 90; ++step) {
        board.simulation.step(Time::FixedStep);
        // Samples rising balls between 2 and 6 units above the lift and keeps 100 times their
        // sideways shift over their height. A ball 2 to the right and 4 up gives 50. The set
        // merges repeats, so three directions leave three numbers.
        for (const GroupBall& ball : board.simulation.flyingBalls())
            if (const Vec2 out = ball.position - Vec2(6, -10);
                out.y > 2 && out.y < 6 && ball.position.y > ball.previousPosition.y)
                slopes.insert(roundToInt(100 * out.x / out.y));
    }
    EXPECT_THAT(slopes, testing::ElementsAre(-50, 17, 50));
}

TEST_F(BallSimulationTest, TheFirstBallFollowsTheGoldenLine) {
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        Random chance(seed);
        BareBoard board;
        scatter(board, chance, false);
        auto& line = board.root.child("Line").add<AimLine>();
        line.settings = &board.settings;
        line.brickTable = board.table;
        line.dotPrefab = [](Node dot) { dot.add<AimingDotRenderer>().image = dot.add<Image>(); };
        line.indicatorPrefab = [](Node marker) { marker.named("Marker"); };
        const float degrees = chance.range(10.0f, 170.0f);
        line.show({0, Arena::LaunchY}, directionAt(degrees), BareBoard::Radius, true, {});

        std::vector<Vec2> bounces;
        board.settings.minReflectAngle = 0.0f;
        board.simulation.onHit = {board, [&](GroupBall& ball, Collider& collider) {
                                      // Items are triggers and do not turn the ball. A seam
                                      // reports two bricks at one position, which is a single
                                      // bounce.
                                      if (!collider.isTrigger() && (bounces.empty() || bounces.back() != ball.position))
                                          bounces.push_back(ball.position);
                                  }};
        board.launch(0.0f, degrees, 1);
        finish(board);

        const auto markers = findVisible("Marker");
        EXPECT_GE(markers.size(), 1u);
        // Compares as many bounces as both lists have, since the line and the flight need not be
        // equally long.
        for (std::size_t i = 0; i < std::min(markers.size(), bounces.size()); ++i)
            EXPECT_LT(glm::distance(Vec2(markers[i]->position()), bounces[i]), 0.1f) << "bounce " << i;
        board.root->destroy();
        step();
    }
}

TEST_F(BallSimulationTest, SeededVolleysAllComeBackCleanly) {
    fireSeededVolleys(30);
}

TEST_F(BallSimulationTest, LongRunOfTenThousandVolleys) {
    // 2000 boards of 5 volleys each; the first 30 seeds are those of the test above.
    fireSeededVolleys(2000);
}

} // namespace
} // namespace Tarvend::Quellmoor
