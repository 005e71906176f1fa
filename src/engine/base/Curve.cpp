/*
 * Evaluates a curve through its keys when it has some, and otherwise through its ease function.
 * Smooth curves have their slopes worked out once, when they are built; straight ones store none,
 * and that emptiness picks the formula later. Keys must be given in ascending time, because the
 * lookup takes the first key later than the time asked for. An empty list stores no keys, which
 * leaves the linear ease.
 */
#include "engine/base/Curve.h"

namespace engine {
namespace {

constexpr float BackOvershoot = 1.70158f; // Swings a tenth past the end.

/// The slope at an inner key: level at a peak, else the harmonic mean of the chords, which cannot overshoot.
float monotoneSlope(Vec2 before, Vec2 key, Vec2 after) {
    // Keys that share a time, or run backwards, would make a chord's divisor zero or negative.
    if (key.x <= before.x || after.x <= key.x)
        return 0.0f;
    const float in = (key.y - before.y) / (key.x - before.x);
    const float out = (after.y - key.y) / (after.x - key.x);
    // Chords of 1 and 3 give 2 * 1 * 3 / 4 = 1.5. The sum cannot be zero here, as both chords have
    // the same sign.
    return in * out <= 0.0f ? 0.0f : 2.0f * in * out / (in + out);
}

} // namespace

float Ease::linear(float t) {
    return t;
}

float Ease::inQuad(float t) {
    return t * t;
}

float Ease::outQuad(float t) {
    return 1.0f - inQuad(1.0f - t);
}

float Ease::inOutQuad(float t) {
    return t < 0.5f ? 2.0f * inQuad(t) : 1.0f - 2.0f * inQuad(1.0f - t);
}

float Ease::outCubic(float t) {
    return 1.0f - inQuad(1.0f - t) * (1.0f - t);
}

float Ease::inOutSine(float t) {
    return 0.5f - 0.5f * std::cos(Pi * t);
}

float Ease::inBack(float t) {
    // Dips below zero before it rises: at 0.5 it is about -0.088, so `outBack`, its mirror image,
    // is about 1.088 there.
    return t * t * (t + BackOvershoot * (t - 1.0f));
}

float Ease::outBack(float t) {
    return 1.0f - inBack(1.0f - t);
}

struct Curve::Keys {
    std::vector<Vec2> points;
    std::vector<float> slopes; ///< Empty for straight lines.
};

Curve Curve::straight(std::vector<Vec2> keys) {
    Curve curve;
    if (!keys.empty())
        curve._keys = std::make_shared<const Keys>(Keys{std::move(keys), {}});
    return curve;
}

Curve Curve::fromKeys(std::vector<Vec2> keys) {
    std::vector<float> slopes(keys.size(), 0.0f);
    // The end slopes stay 0, which makes the curve level there; writing the test as `i + 1` keeps
    // an empty list from wrapping round.
    for (std::size_t i = 1; i + 1 < keys.size(); ++i)
        slopes[i] = monotoneSlope(keys[i - 1], keys[i], keys[i + 1]);
    Curve curve;
    if (!keys.empty())
        curve._keys = std::make_shared<const Keys>(Keys{std::move(keys), std::move(slopes)});
    return curve;
}

float Curve::operator()(float time) const {
    if (!_keys)
        return _ease(clamp01(time));

    const auto& [points, slopes] = *_keys;
    // The strict comparison means that `from.x <= time < next->x`, so `span.x` is never zero.
    // Where two keys share a time, the later one counts from that time on, which makes a step.
    const auto next = std::find_if(points.begin(), points.end(), [time](Vec2 key) { return key.x > time; });
    if (next == points.begin())
        return points.front().y;
    if (next == points.end())
        return points.back().y;

    const Vec2 from = next[-1];
    const Vec2 span = *next - from;
    const float t = (time - from.x) / span.x;
    if (slopes.empty())
        return from.y + span.y * t;

    // Cubic Hermite.
    const auto index = next - points.begin();
    // Slopes are per unit of time, hence the factor `span.x`. The term vanishes at t = 0 and t =
    // 1, so the keys are met whatever the slopes.
    const float bend = span.x * t * (1.0f - t) * (slopes[index - 1] * (1.0f - t) - slopes[index] * t);
    return from.y + span.y * t * t * (3.0f - 2.0f * t) + bend;
}

} // namespace engine
