#pragma once

#include "engine/base/Math.h"

#include <string>

/// The finger and the keys, as they stand in this frame. A press and its release never share a frame.
namespace engine::Input {

struct Pointer {
    Vec2 position{};       ///< On the screen.
    bool pressed = false;  ///< Went down in this frame.
    bool held = false;     ///< Is down, from the frame of the press to the one before the release.
    bool released = false; ///< Came up in this frame.
};

Pointer pointer();

/// Escape went down in this frame.
bool backPressed();

/// A capital letter or a digit went down in this frame. A phone has no such keys, so they count only when debug keys
/// are on (but for 'T', which stands for the three-finger touch), and never while a text field has the focus.
bool keyPressed(char key);
void setDebugKeys(bool on);

/// What the window or a script feeds in.
struct Signal {
    enum class Kind { Move, Press, Release, Wheel, Back, Key, Text, Backspace, Enter };

    Kind kind;
    Vec2 position{};    ///< Move, Press, Release, Wheel
    float notches = 0;  ///< Wheel; positive away from the user
    std::string text{}; ///< Text; for Key, the one character
};

/// Queues a signal for the next frame that can take it.
void send(Signal signal);

} // namespace engine::Input
