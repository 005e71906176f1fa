/*
 * Draws each number from one 64-bit state that `next` advances, so the order of calls decides what
 * a caller gets.
 */
#include "engine/base/Random.h"

namespace engine {

std::uint64_t Random::next() {
    std::uint64_t mixed = _state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return mixed ^ mixed >> 31;
}

float Random::value() {
    // Keeps 24 bits, as many as a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(next() >> 40) * 0x1p-24f;
}

float Random::range(float min, float max) {
    return lerpUnclamped(min, max, value());
}

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    // In 64 bits, because the distance between two ints may not fit an int.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

Vec2 Random::insideUnitCircle() {
    const Vec2 direction = directionAt(range(0.0f, 360.0f));
    // Without the root, the points would crowd round the centre instead of covering the disc
    // evenly.
    return direction * std::sqrt(value());
}

Random& rng() {
    static Random generator;
    return generator;
}

} // namespace engine
