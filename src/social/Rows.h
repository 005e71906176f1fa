#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// Destroys a list's children. They are hidden first, so that this frame's layout no longer counts them.
inline void removeRows(Object& list) {
    for (Object* row : list.children())
        row->setActive(false);
    list.destroyChildren();
}

} // namespace Tarvend::Quellmoor
