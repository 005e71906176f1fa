#pragma once

#include "engine/io/Clock.h"
#include "engine/render/Bitmap.h"
#include "helpers/Engine.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tarvend::Quellmoor {

/// What was asked for did not happen.
struct DriveFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A player without a window: steps a running engine at 60 frames a second and feeds it real input.
/// Points are screen points (origin lower left). A path is an object's name or the end of its path.
/// Whatever fails, a logged fault included, throws `DriveFailure`.
class Puppet {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    static constexpr float DefaultPatience = 10.0f;

    /// A Wednesday morning.
    static inline const DateTime SimulatedStart = DateTime::of(2027, 1, 6, 10);

    virtual ~Puppet() = default;

    void step(int frames = 1);
    void wait(float seconds);
    /// Steps until `condition` holds; false when the time runs out first.
    bool within(float seconds, const std::function<bool()>& condition);
    /// The same, but fails. `what` words the failure.
    void until(const std::function<bool()>& condition, std::string_view what, float seconds = DefaultPatience);
    void untilVisible(std::string_view path, float seconds = DefaultPatience);
    void untilHidden(std::string_view path, float seconds = DefaultPatience);

    /// Gives the object a moment to come to rest uncovered, then presses and releases on it.
    void tap(std::string_view path);
    void tapAt(Vec2 point);
    void drag(Vec2 from, Vec2 to);
    /// Each of these takes one frame.
    void press(Vec2 point);
    void moveTo(Vec2 point);
    void release(Vec2 point);
    void wheel(Vec2 point, float notches);
    /// "Escape" (or "Back"), "Enter", "Backspace", a letter or a digit.
    void key(std::string_view name);
    void type(std::string_view text);

    /// The active objects that the path names.
    std::vector<Object*> findVisible(std::string_view path) const;
    bool visible(std::string_view path) const { return !findVisible(path).empty(); }
    /// The texts of the active labels on and below the object, joined by spaces.
    std::string textOf(std::string_view path) const;
    /// An outline of the active objects with their texts.
    std::string tree() const;
    Bitmap capture() const;
    void screenshot(const std::filesystem::path& file) const;

    /// Throws when a fault has been logged since the last check.
    void checkForFaults();

protected:
    virtual Engine& engine() = 0;

private:
    void feed(Input::Signal signal);

    int _faultsSeen = Log::faultCount();
};

} // namespace Tarvend::Quellmoor
