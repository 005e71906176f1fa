#pragma once

#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A tree of objects that is loaded and unloaded as one. A `Ref<Scene>` tests false once it is unloaded.
class Scene final : public Tracked {
public:
    Scene(int buildIndex, std::string name);

    int buildIndex() const { return _buildIndex; }
    const std::string& name() const { return _root->name(); }
    Object& root() const { return *_root; }

private:
    int _buildIndex;
    std::unique_ptr<Object> _root;
};

/// A load or unload that was asked for. It goes on whether or not anybody waits for it.
class SceneOperation {
public:
    SceneOperation() = default;
    explicit SceneOperation(std::shared_ptr<const bool> done) : _done(std::move(done)) {}

    bool done() const { return !_done || *_done; }
    /// `co_await operation.completion();`
    Routine completion() const;

private:
    std::shared_ptr<const bool> _done;
};

/// Loads and unloads happen in the order asked for, one at the beginning of each later frame.
namespace SceneLoader {

enum class Mode {
    Alone, ///< Replaces every loaded scene.
    Additive,
};

void define(int buildIndex, std::string name, std::function<void(Object& root)> build);

/// Throws for an index that was never defined.
SceneOperation load(int buildIndex, Mode mode);
SceneOperation unload(Scene& scene);

/// Where new objects go. A scene loaded alone becomes the active one.
Scene& active();
void setActive(Scene& scene);

/// The scene of the objects that outlive every load.
Scene& persistent();
/// The persistent scene, then the others in the order loaded.
std::vector<Scene*> all();

} // namespace SceneLoader

/// The first component that is a `T` in any scene, active or not; null when there is none. For tools and tests.
template <class T>
T* findComponent() {
    for (const Scene* scene : SceneLoader::all())
        if (const auto matches = scene->root().getAllWithin<T>(); !matches.empty())
            return matches.front();
    return nullptr;
}

} // namespace engine
