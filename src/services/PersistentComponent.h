#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline Services {

/// What `instance` refers to. When that is nothing, it is first made, on a new object that outlasts scene loads.
template <class T>
T& persistentComponent(Ref<T>& instance, const char* objectName) {
    if (!instance)
        instance = SceneLoader::persistent().root().addChild(objectName).add<T>();
    return *instance;
}

} // namespace Tarvend::Quellmoor::inline Services
