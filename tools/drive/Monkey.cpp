/*
 * Plays at random for a given time: each turn collects the controls that can be pressed, makes one
 * weighted random input and waits a little. It then throws `DriveFailure` if nothing could be
 * pressed for too long or an item amount is below zero, and relaunches a game that has asked to
 * quit.
 */
#include "drive/Driver.h"

#include "core/App.h"
#include "engine/render/Traversal.h"

namespace Tarvend::Quellmoor {
namespace {

/// Longer than any video, show or volley during which nothing can be pressed.
constexpr float LongestSilence = 90.0f;

/// The middles of the controls that a press would reach.
std::vector<Vec2> reachableControls() {
    std::vector<Vec2> points;
    traverseScenes([&](const Object& object, const Visual::Inherited& state) {
        const Vec2 middle = object.worldRect().centre();
        if (state.onCanvas && Screen::Bounds.contains(middle) && object.get<PointerHandler>())
            points.push_back(middle);
    });
    // A control on the canvas may still lie under something else, so its middle stays in the list
    // only if the pointer would act there.
    std::erase_if(points, [](Vec2 point) { return !pointerActsAt(point); });
    return points;
}

Vec2 anywhere(Random& chance) {
    const float x = chance.value();
    return Screen::Bounds.at({x, chance.value()});
}

void act(Driver& driver, Random& chance, const std::vector<Vec2>& controls) {
    // Below 50 a control is tapped, from 50 to 64 any point; 65 to 91 drags, 92 to 94 turns the
    // wheel, and the rest goes back. Without controls, rolls below 50 fall through to the second
    // branch and tap anywhere.
    const int roll = chance.range(0, 100);
    const Vec2 point = anywhere(chance);
    if (roll < 50 && !controls.empty())
        driver.tapAt(chance.pick(controls));
    else if (roll < 65)
        driver.tapAt(point);
    else if (roll < 92)
        driver.drag(point, anywhere(chance));
    else if (roll < 95)
        driver.wheel(point, chance.range(-5.0f, 5.0f));
    else
        driver.key("Back");
}

void checkBalances() {
    const auto& app = QuellmoorGame::Instance;
    if (app && app->gameSave && std::ranges::min(app->gameSave->itemAmounts) < 0)
        throw DriveFailure("a balance has gone negative");
}

} // namespace

void runMonkey(Driver& driver, float seconds) {
    // One draw from `rng()` seeds a separate generator, so the choices made here take no further
    // numbers from the shared one.
    Random chance(rng().next());
    float silence = 0.0f;
    while (seconds > 0.0f) {
        const float start = Time::unscaled();
        const std::vector<Vec2> controls = reachableControls();
        act(driver, chance, controls);
        // Mostly a human's pace, sometimes a double tap.
        driver.wait(chance.value() < 0.2f ? 0.0f : chance.range(0.1f, 1.2f));

        // The time is measured because the inputs take frames too: a tap two, a drag fourteen, all
        // on top of the wait.
        const float spent = Time::unscaled() - start;
        seconds -= spent;
        // Only an unbroken silence counts. After 60 s without controls, a single turn that finds
        // one sets it back to zero.
        silence = controls.empty() ? silence + spent : 0.0f;
        if (silence > LongestSilence)
            throw DriveFailure("the game no longer answers: nothing can be pressed");
        checkBalances();
        if (Engine::quitRequested())
            driver.relaunch();
    }
}

} // namespace Tarvend::Quellmoor
