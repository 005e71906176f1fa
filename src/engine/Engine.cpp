/*
 * Runs the engine frame by frame, handing the work to the stage and the device services. `step`
 * fixes the order: clocks and sound move first, then outside events arrive, then components run,
 * and destruction and the saving of preferences come last.
 */
#include "engine/Engine.h"

#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/base/RunLocal.h"
#include "engine/input/InputQueue.h"
#include "engine/io/Clock.h"
#include "engine/io/Http.h"
#include "engine/io/Preferences.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

// Belongs to the run, so a request to quit does not carry over into the next one.
RunLocal<bool> quitting;

} // namespace

Engine::Engine(std::uint64_t seed) : _stage(std::make_unique<Stage>()) {
    rng() = Random(seed);
}

Engine::~Engine() {
    // Scenes go first, so preferences they change while being destroyed are still flushed, and run
    // locals remain usable until then.
    _stage->clear();
    Preferences::flush();
    releaseRunLocals();
}

void Engine::step(float realSeconds) {
    Stage& stage = *_stage;

    Clock::advance({std::llround(double{realSeconds} * TimeSpan::TicksPerSecond)});
    stage.advanceClocks(realSeconds, Canvas::exclusiveOne() != nullptr);

    Audio::advance(realSeconds);

    stage.applyNextSceneChange();
    Http::poll();
    stage.makeDueCalls();
    Input::beginFrame();

    stage.runStarts();
    stage.runFixedSteps();
    stage.runUpdates();
    stage.resumeRoutines();
    stage.advanceTweens();
    stage.advanceAnimators();
    stage.runStarts(); // Whatever this frame has shown is started before it is drawn.
    stage.runLateUpdates();
    stage.destroyDying();
    Preferences::flush();
}

void Engine::setPaused(bool paused) {
    Audio::setSuspended(paused);
    // Components hear of a change only, not of a repeated call with the same value.
    if (std::exchange(_paused, paused) != paused)
        _stage->announcePause(paused);
}

void Engine::quit() {
    *quitting = true;
}

bool Engine::quitRequested() {
    return *quitting;
}

void callLater(Action action, float seconds) {
    Stage::current().queueCall(std::move(action), seconds);
}

} // namespace engine
