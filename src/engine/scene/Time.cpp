/*
 * Reads and adjusts the clocks of the current stage, so every function here needs a running
 * engine. The time totals are kept as doubles and narrowed to float on the way out.
 */
#include "engine/scene/Time.h"

#include "engine/scene/Stage.h"

namespace engine::Time {
namespace {

Stage::Clocks& clocks() {
    return Stage::current().clocks;
}

} // namespace

float delta() {
    return clocks().delta;
}

float unscaledDelta() {
    return clocks().unscaledDelta;
}

float scaled() {
    return static_cast<float>(clocks().scaled);
}

float unscaled() {
    return static_cast<float>(clocks().unscaled);
}

float real() {
    return static_cast<float>(clocks().real);
}

float scale() {
    return clocks().scale;
}

void setScale(float scale) {
    // A negative scale is stored as 0.
    clocks().scale = std::max(scale, 0.0f);
}

float fixedStepFraction() {
    // 1/120 s after a fixed step gives 0.5.
    return clamp01(static_cast<float>(clocks().sinceFixedStep / FixedStep));
}

std::int64_t frame() {
    return clocks().frame;
}

int targetFrameRate() {
    return clocks().targetFrameRate;
}

void setTargetFrameRate(int framesPerSecond) {
    clocks().targetFrameRate = std::max(framesPerSecond, 1);
}

} // namespace engine::Time
