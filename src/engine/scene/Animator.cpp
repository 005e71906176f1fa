/*
 * Builds clips from curves and timed events, and plays them one at a time. An advance starts the
 * initial clip if there is none, lets a trigger switch clips, moves the time on, applies the
 * tracks and raises the events due; at the end the clip loops, hands over or holds. Callbacks may
 * change the clip in the middle of this, which `_playCount` reveals, as each start and each
 * deactivation raises it.
 */
#include "engine/scene/Animator.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Time.h"

#include <fmt/core.h>

namespace engine {

Clip& Clip::track(Curve curve, Callback<float> apply) {
    _tracks.push_back({std::move(curve), std::move(apply)});
    return *this;
}

Clip& Clip::scale(Object& target, Curve curve) {
    return track(std::move(curve), {target, [&target](float scale) { target.setLocalScale(scale); }});
}

Clip& Clip::angle(Object& target, Curve degrees) {
    return track(std::move(degrees), {target, &Object::setLocalAngle});
}

Clip& Clip::moveX(Object& target, Curve curve) {
    // The other coordinate is read when the track is applied, so moveX and moveY can run on one
    // target together.
    const auto move = [&target](float x) { target.setAnchoredPosition({x, target.anchoredPosition().y}); };
    return track(std::move(curve), {target, move});
}

Clip& Clip::moveY(Object& target, Curve curve) {
    const auto move = [&target](float y) { target.setAnchoredPosition({target.anchoredPosition().x, y}); };
    return track(std::move(curve), {target, move});
}

Clip& Clip::fade(Object& target, Curve alpha) {
    CanvasGroup* group = target.get<CanvasGroup>();
    if (!group)
        group = &target.add<CanvasGroup>();
    return track(std::move(alpha), {group, [group](float value) { group->alpha = value; }});
}

Clip& Clip::show(Object& target, float from, float to) {
    const auto showAt = [&target, from, to](float time) { target.setActive(time >= from && time < to); };
    // This curve returns the time itself, which lets an ordinary track test it against the range.
    return track(Curve::straight({{0.0f, 0.0f}, {_length, _length}}), {target, showAt});
}

Clip& Clip::event(float time, std::string name, Action action) {
    // Inserting before the first later cue keeps the list sorted, and equal times in order of
    // adding. A time past the end is cut to the length, as playback never reaches beyond it.
    const auto later = std::ranges::find_if(_cues, [time](const Cue& cue) { return cue.time > time; });
    _cues.insert(later, {std::min(time, _length), std::move(name), std::move(action)});
    return *this;
}

Clip& Clip::loop() {
    _loops = true;
    return *this;
}

Clip& Clip::then(std::string next) {
    _next = std::move(next);
    return *this;
}

Clip& Clip::triggeredBy(std::string trigger) {
    _trigger = std::move(trigger);
    return *this;
}

Clip& Clip::onlyFrom(std::string clip) {
    _sources.push_back(std::move(clip));
    return *this;
}

Clip& Animator::addClip(std::string name, float length) {
    // A deque leaves its elements in place as it grows, so returned references and `_current` stay
    // valid.
    return _clips.emplace_back(std::move(name), length);
}

void Animator::setTrigger(std::string_view trigger) {
    // Removing it first keeps a trigger from being latched twice, and moves it behind the others.
    resetTrigger(trigger);
    _triggers.emplace_back(trigger);
}

void Animator::resetTrigger(std::string_view trigger) {
    std::erase(_triggers, trigger);
}

void Animator::play(std::string_view clip) {
    const auto found = std::ranges::find(_clips, clip, &Clip::_name);
    if (found == _clips.end())
        throw std::logic_error(fmt::format("{} has no clip \"{}\"", describe(*this), clip));
    begin(*found);
}

std::string_view Animator::currentClip() const {
    return _current ? std::string_view(_current->_name) : std::string_view();
}

bool Animator::playing() const {
    return _current && !_holding;
}

void Animator::onCreate() {
    Stage::current().addAnimator(*this);
}

void Animator::onDisable() {
    if (object().activeInHierarchy())
        return;
    _current = nullptr;
    _triggers.clear();
    ++_playCount;
}

void Animator::begin(const Clip& clip) {
    _current = &clip;
    _time = 0.0f;
    _nextCue = 0;
    _holding = false;
    ++_playCount;
}

void Animator::advance() {
    if (!_current && !initialClip.empty())
        play(initialClip);
    takeTrigger();
    if (!playing())
        return;

    const Clip& clip = *_current;
    // Time is advanced before the tracks are applied, so a clip begun in this call is first shown
    // one delta in.
    _time += speed * (unscaled ? Time::unscaledDelta() : Time::delta());
    if (!applyTracksAndEvents() || _time < clip._length)
        return;

    // A looping clip of no length cannot wrap, so it goes on to its follower or holds.
    if (clip._loops && clip._length > 0.0f) {
        _time = repeat(_time, clip._length);
        _nextCue = 0;
    } else if (!clip._next.empty()) {
        // Starts at time zero: whatever ran past the end is dropped.
        play(clip._next);
    } else {
        _holding = true;
    }
}

// The trigger latched earliest goes first, then the clip added first; at most one is taken per
// call. Those that no reachable clip answers to stay latched.
void Animator::takeTrigger() {
    for (const std::string& trigger : _triggers) {
        for (const Clip& clip : _clips) {
            const bool reachable = clip._sources.empty() || std::ranges::count(clip._sources, currentClip()) > 0;
            if (clip._trigger == trigger && reachable) {
                // This erases from the list being iterated, so it passes the clip's own string
                // instead of `trigger`, and the loops must be left right after.
                resetTrigger(clip._trigger);
                begin(clip);
                return;
            }
        }
    }
}

/// False when a track or an event has started another clip or deactivated the object.
bool Animator::applyTracksAndEvents() {
    const Clip& clip = *_current;
    const int playCount = _playCount;
    const float time = std::min(_time, clip._length);
    for (const Clip::Track& track : clip._tracks)
        track.apply(track.curve(time));
    // The time is capped at the length, so a jump from 0.1 to 0.9 in a clip of 0.6 still raises
    // cues at 0.2 and 0.6. The index moves on before the action runs, because the action may begin
    // a clip and reset it to zero.
    while (_playCount == playCount && _nextCue < clip._cues.size() && clip._cues[_nextCue].time <= time)
        clip._cues[_nextCue++].action();
    return _playCount == playCount;
}

} // namespace engine
