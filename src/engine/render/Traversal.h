#pragma once

#include "engine/render/Graphic.h"
#include "engine/scene/Scene.h"

namespace engine {

/// Visits every active object of the tree in drawing order, with what it inherits, its own components' say included.
template <class Visit>
void traverse(Object& object, Visual::Inherited state, Visit& visit) {
    if (!object.activeInHierarchy())
        return;
    for (const auto& component : object.components())
        if (const auto* visual = dynamic_cast<const Visual*>(component.get()); visual && visual->live())
            visual->handDown(state);
    visit(object, state);
    for (Object* child : object.children())
        traverse(*child, state, visit);
}

template <class Visit>
void traverseScenes(Visit visit) {
    for (const Scene* scene : SceneLoader::all())
        traverse(scene->root(), {}, visit);
}

} // namespace engine
