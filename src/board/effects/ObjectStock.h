#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// Advances every entry of a list of running effects, and drops those for which `advance` returns false.
template <class Entry, class Advance>
void advanceAll(std::vector<Entry>& entries, Advance advance) {
    for (std::size_t i = 0; i < entries.size();) {
        if (advance(entries[i])) {
            ++i;
        } else {
            std::swap(entries[i], entries.back());
            entries.pop_back();
        }
    }
}

/// Hidden objects of one template, lent out and taken back. It grows in steps and never shrinks.
class ObjectStock {
public:
    void initialize(Template prefab, Object& parent, int initialCount, int step);

    /// Shown at `position`.
    Object& take(Vec3 position);
    void putBack(Object& object);

    int idleCount() const { return static_cast<int>(_idle.size()); }

private:
    void grow(int count);

    Template _prefab;
    Ref<Object> _parent;
    int _step = 1;
    std::vector<Ref<Object>> _idle;
};

} // namespace Tarvend::Quellmoor
