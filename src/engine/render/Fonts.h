#pragma once

#include "engine/base/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

/// One character, or the outline behind it.
struct Glyph {
    char32_t code = 0;
    bool bold = false;
    float outline = 0.0f; ///< Its width, as a fraction of the text size.
};

/// The game's two faces: a rounded one for Latin letters and digits, and a Chinese one for all it lacks.
/// Throws `StartupError` when they are not installed.
namespace Fonts {

struct Raster {
    Bitmap bitmap; ///< White; empty for a blank.
    Vec2 origin{}; ///< Where the pen stands on the baseline, in pixels from the top left corner.
};

/// How far the pen moves, as a fraction of the text size.
float advance(char32_t code);

Raster rasterise(const Glyph& glyph, int pixelSize);

} // namespace Fonts

} // namespace engine
