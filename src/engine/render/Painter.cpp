/*
 * Reduces quads and stamps to `polygon`, which a concrete painter supplies.
 */
#include "engine/render/Painter.h"

namespace engine {

void Painter::quad(const Sprite& sprite, const Pose& pose, Rect rect, Color color) {
    const auto corner = [&](Vec2 uv) { return Corner{pose(Vec3(rect.at(uv), 0.0f)), uv}; };
    const Corner corners[] = {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
    // A flipped rectangle has a negative size, but the sprite's extent must stay positive.
    polygon(sprite, corners, glm::abs(rect.size()) * pose.scale(), color);
}

void Painter::stamp(const Sprite& sprite, Vec3 centre, Vec2 size, float degrees, Color color) {
    const Vec2 x = degrees == 0.0f ? Vec2(1.0f, 0.0f) : directionAt(degrees);
    // The axes have unit length, so `size` counts in world units.
    const Pose pose{{{x.x, x.y, 0}, {-x.y, x.x, 0}, {0, 0, 1}}, centre};
    quad(sprite, pose, Rect::around({}, size), color);
}

} // namespace engine
