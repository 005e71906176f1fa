/*
 * Turns pictures and glyphs into textures on demand and remembers where each one lies. A request
 * is rounded to a size step and looked up by a key made of that step and the thing's identity; on
 * a miss it is rendered, framed and uploaded by store. Small bitmaps fill shelves, which are rows
 * across a shared page, while large ones get a texture of their own. The textures belong to the
 * atlas, so the entries it hands out hold only until trim replaces everything.
 */
#include "engine/render/Atlas.h"

#include <SDL.h>

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr int PageSide = 2048;
constexpr int LargestShared = 640;
constexpr int LargestSide = 4096;
constexpr int ShelfGrain = 8;
constexpr std::size_t PixelBudget = 10 * PageSide * PageSide;

/// Sizes are rounded up to steps of this many to the doubling, so that a thing that grows is not redrawn every frame.
constexpr float PictureStepsPerOctave = 2.0f;
constexpr float GlyphStepsPerOctave = 4.0f;
// Keeps a size that rounding put a hair above a step from jumping to the next: a picture scale of
// 1.01 still gives step 0, while 1.5 gives step 2, drawn at scale 2.
constexpr float StepTolerance = 0.05f;

int sizeStep(float size, float stepsPerOctave) {
    return ceilToInt(std::log2(size) * stepsPerOctave - StepTolerance);
}

/// Multiplied by alpha, and framed with a copy of the edge, so that filtering never reads a neighbour.
Bitmap prepared(const Bitmap& source) {
    // The source needs at least one pixel, or the clamps below would have an empty range.
    Bitmap result(source.width + 2, source.height + 2);
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            const auto pixel =
                source.at(std::clamp(x - 1, 0, source.width - 1), std::clamp(y - 1, 0, source.height - 1));
            const auto covered = [&](int channel) {
                return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
            };
            result.at(x, y) = {covered(pixel.r), covered(pixel.g), covered(pixel.b), pixel.a};
        }
    }
    return result;
}

} // namespace

void Atlas::TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

const Atlas::Entry& Atlas::picture(const Picture& picture, float scale) {
    constexpr float SmallestSide = 8.0f;
    const float longSide = std::max(picture.size().x, picture.size().y);
    // Rounding up to a step can enlarge by nearly the square root of 2. The factor 0.7 leaves room
    // for that: 0.7 * 4096 * 1.41 is about 4055, still within the largest side.
    const float bounded = std::clamp(scale, SmallestSide / longSide, 0.7f * LargestSide / longSide);
    const int step = picture.scalable() ? sizeStep(bounded, PictureStepsPerOctave) : 0;

    // A step is negative for scales well below 1; the cast keeps its sign bits out of the id.
    const std::uint64_t key = picture.id() << 8 | static_cast<std::uint8_t>(step);
    if (const auto found = _pictures.find(key); found != _pictures.end())
        return found->second;
    // The right side runs first, so a throw from store leaves no empty entry behind. References
    // into the map survive later insertions.
    return _pictures[key] = store(picture.render(std::exp2(step / PictureStepsPerOctave)));
}

const Atlas::Entry& Atlas::glyph(const Glyph& glyph, float pixelSize) {
    constexpr float Smallest = 8.0f, Largest = 256.0f;
    const int step = sizeStep(std::clamp(pixelSize, Smallest, Largest), GlyphStepsPerOctave);
    const auto outline = static_cast<std::uint8_t>(glyph.outline * 255.0f);
    // The clamp keeps the step within 12 to 32, so it fits its eight bits. Outlines that agree to
    // 1/255 share one entry, drawn with the width that was asked for first.
    const std::uint64_t key = std::uint64_t{glyph.code} << 32 | outline << 16 | step << 8 | glyph.bold;
    if (const auto found = _glyphs.find(key); found != _glyphs.end())
        return found->second;

    const int pixels = roundToInt(std::exp2(step / GlyphStepsPerOctave));
    const auto [bitmap, origin] = Fonts::rasterise(glyph, pixels);
    Entry entry = bitmap.pixels.empty() ? Entry{} : store(bitmap);
    // Bitmap rows run down but the extent runs up from the baseline. At 32 pixels, a 20 x 32
    // bitmap with its pen at (2, 24) spans -0.0625 to 0.5625 across and -0.25 to 0.75 up.
    entry.extent = {Vec2(-origin.x, origin.y - bitmap.height) / static_cast<float>(pixels),
                    Vec2(bitmap.width - origin.x, origin.y) / static_cast<float>(pixels)};
    return _glyphs[key] = entry;
}

void Atlas::trim() {
    // Drops every texture, shelf and entry at once, so no texture pointer or entry reference may
    // be kept across this call.
    if (_storedPixels > PixelBudget)
        *this = Atlas(_renderer);
}

Atlas::Entry Atlas::store(const Bitmap& bitmap) {
    const Bitmap framed = prepared(bitmap);
    SDL_Rect place{0, 0, framed.width, framed.height};
    Vec2 textureSize(framed.width, framed.height);
    SDL_Texture* texture = nullptr;
    if (std::max(framed.width, framed.height) > LargestShared) {
        texture = createTexture(framed.width, framed.height);
    } else {
        Shelf& shelf = shelfFor(framed.width, framed.height);
        place.x = std::exchange(shelf.filled, shelf.filled + framed.width);
        place.y = shelf.top;
        texture = shelf.page;
        textureSize = Vec2(PageSide);
    }
    SDL_UpdateTexture(texture, &place, framed.pixels.data(), framed.width * static_cast<int>(sizeof(Bitmap::Pixel)));

    // Steps inside the frame, so that the entry shows the bitmap alone and the frame serves only
    // the filter.
    const Vec2 corner(place.x + 1, place.y + 1);
    return {texture, {corner / textureSize, (corner + Vec2(bitmap.width, bitmap.height)) / textureSize}};
}

Atlas::Shelf& Atlas::shelfFor(int width, int height) {
    const int shelfHeight = (height + ShelfGrain - 1) / ShelfGrain * ShelfGrain;
    // A shelf may be up to half as high again as needed: a height of 21 rounds to 24 and accepts
    // shelves of 24 or 32, but not 40, which would waste too much. The reference holds until
    // another shelf is added.
    for (Shelf& shelf : _shelves)
        if (shelf.height >= shelfHeight && 2 * shelf.height <= 3 * shelfHeight && shelf.filled + width <= PageSide)
            return shelf;
    // Shelves on the earlier page stay in the list and go on filling; only the height left below
    // them is given up.
    if (!_page || _pageFilled + shelfHeight > PageSide) {
        _page = createTexture(PageSide, PageSide);
        _pageFilled = 0;
    }
    return _shelves.emplace_back(Shelf{_page, std::exchange(_pageFilled, _pageFilled + shelfHeight), shelfHeight, 0});
}

SDL_Texture* Atlas::createTexture(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
    _textures.emplace_back(texture);
    // A page counts in full when it is made, however little of it is filled.
    _storedPixels += static_cast<std::size_t>(width) * height;

    // With colours multiplied by alpha, a vertex of alpha zero adds light: glows need no batch of their own.
    SDL_SetTextureBlendMode(texture,
                            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                       SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                       SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace engine
