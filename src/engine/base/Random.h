#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <iterator>

namespace engine {

/// A small generator (SplitMix64) that gives the same numbers for a seed on every machine.
class Random {
public:
    constexpr explicit Random(std::uint64_t seed = 0) : _state(seed) {}

    std::uint64_t next();

    /// From 0 up to, but never, 1.
    float value();
    float range(float min, float max);
    /// From `min` to `max` - 1; `min` when the range is empty.
    int range(int min, int max);
    Vec2 insideUnitCircle();

    /// One element of a list that is not empty.
    template <class List>
    decltype(auto) pick(List&& list) {
        return list[range(0, static_cast<int>(std::size(list)))];
    }

private:
    std::uint64_t _state;
};

/// The one source of chance in the game. The engine seeds it when a run begins.
Random& rng();

} // namespace engine
