/*
 * Follows a turn from aiming through the volley to the slide of the rows, along with the special
 * rules that can change its end: final stand, last chance, survival, bosses and cages. A test sets
 * up a small level, shoots with the bot or with raw touches, and reads the board when the turn is
 * over or while balls are still flying. Angles are measured from the right, so 90 is straight up.
 * The camera test at the end runs on the bare engine and needs no level.
 */
#include "LevelTest.h"
#include "play/BallSimulation.h"
#include "play/SpeedUpTimeScale.h"
#include "play/SwitchCameraMode.h"

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;
using Turn = LevelTest;

// Needs a ball in flight that has already moved, so callers step a few frames after the shot. The
// direction comes from its last move, not from the aim.
Vec2 firstBallDirection() {
    const GroupBall& ball = Bot::level()->simulation().flyingBalls().front();
    return normalized(ball.position - ball.previousPosition);
}

TEST_F(Turn, ADragAimsAtTheFingerNeverFlatterThanTheLimitAndNotDownwards) {
    play(Sturdy);
    const Vec2 launch = level().viewCam->worldToScreen(level().anchorTr->position());
    press(launch + Vec2(100, 300));
    EXPECT_TRUE(visible("Aim Line/Dot"));
    // Slightly below the launch point, so the aim is dropped and letting go there fires nothing.
    moveTo(launch + Vec2(100, -5));
    EXPECT_FALSE(visible("Aim Line/Dot"));
    release(launch + Vec2(100, -5));
    drag({360, 1270}, {360, 800}); // From the top panel.
    EXPECT_EQ(level().levelStage, Stage::PreShoot);

    // 4 degrees is flatter than allowed, so the shot leaves at the limit of 10.
    bot.shoot(4.0f);
    step(3);
    EXPECT_NEAR(signedAngle({1, 0}, firstBallDirection()), 10.0f, 0.05f);
}

TEST_F(Turn, TheSliderAimsOneShot) {
    play(Sturdy);
    tap("Use Slider");
    wait(0.5f);
    const Rect bar = findVisible("Slider Controls/Slider").at(0)->worldRect();
    drag(bar.centre(), bar.at({0.25f, 0.5f}));
    step(3);
    // 130 lies a quarter of the way from 170 down to 10: 170 - 0.25 * 160.
    EXPECT_NEAR(signedAngle({1, 0}, firstBallDirection()), 130.0f, 0.1f);
    EXPECT_EQ(level().playerInput->aimMode, PlayerTapInput::AimModes::Drag);
}

TEST_F(Turn, BallsMoveInEveryFrameEvenBetweenFixedSteps) {
    play(Sturdy);
    bot.shoot(90.0f);
    step(4);
    const Object& ball = *findVisible("Ball_0").at(0);
    for (int frame = 0; frame < 12; ++frame) {
        const float before = ball.position().y;
        engine().step(1.0f / 144.0f);
        // At 35 units a second a frame of 1/144 s moves the ball about 0.243. Movement in fixed
        // steps alone would leave some of these frames without any.
        EXPECT_NEAR(ball.position().y - before, 35.0f / 144.0f, 0.01f);
    }
}

TEST_F(Turn, ScoresGrowWithinAVolleyAndTheFirstBallBackMovesTheLaunchPoint) {
    play("anchoringRow: 10\nbricks:\n 500 . . . . 1 . . . . .\n . . . . . 1 . . . . .\n . . . . . + . . . . .\n"
         " . . . . . 1 . . . . .\n");
    const int balls = level().ballCount;
    playTurn();
    // The three bricks of 1 in the middle column fall in one volley, and each scores 10 more than
    // the one before. The 500 in the corner stays and slides from row 6 to 7.
    EXPECT_EQ(level().totalScore(), 10 + 20 + 30);
    EXPECT_EQ(level().ballCount, balls + 1);
    EXPECT_THAT(rows(), ElementsAre(7));
    EXPECT_NEAR(std::abs(level().anchorTr->position().x), 0.16f, 0.05f); // One degree off the brick's normal.
}

TEST_F(Turn, RowsCatchUpWhileTheFieldIsNearlyEmptyUnlessABrickStandsFast) {
    // Builds twelve lines with a brick in the left corner of each; the argument fills the right
    // corner of the lowest.
    const auto column = [](std::string_view first) {
        std::string text = "anchoringRow: 4\nbricks:\n";
        for (int row = 0; row < 11; ++row)
            text += " 500 . . . . . . . . . .\n";
        return text + fmt::format(" 500 . . . . . . . . . {}\n", first);
    };
    play(column("."));
    playTurn();
    // The lowest line starts in row 3 and reaches 7, a slide of four rows. Only seven of the
    // twelve bricks have come onto the board by then.
    EXPECT_THAT(rows(), ElementsAre(7, 6, 5, 4, 3, 2, 1));

    play(column("s500"));
    playTurn();
    // The brick that stands fast keeps row 3 and holds the slide to a single row: its neighbour
    // goes to 4, and the lines behind follow at 3, 2 and 1.
    EXPECT_THAT(rows(), ElementsAre(4, 3, 3, 2, 1));
}

TEST_F(Turn, ALongVolleySpeedsUpAndCanBeRecalled) {
    play("anchoringRow: 3\nbricks:\n 500 . . . . . . . . . .\n");
    bot.shoot(10.0f);
    until([] { return level().speedUpTimeScale->currentScale == 2.0f; }, "the volley speeds up");
    // The volley has a scale of its own, and the engine's clock keeps its normal pace.
    EXPECT_EQ(Time::scale(), 1.0f);
    tap("Recall");
    EXPECT_EQ(level().levelStage, Stage::TurnEndPending);
    bot.awaitTurn();
    EXPECT_EQ(level().speedUpTimeScale->currentScale, 1.0f);
    EXPECT_EQ(level().turnCount(), 1);
    EXPECT_FALSE(visible("Ball_0"));
}

TEST_F(Turn, TheFinalStandAndThenTheLastChanceEachComeOnce) {
    play("anchoringRow: 13\nbricks:\n 400 . . . . . . . . . .\n 500 . . . . . . . . . .\n");
    auto& params = *app().inGameGameplayParams;
    // One use of each. The first turn spends the final stand, which removes the 500; the second
    // spends the last chance, which halves 400 to 200; the third finds neither left and ends the
    // level.
    params.finalStandUsage = params.lastChanceUsage = 1;
    params.lastChanceDamageCoeff = 0.5f;

    playTurn();
    EXPECT_THAT(healths(), ElementsAre(400));
    EXPECT_FALSE(visible("Stage/Warning"));
    playTurn();
    wait(2.0f);
    EXPECT_THAT(healths(), ElementsAre(200));
    EXPECT_TRUE(visible("Stage/Warning"));
    playTurn();
    EXPECT_EQ(level().levelStage, Stage::LevelEnding);
}

TEST_F(Turn, SurvivalIsWonByLastingAndPaysForTheBricksThatNeverCame) {
    // One slide brings three of the six bricks onto the board: the two of the lowest line and the
    // one above them. The other three are still to come when the level is won.
    play("gameType: survival\nsurvivalTurns: 1\nanchoringRow: 2\nbricks:\n"
         " 500 . . . . . . . . . s500\n 500 . . . . . . . . . .\n 500 . . . . . . . . . .\n 500 . . . . . . . . . "
         "s500\n");
    playTurn();
    untilStage(Stage::LevelEnding);
    EXPECT_EQ(level().levelStats.result, LevelResults::Completed);
    EXPECT_EQ(level().turnCount(), 1);
    EXPECT_EQ(level().totalScore(), 10 + 20 + 30 + 40 + 50 + 60); // Three blown up, three unplayed; each once.
}

std::string areaBoss(std::string_view kind) {
    return fmt::format("gameType: boss\nbossType: {}\nareaBoss: true\nbossSize: 1\nturnsPerBossDescent: 4\n"
                       "minShieldHealth: 1\nmaxShieldHealth: 1\nanchoringRow: 6\nbricks:\n"
                       " 500 . . . . B5000 . . . . 500\n",
                       kind);
}

TEST_F(Turn, TheSpaceBossJailsBallsUntilItsJailIsFullAndTheRestComeBack) {
    play(areaBoss("space"));
    // The list is emptied before the loop, so marking shields cannot disturb the list being
    // walked. Without shields the balls reach the boss directly.
    for (const Ref<Brick>& shield : std::exchange(level().spawner->bossShields, {}))
        level().spawner->markForDestroy(*shield);
    const int balls = level().ballCount;
    playTurn();
    EXPECT_EQ(level().levelStage, Stage::PreShoot);
    EXPECT_EQ(level().prisoners, 10);
    EXPECT_EQ(level().ballCount, balls - 10);
    // Jailed balls do no damage and each of the others takes 1. With 65 balls, 10 are held and the
    // boss drops to 4945.
    EXPECT_EQ(level().spawner->bossObj->health.value, 5000 - (balls - 10));
}

TEST_F(Turn, BallsFreedFromACageFlyAtOnceAndStay) {
    play("anchoringRow: 10\nbricks:\n 500 . . . . k1 . . . . .\n");
    const int balls = level().ballCount;
    bot.shoot(90.0f);
    // The balls of the volley are numbered from 0 to one below the count, so a higher number marks
    // a freed one.
    const auto isFreed = [balls](const GroupBall& ball) { return ball.entityId >= balls; };
    until([&] { return std::ranges::count_if(level().simulation().flyingBalls(), isFreed) == 10; }, "ten are freed");
    bot.awaitTurn();
    EXPECT_EQ(level().ballCount, balls + 10);
}

TEST_F(Turn, AimingWaitsForTheDesertWind) {
    play(areaBoss("desert"));
    bot.shoot(90.0f);
    until([] { return level().desertBossSlide; }, "the wind blows", 30.0f);
    // Well into the wind, aiming must still be locked; it comes back only when the slide is over.
    wait(0.9f);
    EXPECT_FALSE(level().playerInput->enabled());
    EXPECT_TRUE(bot.awaitTurn());
    EXPECT_FALSE(level().desertBossSlide);
}

TEST_F(Turn, TheTestGroupsBallsFlyInBeforeTheFirstShotAndStay) {
    save().isRetentionPower = true;
    bot.enter({GameActivityType::Normal, 12});
    EXPECT_EQ(level().initialBallCount, 25);
    EXPECT_EQ(level().ballCount, 25 + 27);
    bot.shoot(90.0f);
    app().quickEvent({GameEvents::Recall});
    bot.awaitTurn();
    // Unlike the balls of the power-up, which go after one turn, these still count after a
    // recalled volley.
    EXPECT_EQ(level().ballCount, 25 + 27);
}

using CameraMode = EngineTest;

TEST_F(CameraMode, BlendsToTheOtherProjectionAndStoresTheOneItLeft) {
    // The first camera is the one being driven. The two children only lend their projections as
    // the ends of the blend.
    const Node rig = spawn([](Node node) {
        auto& mode = node.add<SwitchCameraMode>();
        mode.targetCamera = node.add<Camera>();
        mode.orthographicRefCamera = node.child("Flat").add<Camera>();
        mode.perspectiveRefCamera = node.child("Deep").add<Camera>();
        mode.perspectiveRefCamera->orthographic = false;
    });
    auto& mode = rig.get<SwitchCameraMode>();
    const glm::mat4 flat = mode.orthographicRefCamera->projection();
    const glm::mat4 deep = mode.perspectiveRefCamera->projection();

    mode.toggleMode();
    wait(0.25f);
    // Halfway through a blend of about half a second, the vertical scale lies midway between the
    // two.
    EXPECT_NEAR(mode.targetCamera->projection()[1][1], (flat[1][1] + deep[1][1]) / 2, 0.06f);
    EXPECT_FALSE(mode.UsingOrthographic());
    wait(0.3f);
    EXPECT_EQ(mode.targetCamera->projection(), flat);

    // A duration of zero switches at once, with no frame needed in between.
    mode.toPerspective(0.0f);
    EXPECT_EQ(mode.targetCamera->projection(), deep);
    // The fallback of -1 shows if nothing was stored at all.
    EXPECT_EQ(Preferences::getInt(SwitchCameraMode::StoredModeKey, -1), 1);
}

} // namespace
} // namespace Tarvend::Quellmoor
