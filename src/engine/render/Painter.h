#pragma once

#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"

#include <span>

namespace engine {

struct Glyph;

/// What a `Graphic` draws with. Colours are multiplied by the inherited alpha, but not by the graphic's own `color`.
class Painter {
public:
    /// A corner of a shape: its place in the world, and in the sprite (fractions from the lower left corner).
    struct Corner {
        Vec3 position;
        Vec2 uv;
    };

    virtual ~Painter() = default;

    /// A convex shape. `wholeSize` is how large the whole sprite would be in the world, which sets its sharpness.
    virtual void polygon(const Sprite& sprite, std::span<const Corner> corners, Vec2 wholeSize, Color color) = 0;
    /// A character with its origin at `pen` in the space of `pose`.
    virtual void glyph(const Glyph& glyph, const Pose& pose, Vec2 pen, float size, Color color) = 0;

    /// A sprite over a rectangle in the space of `pose`.
    void quad(const Sprite& sprite, const Pose& pose, Rect rect, Color color);
    /// A sprite anywhere in the world. Any number of them from one graphic cost one draw call.
    void stamp(const Sprite& sprite, Vec3 centre, Vec2 size, float degrees, Color color);
};

} // namespace engine
