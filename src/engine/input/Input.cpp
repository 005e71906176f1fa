/*
 * Queues signals as they are sent and, once a frame, replays them into the state the game reads by
 * polling. Pointer signals drive both that state and the widgets' router; the others go to a
 * single taker: the focused text field, an exclusive canvas or the game. The one-frame marks last
 * until the next beginFrame, so it has to run before the game reads them.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/input/BackKeyHandler.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Controls.h"
#include "engine/ui/PointerRouter.h"

#include <deque>

namespace engine::Input {
namespace {

constexpr char ThreeFingerKey = 'T';

struct State {
    std::deque<Signal> queue;
    PointerRouter router;
    Pointer pointer;
    // The finger as the signals tell it. The game's view is pointer.held, which stays false for a
    // press made under an exclusive canvas.
    bool down = false;
    bool back = false;
    std::string keys;
    bool debugKeys = false;
};

RunLocal<State> state;

// A second press without a release, or a release without a press, still moves the position but
// reaches neither the router nor the game.
void takePointer(const Signal& signal) {
    using enum Signal::Kind;
    State& now = *state;
    Pointer& pointer = now.pointer;
    // The game goes on seeing a press that began before one of the phone's own screens came up, but no new one.
    const bool forGame = !Canvas::exclusiveOne();
    pointer.position = signal.position;

    if (signal.kind == Move) {
        now.router.move(signal.position);
    } else if (signal.kind == Wheel) {
        now.router.turnWheel(signal.position, signal.notches);
    } else if (signal.kind == Press && !std::exchange(now.down, true)) {
        pointer.pressed = pointer.held = forGame;
        now.router.press(signal.position);
    } else if (signal.kind == Release && std::exchange(now.down, false)) {
        // A press hidden from the game left held false, so its release is hidden too, though the
        // router gets both.
        pointer.released = std::exchange(pointer.held, false);
        now.router.release(signal.position);
    }
}

void takeTyping(const Signal& signal, TextInput& field) {
    switch (signal.kind) {
    case Signal::Kind::Text: field.type(signal.text); break;
    case Signal::Kind::Backspace: field.eraseLast(); break;
    case Signal::Kind::Enter: field.enter(); break;
    case Signal::Kind::Back: field.endEdit(); break;
    default: break;
    }
}

void takeExclusively(const Signal& signal, const Canvas& canvas) {
    if (const auto* handler = canvas.object().get<BackKeyHandler>(); handler && signal.kind == Signal::Kind::Back)
        handler->onBack();
}

// A focused field comes first and drops kinds it has no use for, such as Key. Under an exclusive
// canvas Back never sets the game's mark, even when no handler is there.
void take(const Signal& signal) {
    using enum Signal::Kind;
    if (signal.kind == Move || signal.kind == Press || signal.kind == Release || signal.kind == Wheel)
        takePointer(signal);
    else if (TextInput* field = TextInput::focused())
        takeTyping(signal, *field);
    else if (const Canvas* canvas = Canvas::exclusiveOne())
        takeExclusively(signal, *canvas);
    else if (signal.kind == Back)
        state->back = true;
    else if (signal.kind == Key)
        state->keys += signal.text;
}

} // namespace

Pointer pointer() {
    return state->pointer;
}

bool backPressed() {
    return state->back;
}

bool keyPressed(char key) {
    return (state->debugKeys || key == ThreeFingerKey) && state->keys.find(key) != std::string::npos;
}

void setDebugKeys(bool on) {
    state->debugKeys = on;
}

void send(Signal signal) {
    state->queue.push_back(std::move(signal));
}

void beginFrame() {
    State& now = *state;
    now.pointer.pressed = now.pointer.released = now.back = false;
    now.keys.clear();

    // A press, a release or the back key is the last signal of its frame, so that the game sees each by itself.
    for (bool more = true; more && !now.queue.empty();) {
        // Off the queue before it is handled, so that a handler that throws cannot meet it again.
        const Signal signal = std::move(now.queue.front());
        now.queue.pop_front();
        Log::guarded([&] { take(signal); }, [] { return "an input event"; });
        using enum Signal::Kind;
        // Move, Press, Release and Move queued together take three frames: Move with Press, then
        // Release, then Move.
        more = signal.kind != Press && signal.kind != Release && signal.kind != Back;
    }
}

} // namespace engine::Input
