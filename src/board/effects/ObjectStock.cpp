/*
 * Reuses prefab copies: `take` activates an idle one, `putBack` deactivates it and makes it
 * available again. `initialize` must come first.
 */
#include "board/effects/ObjectStock.h"

namespace Tarvend::Quellmoor {

void ObjectStock::initialize(Template prefab, Object& parent, int initialCount, int step) {
    _prefab = std::move(prefab);
    _parent = parent;
    _step = step;
    grow(initialCount);
}

Object& ObjectStock::take(Vec3 position) {
    // The step must be at least 1, or the list would still be empty at `back()`.
    if (_idle.empty())
        grow(_step);
    Object& object = *_idle.back();
    _idle.pop_back();
    object.setPosition(position);
    object.setActive(true);
    return object;
}

void ObjectStock::putBack(Object& object) {
    object.setActive(false);
    _idle.emplace_back(object);
}

void ObjectStock::grow(int count) {
    for (int i = 0; i < count; ++i)
        putBack(_prefab.instantiate(*_parent));
}

} // namespace Tarvend::Quellmoor
