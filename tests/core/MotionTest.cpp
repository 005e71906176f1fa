/*
 * Checks the small components that move, turn, shake or fade things, together with the pause that
 * stops most of them. Each test builds a few bare objects, lets frames or seconds pass and
 * compares the resulting transforms. Sixty steps make one second of game time, which the expected
 * angles and distances count on.
 */
#include "core/PauseResumeGame.h"
#include "core/motion/Decoration.h"
#include "core/motion/ShakeEffect.h"
#include "core/motion/SimpleRotation.h"
#include "core/motion/TiltTransformSystem.h"
#include "core/motion/Vector3Bezier.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using Motion = EngineTest;

MATCHER_P(IsNear, expected, "") {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    // For directions of length 1 this allows an error of about one degree, enough for rotations
    // summed up over many frames.
    return glm::distance(arg, expected) < 0.02f;
}

// The second pause finds a scale of 0. If it stored that, resuming would leave time standing
// still.
TEST_F(Motion, ASecondPauseKeepsTheFirstTimeScale) {
    Time::setScale(2.0f);
    // Resuming without a pause must not touch the scale either, or the 2 would be lost before it
    // is stored.
    PauseResumeGame::resume();
    PauseResumeGame::pause();
    PauseResumeGame::pause();
    EXPECT_EQ(Time::scale(), 0.0f);
    PauseResumeGame::resume();
    EXPECT_EQ(Time::scale(), 2.0f);
}

TEST_F(Motion, ASplineUsesItsTangentsAtFullLength) {
    Vector3Bezier spline;
    spline.populateControlPoints(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 0, 0}, {1, 0, 0});
    // At its middle a cubic weighs its four points 1, 3, 3 and 1, over 8. With the handles at 1
    // and -1 this gives (0 + 3 - 3 + 1) / 8.
    EXPECT_EQ(spline.interpolate(0, 0.5f), Vec3(0.125f, 0, 0));
    // Three points make the segments 0 and 1; an index beyond them yields the last point.
    EXPECT_EQ(spline.interpolate(2, 0.5f), Vec3(2, 0, 0));
    // The whole tangents put the handles at 1 and 2, evenly between 0 and 3, so the curve is a
    // straight line of length 3.
    spline.populateControlPoints(std::vector<Vec3>{{0, 0, 0}, {3, 0, 0}}, {1, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(spline.calculateLength(10), 3.0f, 1e-4f);
}

TEST_F(Motion, APulseDuringAPulseStillEndsAtTheFirstSize) {
    auto& effect = Object::create("Item").add<ShakeEffect>();
    effect.Scale();
    wait(0.5f);
    EXPECT_NEAR(effect.object().localScale().x, 2.0f, 0.05f);
    // The second pulse starts at double size. It must go back to the size before the first pulse
    // and not to the one it finds.
    effect.Scale();
    wait(1.1f);
    EXPECT_EQ(effect.object().localScale(), Vec3(1.0f));
}

TEST_F(Motion, AShakeComesBackToItsPlace) {
    auto& effect = Object::create("Item").add<ShakeEffect>();
    effect.shakeObject = true;
    effect.Shake(0.2f);
    step();
    EXPECT_NE(effect.object().position().x, 0.0f);
    wait(0.3f);
    // Compared exactly: a small remainder would add up over repeated shakes.
    EXPECT_EQ(effect.object().position().x, 0.0f);
}

// Half of the frames pass while the game is paused, which tells apart the spinners that follow
// game time from those that do not.
TEST_F(Motion, SpinnersTurnInTheirOwnFrameEachOnItsClock) {
    Object& unscaled = Object::create("Unscaled");
    unscaled.add<SimpleRotation>(90.0f);
    Object& tumbling = Object::create("Tumbling");
    tumbling.add<SingleSpin>().axis = {1, 0, 0};
    Object& leaning = Object::create("Leaning");
    // Lying on its side, the object has its own up along -x. Turning about that axis leaves up
    // alone and swings forward round to y, which a turn about the world's axis would not do.
    leaning.setLocalAngle(90.0f);
    leaning.add<RotateAxisComponent>().angleSpeed = 90.0f;
    auto& swirl = Object::create("Swirl").add<RotateTextureUV>();
    float swirlAngle = 0.0f;
    swirl.angleSpeed = 750.0f;
    swirl.targetMaterial = {swirl, [&](const std::string&, float angle) { swirlAngle = angle; }};

    step(60);
    PauseResumeGame::pause();
    step(60);
    // At 90 degrees a second this half turn takes both seconds, so the pause did not stop it.
    EXPECT_THAT(unscaled.right(), IsNear(Vec3(-1, 0, 0)));
    EXPECT_THAT(tumbling.up(), IsNear(Vec3(0, -1, 0)));
    EXPECT_THAT(leaning.up(), IsNear(Vec3(-1, 0, 0)));
    EXPECT_THAT(leaning.forward(), IsNear(Vec3(0, 1, 0)));
    // One second at 750 degrees, less two full turns, is 30. Had it run on through the pause, it
    // would be 60.
    EXPECT_NEAR(swirlAngle, 30.0f, 0.1f);
}

TEST_F(Motion, PropsAreTurnedOnceOrTowardsTheCamera) {
    Object& camera = Object::create("Camera");
    camera.add<Camera>();
    camera.setLocalRotation({30, 40, 0});
    Object& prop = Object::create("Prop");
    // It does its work when added and then switches itself off.
    EXPECT_FALSE(prop.add<RandomTriangleRotation>().enabled());
    // As a child of a prop turned at random, the sign shows that facing the camera is worked out
    // in world space.
    Object& sign = prop.addChild("Sign");
    sign.add<LookAtCamera>().keepLooking = false;
    step();
    EXPECT_THAT(sign.forward(), IsNear(-camera.forward()));
    EXPECT_FALSE(sign.require<LookAtCamera>().enabled());
}

TEST_F(Motion, TheTiltIsMeasuredFromHowTheDeviceWasHeldAndSmoothed) {
    Object& layer = Object::create("Layer");
    auto& shift = layer.add<TiltTranslateAxis>();
    auto& turn = layer.add<TiltRotateAxis>();
    shift.targetTr = turn.targetTr = layer;
    shift.offsetLimit = turn.angleLimit = {-10, 10};
    auto& system = layer.add<TiltTransformSystem>();
    system.valueLimit = {-10, 10};
    system.components = {shift, turn};
    // Held like this for over a second, the device's position becomes the zero from which tilt is
    // measured.
    accelerometer().y = 0.4f;
    wait(1.1f);

    // Dividing by the sensitivity makes this a tilt of 3 on the scale of the limits. It lasts a
    // single frame, as the loop puts the device back after the first step.
    accelerometer().y += glm::radians(3.0f) / system.sensitivity;
    // The tilt is averaged over three frames: the single 3 counts as 3 / 3 = 1 for three steps and
    // then drops out.
    for (const float expected : {1, 1, 1, 0}) {
        step();
        accelerometer().y = 0.4f;
        EXPECT_NEAR(layer.localPosition().z, expected, 0.01f);
        EXPECT_NEAR(layer.localRotation().x, expected, 0.01f);
    }
    system.setEnabled(false);
    // Switching off leaves the layer at the lower end of its offset limit, not in the middle.
    EXPECT_EQ(layer.localPosition().z, -10.0f);
}

TEST_F(Motion, BackgroundsSlideWithinTheirLimitsAndGrow) {
    Node sky = spawn([](Node node) {
        auto& slide = node.add<MovingBackground>();
        slide.limitTrA = node.child("A").at(-1, 0).depth(-9);
        slide.limitTrB = node.child("B").at(1, 0).depth(9);
        // Both components act on the same picture, one on its position and the other on its scale.
        slide.targetTr = node.add<ScaleUpTitleBackground>().tr = node.child("Picture");
        auto& drift = node.add<SpriteMove>();
        drift.GO = node.child("Cloud");
        drift.speed = 0.5f;
    });
    step(30);
    EXPECT_EQ(sky.find("Picture")->localScale().x, 1.0f); // Not before it is told to.
    accelerometer() = {1, 1};
    sky.get<ScaleUpTitleBackground>().start();
    step(60);
    EXPECT_THAT(sky.find("Picture")->position(), IsNear(Vec3(1, 0, 5)));
    EXPECT_NEAR(sky.find("Picture")->localScale().x, 1.05f, 0.001f);
    // The speed counts per frame: 0.5 times the 90 frames so far.
    EXPECT_EQ(sky.find("Cloud")->position().x, 45.0f);
    sky.get<ScaleUpTitleBackground>().stop();
    step(60);
    // Stopping holds the size reached and does not shrink the picture back.
    EXPECT_NEAR(sky.find("Picture")->localScale().x, 1.05f, 0.001f);
}

TEST_F(Motion, TheTitleBackgroundNearestToTheScreensShapeIsShown) {
    Node title = spawn([](Node node) {
        auto& chooser = node.add<ChooseTitleBackground>();
        // The three lists run in parallel, so an index stands for the same picture in each of
        // them.
        for (const float aspect : {2.0f, 1.5f, 1.0f}) {
            Node quad = node.image(fmt::format("{:.1f}", aspect), {}).hidden();
            quad->setLocalScale({aspect, 1, 1});
            chooser.trList.push_back(quad);
            chooser.quadList.push_back(quad);
            chooser.imageList.push_back(Sprite::solid());
        }
    });
    EXPECT_TRUE(visible("1.0"));
    EXPECT_FALSE(visible("1.5"));
    // 1.8 is 0.2 away from 2.0 and 0.3 from 1.5; for 1.7 it is the other way round.
    EXPECT_EQ(title.get<ChooseTitleBackground>().choose(1.8f), 0u);
    EXPECT_EQ(title.get<ChooseTitleBackground>().choose(1.7f), 1u);
}

TEST_F(Motion, GhostsTrailUntilTheirMakerIsDisabled) {
    Object& ball = Object::create("Ball");
    ball.add<Image>(Sprite::solid());
    auto& trail = ball.add<KDGhostImage>();
    wait(0.4f);
    EXPECT_EQ(findVisible("Ball Ghost").size(), 3u);
    // Ghosts are objects of their own and would stay behind if disabling the trail did not remove
    // them.
    trail.setEnabled(false);
    step();
    EXPECT_FALSE(visible("Ball Ghost"));
}

TEST_F(Motion, ASignThatLooksOnceWaitsForACameraAndLooksOnceEachTimeItIsEnabled) {
    auto& sign = Object::create("Sign").add<LookAtCamera>();
    sign.keepLooking = false;
    // Without a camera the sign must stay enabled. If it gave up here, the first heading below
    // would find it switched off.
    step(2);
    Object& eye = Object::create("Eye");
    sign.camTr = eye;
    for (const float heading : {40.0f, 100.0f}) {
        eye.setLocalRotation({0, heading, 0});
        step();
        EXPECT_THAT(sign.object().forward(), IsNear(-eye.forward()));
        EXPECT_FALSE(sign.enabled());
        // Enabling it again is what entitles the sign to one more look in the next round.
        sign.setEnabled(true);
    }
}

TEST_F(Motion, ASystemGathersItsSpinnersAndMarksLeaveTheirObjectAlone) {
    Node props = spawn([](Node node) {
        Node first = node.child("First");
        first.add<RotateAxisComponent>();
        node.add<RotateAxisSystem>().existingTargets = {first};
        node.add<UpdateBlitRegion>();
        node.add<PEDestoryTimed>();
        node.add<Hollowfen::EnableCameraDepthTexture>();
    });
    auto& second = Object::create("Second").add<RotateAxisComponent>();
    auto& system = props.get<RotateAxisSystem>();
    // Targets added by call come after the existing ones and do not replace them.
    system.addTargets({second.object()});
    // Long enough for anything timed to act. The components fetched afterwards show that the
    // object is still there.
    wait(3.0f);
    ASSERT_EQ(system.targets().size(), 2u);
    EXPECT_EQ(system.targets()[0]->object().name(), "First");
    EXPECT_EQ(system.targets()[1].get(), &second);

    const auto& depth = props.get<Hollowfen::EnableCameraDepthTexture>();
    EXPECT_FALSE(depth.depthWanted());
    // Depth is only wanted on an object with a camera, and one added later counts too.
    props.add<Camera>();
    EXPECT_TRUE(depth.depthWanted());
}

} // namespace
} // namespace Tarvend::Quellmoor
