#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Curve.h"
#include "engine/scene/Object.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Keyed properties and events over a length of time. Curves are keyed in seconds.
///
///     animator.addClip("Open", 0.6f)
///         .scale(lid, {{0, 1}, {0.2f, 1.3f}, {0.6f, 1}})
///         .event(0.6f, "onOpenEnd", {presenter, &Presenter::onOpenEnd})
///         .then("Idle");
class Clip {
public:
    Clip(std::string name, float length) : _name(std::move(name)), _length(length) {}

    /// Any property: `apply` gets the curve's value in every frame of the clip.
    Clip& track(Curve curve, Callback<float> apply);
    Clip& scale(Object& target, Curve curve);
    Clip& angle(Object& target, Curve degrees);
    /// The anchored position.
    Clip& moveX(Object& target, Curve curve);
    Clip& moveY(Object& target, Curve curve);
    /// Fades the object and all below it, through a `CanvasGroup` that is added when it has none.
    Clip& fade(Object& target, Curve alpha);
    /// Keeps the object active from `from` until just before `to`, and inactive in the rest of the clip.
    Clip& show(Object& target, float from, float to);

    /// Events are raised in order of time, and those at the same time in the order added; a long frame skips none.
    Clip& event(float time, std::string name, Action action);

    Clip& loop();
    /// The clip that follows this one. Without one, the clip holds its last frame.
    Clip& then(std::string next);
    /// The trigger that starts the clip; by default its own name.
    Clip& triggeredBy(std::string trigger);
    /// The trigger takes effect only while that clip is the current one, and stays latched until then.
    Clip& onlyFrom(std::string clip);

    const std::string& name() const { return _name; }
    float length() const { return _length; }

private:
    friend class Animator;

    struct Track {
        Curve curve;
        Callback<float> apply;
    };
    struct Cue {
        float time;
        std::string name;
        Action action;
    };

    std::string _name;
    float _length;
    bool _loops = false;
    std::string _next;
    std::string _trigger = _name;
    std::vector<std::string> _sources;
    std::vector<Track> _tracks;
    std::vector<Cue> _cues;
};

/// Plays one clip at a time, while it is live. When its object is deactivated it forgets its clip and its triggers,
/// and begins again with `initialClip`; when merely disabled it holds still.
class Animator : public Component {
public:
    std::string initialClip; ///< Plays by itself; none when empty.
    float speed = 1.0f;
    bool unscaled = false;

    Clip& addClip(std::string name, float length);

    /// Latches until a clip takes it, when animators are next advanced.
    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger);
    /// Starts a clip from its beginning. Throws when there is none of that name.
    void play(std::string_view clip);

    /// The name of the clip that is playing or holding its last frame; empty when there is none.
    std::string_view currentClip() const;
    bool playing() const;

private:
    friend class Stage;
    void onCreate() override;
    void onDisable() override;

    void advance();
    void takeTrigger();
    void begin(const Clip& clip);
    bool applyTracksAndEvents();

    std::deque<Clip> _clips;
    std::vector<std::string> _triggers;
    const Clip* _current = nullptr;
    float _time = 0.0f;
    std::size_t _nextCue = 0;
    bool _holding = false;
    int _playCount = 0;
};

} // namespace engine
