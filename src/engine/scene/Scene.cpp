/*
 * Lets callers ask for scenes while the stage does the work. Loads and unloads are put in its
 * queue as closures, and the caller gets a handle that shares their done flag; looking up and
 * choosing scenes acts at once.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

#include <fmt/core.h>

namespace engine {

Scene::Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _root(new Object(std::move(name))) {
    _root->_scene = this;
}

Routine SceneOperation::completion() const {
    // Captures a copy, so the operation itself may be gone before the flag is set.
    return waitUntil([operation = *this] { return operation.done(); });
}

void SceneLoader::define(int buildIndex, std::string name, std::function<void(Object& root)> build) {
    Stage::current().sceneDefinitions[buildIndex] = {std::move(name), std::move(build)};
}

SceneOperation SceneLoader::load(int buildIndex, Mode mode) {
    Stage& stage = Stage::current();
    if (!stage.sceneDefinitions.contains(buildIndex))
        throw std::out_of_range(fmt::format("no scene has the build index {}", buildIndex));
    return stage.queueSceneChange([&stage, buildIndex, mode] { stage.loadScene(buildIndex, mode); });
}

SceneOperation SceneLoader::unload(Scene& scene) {
    if (&scene == &persistent())
        throw std::logic_error("the persistent scene cannot be unloaded");
    // An earlier change in the queue may unload the scene first; the Ref then tests false and
    // nothing is done.
    return Stage::current().queueSceneChange([doomed = Ref(scene)] {
        if (doomed)
            Stage::current().unloadScene(*doomed);
    });
}

Scene& SceneLoader::active() {
    const Stage& stage = Stage::current();
    // Without an active scene the newest one serves, which may be the persistent one.
    return stage.activeScene ? *stage.activeScene : *stage.scenes.back();
}

void SceneLoader::setActive(Scene& scene) {
    Stage::current().activeScene = scene;
}

Scene& SceneLoader::persistent() {
    return *Stage::current().scenes.front();
}

std::vector<Scene*> SceneLoader::all() {
    std::vector<Scene*> scenes;
    for (const auto& scene : Stage::current().scenes)
        scenes.push_back(scene.get());
    return scenes;
}

} // namespace engine
