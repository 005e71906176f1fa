/*
 * Drives the engine frame by frame and checks in which order objects, events, scenes, routines,
 * tweens, clips, cameras and particles do their work. Most tests attach Recorder components that
 * write their callbacks into one shared trace, which is then compared with the expected lines. The
 * fixture's recorder() runs a first frame and clears that trace, so a test sees only what happens
 * afterwards. Time moves only when a test calls step or wait, and Time::setScale separates game
 * time from unscaled time.
 */
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

/// Writes down its life-cycle callbacks.
class Recorder : public Component {
public:
    explicit Recorder(Trace& trace) : _trace(trace) {}

    // Left unset by most tests and still called at each update, so an empty Action must do
    // nothing.
    Action whenUpdated;
    int fixedSteps = 0;

    // The object's name comes first, so that lines of several recorders in one trace can be told
    // apart.
    void note(const std::string& what) { _trace.push_back(object().name() + ' ' + what); }
    void ping() { note("ping"); }

private:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFixedStep() override { ++fixedSteps; }
    void onUpdate() override { whenUpdated(); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    // Held by reference: the trace must outlive the component, whose last callbacks still write to
    // it.
    Trace& _trace;
};

struct TraceHolder {
    Trace trace; // In a base before the engine's, since components write to it as the engine ends.
};

// The order of the bases matters: they are built from left to right and destroyed in reverse, so
// the trace exists before the engine's fixture and goes after it.
class SceneTest : protected TraceHolder, public EngineTest {
protected:
    // The step lets create, enable and start pass before the trace is cleared. The clearing also
    // drops what earlier recorders wrote, so make all recorders of a test before the part that is
    // checked.
    Recorder& recorder(std::string name) {
        auto& made = Object::create(std::move(name)).add<Recorder>(trace);
        step();
        trace.clear();
        return made;
    }
};

TEST_F(SceneTest, ATemplateComesToLifeWiredParentsFirstAndHiddenPartsLater) {
    const Node root = spawn([this](Node node) {
        node.named("root").add<Recorder>(trace);
        node.child("hidden").hidden().add<Recorder>(trace);
        node.child("child").add<Recorder>(trace);
        whenBuilt([this] { trace.emplace_back("wired"); });
    });
    step();
    EXPECT_THAT(trace, ElementsAre("wired", "root create", "root enable", "child create", "child enable", "root start",
                                   "child start"));
    trace.clear();
    // Create and enable come within this call, without a step; start is not among them yet.
    root.find("hidden")->setActive(true);
    EXPECT_THAT(trace, ElementsAre("hidden create", "hidden enable"));
}

TEST_F(SceneTest, DestructionWaitsForTheFramesEndAndThenKillsHandles) {
    const Ref<Recorder> doomed = recorder("doomed");
    Event<> event;
    // The first entry destroys the receiver of both, yet the handle still holds after the call,
    // since the object goes only at the end of the frame.
    event.add(doomed, [doomed] { doomed->object().destroy(); });
    event.add(doomed, &Recorder::ping);

    event();
    EXPECT_TRUE(doomed);
    step();
    event();
    // A new object may take the place of the destroyed one; the old handle must not come alive
    // through it.
    recorder("reuses the slot");

    EXPECT_FALSE(doomed);
    EXPECT_THROW(doomed->ping(), DeadRef);
    EXPECT_TRUE(event.empty());
}

TEST_F(SceneTest, AnEventWalksTheListAsItStoodAndKnowsEntriesByReceiverAndOperation) {
    Recorder &a = recorder("a"), &b = recorder("b");
    auto event = std::make_unique<Event<int>>();
    // Removes b's entry while the event is being called. The walk keeps to the list as it stood,
    // so b is still pinged this time, and not at the second call.
    event->add(a, [&] { event->remove(b, &Recorder::ping); });
    event->addOnce(a, &Recorder::ping);
    // Same receiver and operation as the entry before, so nothing is added. The entry isn't used
    // up by a call either: a is pinged once in each of the two.
    event->addOnce(a, &Recorder::ping);
    event->add(b, &Recorder::ping);
    (*event)(1);
    EXPECT_THAT(trace, ElementsAre("a ping", "b ping"));

    // The event is destroyed in the middle of its own call, which must end without touching it
    // again.
    event->add(a, [&] { event.reset(); });
    (*event)(2);
    EXPECT_THAT(trace, ElementsAre("a ping", "b ping", "a ping"));
}

TEST_F(SceneTest, AThrowEndsOnlyItsOwnStepAndCountsAsAFault) {
    Recorder &thrower = recorder("thrower"), &other = recorder("other");
    // An empty Ref throws when it is followed. The other recorder is still updated in that frame,
    // and step() reports the fault after it.
    thrower.whenUpdated = [] { Ref<Object>()->destroy(); };
    other.whenUpdated = {other, &Recorder::ping};
    EXPECT_THROW(step(), DriveFailure);
    EXPECT_THAT(trace, ElementsAre("other ping"));
}

TEST_F(SceneTest, ASceneMayUnloadItselfFromItsOwnCallback) {
    SceneLoader::define(3, "Level", [this](Node root) {
        auto& leaver = root.child("leaver").add<Recorder>(trace);
        leaver.whenUpdated = {leaver, [&leaver] { SceneLoader::unload(leaver.object().scene()); }};
    });
    Object& survivor = recorder("survivor").object();
    survivor.keepAcrossLoads();

    const SceneOperation load = SceneLoader::load(3, SceneLoader::Mode::Alone);
    // Loading is only asked for here; the scene is built in the steps that follow.
    EXPECT_THAT(trace, IsEmpty());
    step(3);
    EXPECT_TRUE(load.done());
    // One update is enough to unload the scene, and disable comes before destroy. The survivor
    // adds no line, so the load has neither disabled nor destroyed it.
    EXPECT_THAT(trace,
                ElementsAre("leaver create", "leaver enable", "leaver start", "leaver disable", "leaver destroy"));
    EXPECT_EQ(Object::findActive("survivor"), &survivor);
}

TEST_F(SceneTest, FixedStepsFollowGameTime) {
    Recorder& counter = recorder("counter");
    // The frame within recorder() may have counted fixed steps already.
    counter.fixedSteps = 0;
    engine().step(0.051f);
    EXPECT_EQ(counter.fixedSteps, 3);
    Time::setScale(0.0f);
    step(10);
    EXPECT_EQ(counter.fixedSteps, 3);
}

Routine inner_Co(Recorder* owner) {
    owner->note("inner begins");
    co_await waitSeconds(0.5f);
    owner->note("inner ends");
}

Routine outer_Co(Recorder* owner) {
    co_await inner_Co(owner);
    co_await waitUnscaled(0.5f);
    owner->note("outer ends");
}

TEST_F(SceneTest, RoutinesNestAndWaitOnTheirOwnClocks) {
    Recorder& owner = recorder("r");
    // Game time stands still, so the inner wait of 0.5 s can't end, however long the test waits.
    Time::setScale(0.0f);
    const RoutineId routine = owner.startRoutine(outer_Co(&owner));
    wait(1.0f);
    EXPECT_THAT(trace, ElementsAre("r inner begins"));

    Time::setScale(1.0f);
    wait(0.6f);
    // The inner wait has ended in game time. The outer one runs on unscaled time and must end
    // although game time stands still again.
    Time::setScale(0.0f);
    wait(0.6f);
    EXPECT_THAT(trace, ElementsAre("r inner begins", "r inner ends", "r outer ends"));
    EXPECT_FALSE(routine.running());
}

Routine endSelf_Co(Recorder* owner, bool byHiding) {
    co_await nextFrame();
    if (byHiding)
        owner->object().setActive(false);
    else
        owner->stopRoutines();
    // Showing the object again doesn't revive the routine: it runs on through the ping, but does
    // not come back from its next wait.
    owner->object().setActive(true);
    owner->ping();
    co_await nextFrame();
    owner->note("too late");
}

TEST_F(SceneTest, ARoutineThatEndsItselfRunsOnToItsNextWaitOnly) {
    for (const bool byHiding : {false, true}) {
        Recorder& owner = recorder("r");
        owner.startRoutine(endSelf_Co(&owner, byHiding));
        step(5);
        // Only the last line is compared, as hiding also writes disable and enable before the
        // ping.
        EXPECT_EQ(trace.back(), "r ping");
    }
}

TEST_F(SceneTest, TweensOutlastHidingEndExactlyAndAreCancelledWithoutTheirEnd) {
    Recorder &kept = recorder("kept"), &cancelled = recorder("cancelled"), &destroyed = recorder("destroyed");
    // All three report their end to kept, so an end wrongly called for a cancelled or destroyed
    // owner would show up as a further "kept ping". The outBack curve overshoots its goal, so the
    // exact scale at the end has to be set, not merely approached.
    for (Recorder* owner : {&kept, &cancelled, &destroyed})
        tweenScale(owner->object(), Vec3(0.3f), 0.5f).ease(Ease::outBack).onEnd(kept, &Recorder::ping);
    kept.object().setActive(false);
    wait(0.2f);
    cancelTweens(cancelled.object());
    destroyed.object().destroy();
    wait(0.5f);

    EXPECT_EQ(std::ranges::count(trace, "kept ping"), 1);
    EXPECT_EQ(kept.object().localScale(), Vec3(0.3f));
    EXPECT_NE(cancelled.object().localScale(), Vec3(0.3f));
}

TEST_F(SceneTest, TriggersLatchAndALongFrameSkipsNoEvent) {
    Recorder& owner = recorder("clip");
    auto& animator = owner.object().add<Animator>();
    const auto note = [&](std::string what) { return Action(owner, [&owner, what] { owner.note(what); }); };
    // The events are added latest first, but must fire in the order of their times.
    animator.addClip("Vanish", 0.1f).event(0.1f, "last", note("last")).event(0.02f, "first", note("first"));
    animator.addClip("Return", 0.1f).onlyFrom("Vanish").scale(owner.object(), {{0, 0}, {0.1f, 2}});

    // Return may only follow Vanish, so no clip starts now. The trigger stays set, and plays
    // Return after Vanish without being set again.
    animator.setTrigger("Return");
    step(3);
    EXPECT_EQ(animator.currentClip(), "");

    animator.setTrigger("Vanish");
    // A single frame twice as long as the clip passes both events, and neither may be lost.
    engine().step(0.2f);
    EXPECT_THAT(trace, ElementsAre("clip first", "clip last"));
    wait(0.2f);
    EXPECT_EQ(owner.object().localScale().x, 2.0f);
}

TEST_F(SceneTest, PlacesFollowAnchorsAndSurviveANewParent) {
    const Node panel = spawnOnCanvas(
        [](Node node) { node.stretch(20, 100, 20, 0).child("corner").dock(Anchor::TopRight).size(40, 30).at(-10, 0); });
    Object& corner = panel.find("corner");
    // On a canvas of 720 x 1280 the panel's right edge is at 720 - 20 = 700 and its top at 1280 -
    // 100 = 1180. The corner ends 10 before that edge, at 690, and its size of 40 x 30 gives 650
    // and 1150 for the other sides.
    EXPECT_EQ(corner.worldRect(), (Rect{{650, 1150}, {690, 1180}}));

    Object& turned = Node(Object::create("turned")).at(5, 7).angle(90).scale(2);
    corner.setParent(turned);
    // The new parent is moved, turned and scaled, yet the corner's place in the world stays; the
    // tolerance is for rounding.
    EXPECT_LT(glm::distance(corner.position(), Vec3(690, 1180, 0)), 1e-3f);
}

TEST_F(SceneTest, CamerasConvertBothWays) {
    for (const bool orthographic : {true, false}) {
        auto& camera = Node(Object::create("camera")).at(3, 4).depth(-20).add<Camera>();
        camera.orthographic = orthographic;
        // The camera of the first pass still exists in the second, where the newer one must be the
        // main camera.
        EXPECT_EQ(Camera::main(), &camera);
        EXPECT_LT(glm::distance(camera.worldToScreen({3, 4, 0}), Screen::Bounds.centre()), 1e-2f);
        // One to the right and two up from the point the camera faces, so it must lie right of and
        // above the centre at 360, 640.
        const Vec2 onScreen = camera.worldToScreen({4, 6, 0});
        EXPECT_TRUE(onScreen.x > 360 && onScreen.y > 640);
        EXPECT_LT(glm::distance(camera.screenToWorld(onScreen), Vec3(4, 6, 0)), 1e-3f);
    }
}

TEST_F(SceneTest, AParticleThatLeavesItsVolumeIsReportedOnceWhileStillCounted) {
    auto& sparks = Object::create("sparks").add<ParticleSystem>();
    // Far longer than the two seconds of the test, so the particle can't end by age before it
    // leaves the volume.
    sparks.lifetime = {10.0f};
    sparks.triggerVolume = Rect::around({}, {1, 1});
    std::vector<int> counts;
    sparks.onTrigger.add(sparks, [&] {
        // The handler ends the particle itself. It must still be counted during the call, and a
        // single entry in counts shows that it was reported once.
        sparks.particles().front().remainingLifetime = 0.0f;
        counts.push_back(sparks.count());
    });
    sparks.emit(1);
    wait(2.0f);
    EXPECT_THAT(counts, ElementsAre(1));
    EXPECT_FALSE(sparks.playing());
}

} // namespace
} // namespace Tarvend::Quellmoor
