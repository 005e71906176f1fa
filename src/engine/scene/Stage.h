#pragma once

#include "engine/scene/Animator.h"
#include "engine/scene/RunningRoutine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tween.h"

#include <deque>
#include <map>

namespace engine {

/// The engine's own record of one run: its scenes, and everything that is waiting for a phase of the frame.
/// Private to the engine.
class Stage {
public:
    struct SceneDefinition {
        std::string name;
        std::function<void(Object&)> build;
    };

    /// Kept in doubles: a float would lose whole frames after a few days.
    struct Clocks {
        double scaled = 0.0;
        double unscaled = 0.0;
        double real = 0.0;
        double sinceFixedStep = 0.0;
        float delta = 0.0f;
        float unscaledDelta = 0.0f;
        float scale = 1.0f;
        std::int64_t frame = 0;
        int targetFrameRate = 60;
    };

    /// Throws when no engine is running.
    static Stage& current();

    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    /// Destroys every scene, the persistent one last.
    void clear();

    Clocks clocks;
    std::map<int, SceneDefinition> sceneDefinitions;
    std::vector<std::unique_ptr<Scene>> scenes; ///< The persistent one first.
    Ref<Scene> activeScene;

    // Scenes and objects

    SceneOperation queueSceneChange(std::function<void()> change);
    void loadScene(int buildIndex, SceneLoader::Mode mode);
    void unloadScene(Scene& scene);
    /// Runs `build` on an object that is not yet alive, then the wiring that it put off, then brings it to life.
    void construct(Object& object, const std::function<void(Object&)>& build);
    void putOffWiring(std::function<void()> wiring);

    // Waiting lists

    void queueStart(Component& component) { _starting.emplace_back(component); }
    void queueDestruction(Object& object) { _dying.emplace_back(object); }
    void queueCall(Action action, float seconds);
    void addAnimator(Animator& animator) { _animators.emplace_back(animator); }
    Tween& addTween(Object& owner, float duration);
    const std::vector<std::unique_ptr<Tween>>& tweens() const { return _tweens; }
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);

    // The phases of a frame, in order

    void advanceClocks(float realSeconds, bool gameTimeStands);
    void applyNextSceneChange();
    void makeDueCalls();
    void runStarts();
    void runFixedSteps();
    void runUpdates() { runStep(_updating, &Component::onUpdate, &Component::_wantsUpdate); }
    void resumeRoutines();
    void advanceTweens();
    void advanceAnimators();
    void runLateUpdates() { runStep(_lateUpdating, &Component::onLateUpdate, &Component::_wantsLateUpdate); }
    void destroyDying();

    void announcePause(bool paused);

private:
    struct SceneChange {
        std::function<void()> apply;
        std::shared_ptr<bool> done;
    };
    struct Call {
        Action action;
        double dueAt;
    };
    using Components = std::vector<Ref<Component>>;

    void runStep(Components& list, void (Component::*step)(), bool Component::*wanted);
    /// Disables and then notifies everything in the trees, which can all still reach one another meanwhile.
    void retire(const std::vector<Ref<Object>>& roots);
    void unloadFrom(std::size_t firstScene);

    std::deque<SceneChange> _sceneChanges;
    std::vector<std::vector<std::function<void()>>> _wiring; // One list for each construction under way.
    std::vector<Call> _calls;
    Components _starting, _fixedStepping, _updating, _lateUpdating;
    std::vector<std::unique_ptr<RunningRoutine>> _routines;
    std::vector<std::unique_ptr<Tween>> _tweens;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Object>> _dying;
};

/// Names a component in a fault: its class and its object's path.
std::string describe(const Component& component);

} // namespace engine
