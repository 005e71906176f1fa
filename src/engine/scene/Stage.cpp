/*
 * Owns the scenes and drives what happens over time: scene changes, starts, steps, routines,
 * tweens, animators, delayed calls and destruction. The lists it steps through are visited by
 * index and pruned only after the visit, because a callback may add to them or end other entries.
 * Component callbacks made here run under a guard that logs a throw, so one fault does not stop
 * the rest. Objects go in two stages: first they are retired with their last callbacks, then
 * deleted.
 */
#include "engine/scene/Stage.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// A longer frame counts as this long, so that a stall is not followed by a burst of steps.
constexpr float LongestFrame = 0.25f;

Stage* running = nullptr;

/// Visits the entries that are there now. Visiting may append more.
template <class List, class Visit>
void forEachPresent(List& list, Visit visit) {
    // The count is taken once and entries are reached by index, since an append may move the
    // list's storage.
    for (std::size_t i = 0, count = list.size(); i < count; ++i)
        if (auto* entry = list[i].get())
            visit(*entry);
}

} // namespace

std::string describe(const Component& component) {
    return fmt::format("{} of {}", typeName(typeid(component)), component.object().path());
}

Stage& Stage::current() {
    if (!running)
        throw std::logic_error("no engine is running");
    return *running;
}

Stage::Stage() {
    if (running)
        throw std::logic_error("an engine is running already");
    running = this;
    Scene& persistent = *scenes.emplace_back(std::make_unique<Scene>(-1, "Persistent"));
    construct(persistent.root(), [](Object&) {});
}

Stage::~Stage() {
    running = nullptr;
}

void Stage::clear() {
    unloadFrom(1);
    // The persistent scene goes after the others, and the routines, tweens and calls only after
    // that, as the last callbacks may still use them.
    retire({scenes.front()->root()});
    _routines.clear();
    _tweens.clear();
    _calls.clear();
    _sceneChanges.clear();
    scenes.clear();
}

SceneOperation Stage::queueSceneChange(std::function<void()> change) {
    _sceneChanges.push_back({std::move(change), std::make_shared<bool>(false)});
    return SceneOperation(_sceneChanges.back().done);
}

void Stage::applyNextSceneChange() {
    if (_sceneChanges.empty())
        return;
    const SceneChange change = std::move(_sceneChanges.front());
    _sceneChanges.pop_front();
    // A throw is caught here, so the operation counts as done even when it failed, and nobody
    // waits for it in vain.
    Log::guarded(change.apply, [] { return "a scene load"; });
    *change.done = true;
}

void Stage::loadScene(int buildIndex, SceneLoader::Mode mode) {
    if (mode == SceneLoader::Mode::Alone)
        unloadFrom(1);
    const SceneDefinition& definition = sceneDefinitions.at(buildIndex);
    Scene& scene = *scenes.emplace_back(std::make_unique<Scene>(buildIndex, definition.name));
    // Set before building, so that Object::create during the build lands in the new scene.
    if (mode == SceneLoader::Mode::Alone)
        activeScene = scene;
    construct(scene.root(), definition.build);
}

void Stage::unloadScene(Scene& scene) {
    retire({scene.root()});
    std::erase_if(scenes, [&](const auto& loaded) { return loaded.get() == &scene; });
}

/// The newest scene goes first, since it is the one that leans on the others.
void Stage::unloadFrom(std::size_t firstScene) {
    std::vector<Ref<Object>> roots;
    for (std::size_t i = scenes.size(); i > firstScene; --i)
        roots.emplace_back(scenes[i - 1]->root());
    retire(roots);
    scenes.resize(firstScene);
}

void Stage::construct(Object& object, const std::function<void(Object&)>& build) {
    // Holds the whole branch inactive while it is built, so that no component is created before
    // its fields and neighbours are there.
    object._underConstruction = true;
    object.refreshActivity();
    _wiring.emplace_back();
    try {
        build(object);
        for (std::size_t i = 0; i < _wiring.back().size(); ++i)
            std::function(_wiring.back()[i])(); // A copy, since wiring may put off more.
    } catch (...) {
        _wiring.pop_back();
        throw;
    }
    _wiring.pop_back();
    object._underConstruction = false;
    object.refreshActivity();
}

void Stage::putOffWiring(std::function<void()> wiring) {
    if (_wiring.empty())
        wiring();
    else
        _wiring.back().push_back(std::move(wiring));
}

void Stage::queueCall(Action action, float seconds) {
    _calls.push_back({std::move(action), clocks.unscaled + seconds});
}

Tween& Stage::addTween(Object& owner, float duration) {
    return *_tweens.emplace_back(std::make_unique<Tween>(owner, duration));
}

RoutineId Stage::startRoutine(Component& owner, Routine routine) {
    // Held by pointer, so the reference stays good when the routine starts others and the list
    // grows.
    RunningRoutine& started = *_routines.emplace_back(std::make_unique<RunningRoutine>(owner, std::move(routine)));
    started.resume();
    return RoutineId(started);
}

void Stage::stopRoutines(const Component& owner) {
    for (const auto& routine : _routines)
        if (routine->belongsTo(owner))
            routine->stop();
}

void Stage::advanceClocks(float realSeconds, bool gameTimeStands) {
    ++clocks.frame;
    // A stall of 1 second gives 0.25 here and, at a scale of 0.5, a delta of 0.125, while the real
    // clock advances by the full second.
    clocks.unscaledDelta = std::min(realSeconds, LongestFrame);
    clocks.delta = gameTimeStands ? 0.0f : clocks.unscaledDelta * clocks.scale;
    clocks.real += realSeconds;
    clocks.unscaled += clocks.unscaledDelta;
    clocks.scaled += clocks.delta;
    clocks.sinceFixedStep += clocks.delta;
}

void Stage::makeDueCalls() {
    // Collected first and made afterwards, because an action may queue a call and so change the
    // list being pruned.
    std::vector<Action> due;
    std::erase_if(_calls, [&](const Call& call) {
        if (call.dueAt <= clocks.unscaled)
            due.push_back(call.action);
        return call.dueAt <= clocks.unscaled;
    });
    for (const Action& action : due)
        Log::guarded(action, [] { return "a service's answer"; });
}

void Stage::runStarts() {
    for (std::size_t i = 0; i < _starting.size(); ++i) {
        Component* component = _starting[i].get();
        // A component disabled and enabled again before its start may be queued twice; the second
        // entry is dropped here. One that is not live is queued again when it next becomes so.
        if (!component || !component->_live || component->_started)
            continue;
        component->_started = true;
        // Each joins all three lists; a step left empty clears its flag on its first run and is
        // then pruned.
        for (Components* list : {&_fixedStepping, &_updating, &_lateUpdating})
            list->emplace_back(component);
        component->call(&Component::onStart);
    }
    _starting.clear();
}

void Stage::runFixedSteps() {
    const float frameDelta = std::exchange(clocks.delta, Time::FixedStep);
    // What is left over carries to the next frame: with 0.05 gathered and a step of, say, 0.02,
    // two run and 0.01 remains. A step that sets the time scale to zero ends the loop.
    while (clocks.sinceFixedStep >= Time::FixedStep && clocks.scale > 0.0f) {
        clocks.sinceFixedStep -= Time::FixedStep;
        runStep(_fixedStepping, &Component::onFixedStep, &Component::_wantsFixedStep);
    }
    clocks.delta = frameDelta;
}

void Stage::runStep(Components& list, void (Component::*step)(), bool Component::*wanted) {
    forEachPresent(list, [step](Component& component) {
        if (component._live)
            component.call(step);
    });
    std::erase_if(list, [wanted](const Ref<Component>& component) { return !component || !(*component.*wanted); });
}

void Stage::resumeRoutines() {
    forEachPresent(_routines, [](RunningRoutine& routine) { routine.resumeIfDue(); });
    std::erase_if(_routines, [](const auto& routine) { return !routine->running(); });
}

void Stage::advanceTweens() {
    forEachPresent(_tweens, [](Tween& tween) {
        const auto origin = [&] { return "a tween of " + tween._owner->path(); };
        if (tween.running() && !Log::guarded([&] { tween.advance(); }, origin))
            tween.cancel();
    });
    std::erase_if(_tweens, [](const auto& tween) { return !tween->running(); });
}

void Stage::advanceAnimators() {
    forEachPresent(_animators, [](Animator& animator) {
        if (animator.live())
            Log::guarded([&] { animator.advance(); }, [&] { return describe(animator); });
    });
    std::erase_if(_animators, [](const auto& animator) { return !animator; });
}

void Stage::destroyDying() {
    while (!_dying.empty()) {
        // Callbacks may destroy more objects; those gather in a fresh list for the next round.
        const auto batch = std::exchange(_dying, {});
        retire(batch);
        for (const Ref<Object>& object : batch) {
            if (Object* present = object.get()) { // It is gone already when its parent came first.
                // Leaves the parent's list first, or the parent would later delete it again.
                present->leaveParent();
                delete present;
            }
        }
    }
}

void Stage::retire(const std::vector<Ref<Object>>& roots) {
    Components components;
    // All roots are deactivated before the first onDestroy, so none of them is still live by then.
    for (const Ref<Object>& root : roots) {
        if (!root)
            continue;
        root->_retired = true;
        root->refreshActivity();
        root->forEachComponentWithin([&](Component& component) { components.emplace_back(component); });
    }
    forEachPresent(components, [](Component& component) {
        // Clearing the mark keeps onDestroy to one call, even when an object was queued twice or
        // together with its parent.
        if (std::exchange(component._created, false))
            component.call(&Component::onDestroy);
    });
}

void Stage::announcePause(bool paused) {
    Components components;
    // Listed first, since a callback may change the tree; whether a component is live is asked
    // only when its turn comes.
    for (const auto& scene : scenes)
        scene->root().forEachComponentWithin([&](Component& component) { components.emplace_back(component); });
    forEachPresent(components, [paused](Component& component) {
        if (component._live)
            Log::guarded([&] { component.onAppPause(paused); }, [&] { return describe(component); });
    });
}

} // namespace engine
