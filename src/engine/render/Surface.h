#pragma once

#include "engine/render/Bitmap.h"

struct SDL_Surface;

namespace engine {

/// Copies a surface of the graphics library and frees it; none for null.
std::optional<Bitmap> takeSurface(SDL_Surface* surface);

} // namespace engine
