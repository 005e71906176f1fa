#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {

/// A sprite that fills its object's rectangle, tinted by `color`. A picture that declares a border is sliced in nine.
class Image : public Graphic {
public:
    enum class Fill {
        Rightward,
        Leftward,
        Upward,
        Downward,
        Clockwise, ///< From twelve o'clock.
    };

    Image() = default;
    explicit Image(Sprite sprite) : sprite(std::move(sprite)) {}

    Sprite sprite;
    float fillAmount = 1.0f; ///< How much of the image shows, 0..1.
    Fill fill = Fill::Rightward;
    bool keepAspect = false;  ///< Fits the sprite inside the rectangle instead of stretching it.
    bool round = false;       ///< Shows only the ellipse within the rectangle.
    float borderScale = 1.0f; ///< Local units for one unit of a sliced picture's border.
    Vec2 tiling{1.0f};        ///< How often the sprite repeats across the rectangle,
    Vec2 scroll{0.0f};        ///< and how far it is shifted, in repeats.

    void paint(Painter& painter) const override;
};

/// Two pictures over its object's rectangle, one fading into the other.
class CrossFade : public Graphic {
public:
    Sprite from;
    Sprite to;
    float progress = 0.0f;

    void paint(Painter& painter) const override;
};

/// Covers the screen but for a round hole: the circle within the rectangle of `hole`, as that is scaled.
class Iris : public Graphic {
public:
    Ref<Object> hole;

    void paint(Painter& painter) const override;
};

/// A sprite stretched from each point to the next, its x axis along the line.
class Line : public Graphic {
public:
    Sprite sprite = Sprite::solid();
    std::vector<Vec3> points; ///< In the world.
    float width = 1.0f;

    void paint(Painter& painter) const override;
};

} // namespace engine
