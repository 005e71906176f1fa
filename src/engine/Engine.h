#pragma once

#include "engine/base/Callback.h"

#include <cstdint>
#include <memory>

namespace engine {

class Stage;

/// One run of the engine: everything but the window. There is one at a time. Its end destroys every scene, then every
/// `RunLocal`.
class Engine {
public:
    explicit Engine(std::uint64_t seed);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// One frame: a scene load, replies, input, starts, fixed steps, per-frame steps, routines, tweens and animators,
    /// late steps, destruction.
    void step(float realSeconds);

    /// Tells every live component that the window was lost or has come back.
    void setPaused(bool paused);

    /// Asks whoever runs the frames to stop after this one.
    static void quit();
    static bool quitRequested();

private:
    std::unique_ptr<Stage> _stage;
    bool _paused = false;
};

/// Calls `action` on a later frame, after at least `seconds` of unscaled time. This is how a device service answers.
void callLater(Action action, float seconds = 0.0f);

} // namespace engine
