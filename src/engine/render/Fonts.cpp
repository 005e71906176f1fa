#include "engine/render/Fonts.h"

#include "engine/io/StartupError.h"
#include "engine/render/Surface.h"

#include <SDL_ttf.h>

#include <unordered_map>

namespace engine::Fonts {
namespace {

constexpr const char* RoundedFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* ChineseFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int MeasuringSize = 256;
/// Bold is the plain shape grown by this fraction of the text size, so that both weights advance alike.
constexpr float BoldGrowth = 0.018f;

TTF_Font* open(const char* file) {
    TTF_Font* font = TTF_Init() == 0 ? TTF_OpenFont(file, MeasuringSize) : nullptr;
    if (!font)
        throw StartupError(std::string(file) + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    return font;
}

/// The faces stay open for the life of the process.
TTF_Font* faceFor(char32_t code, int pixelSize) {
    static TTF_Font* const rounded = open(RoundedFile);
    static TTF_Font* const chinese = open(ChineseFile);
    constexpr char32_t EndOfLatin = 0x250;
    TTF_Font* face = code < EndOfLatin && TTF_GlyphIsProvided32(rounded, code) ? rounded : chinese;
    TTF_SetFontSize(face, pixelSize);
    return face;
}

/// Spreads the ink by `radius` pixels, with a soft edge, on a bitmap larger by `margin` on every side.
Bitmap grown(const Bitmap& source, float radius, int margin) {
    Bitmap result(source.width + 2 * margin, source.height + 2 * margin);
    std::ranges::fill(result.pixels, Bitmap::Pixel{255, 255, 255, 0});
    for (int dy = -margin; dy <= margin; ++dy) {
        for (int dx = -margin; dx <= margin; ++dx) {
            const float weight = clamp01(radius + 1.0f - glm::length(Vec2(dx, dy)));
            for (int y = 0; y < source.height && weight > 0.0f; ++y) {
                for (int x = 0; x < source.width; ++x) {
                    std::uint8_t& ink = result.at(x + margin + dx, y + margin + dy).a;
                    ink = std::max(ink, static_cast<std::uint8_t>(source.at(x, y).a * weight));
                }
            }
        }
    }
    return result;
}

} // namespace

float advance(char32_t code) {
    static std::unordered_map<char32_t, float> known;
    if (const auto found = known.find(code); found != known.end())
        return found->second;
    int pixels = 0;
    TTF_GlyphMetrics32(faceFor(code, MeasuringSize), code, nullptr, nullptr, nullptr, nullptr, &pixels);
    return known[code] = static_cast<float>(pixels) / MeasuringSize;
}

Raster rasterise(const Glyph& glyph, int pixelSize) {
    TTF_Font* face = faceFor(glyph.code, pixelSize);
    const auto bitmap = takeSurface(TTF_RenderGlyph32_Blended(face, glyph.code, {255, 255, 255, 255}));
    if (!bitmap)
        return {};

    // The library shifts a glyph that reaches left of the pen, or above the face's ascent, into its surface.
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(face, glyph.code, &left, nullptr, nullptr, &top, nullptr);
    const Vec2 origin(std::max(0, -left), std::max(top, TTF_FontAscent(face)));

    const float radius = (glyph.outline + (glyph.bold ? BoldGrowth : 0.0f)) * pixelSize;
    const int margin = ceilToInt(radius);
    return {grown(*bitmap, radius, margin), origin + static_cast<float>(margin)};
}

} // namespace engine::Fonts
