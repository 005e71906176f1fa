#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// The corners of the board's frame, in the world.
class FrameTransformLinks : public Component {
public:
    Ref<Object> topCornerRef; ///< Upper left.
    Ref<Object> lowerCornerRef;
    Ref<Object> bottomRightRef;
};

/// The parts of the board's frame that take a theme's colours.
class FrameColorLinks : public Component {
public:
    Ref<Image> frame, glow;
    std::vector<Ref<Image>> flashes;

    void assignColors(Color baseColor, Color overColor) const {
        frame->color = glow->color = baseColor;
        for (const auto& flash : flashes)
            flash->color = overColor;
    }
};

} // namespace Tarvend::Quellmoor::inline UI
