/*
 * Reads, scales and writes pictures through SDL_image, with Bitmap as the plain form between.
 * Decoding first finds the sides in the PNG or JPEG header and refuses a large picture before the
 * library unpacks it. Whatever the library loads then goes through takeSurface, which brings each
 * pixel format to the one layout Bitmap has. The two encoders share one template that saves into
 * memory. Failures come back as an empty optional or an empty string, not as exceptions.
 */
#include "engine/render/Bitmap.h"

#include "engine/base/Log.h"
#include "engine/render/Surface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr int JpegQuality = 90;
constexpr std::uint32_t LargestDecodedSide = 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

/// A big-endian number of `size` bytes at `at`; none past the end.
std::optional<std::uint32_t> bigEndianAt(std::string_view bytes, std::size_t at, std::size_t size) {
    // Callers pass offsets taken from the file itself, so each read is checked here and a
    // truncated header ends as none.
    if (at + size > bytes.size())
        return std::nullopt;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < size; ++i)
        number = number << 8 | static_cast<unsigned char>(bytes[at + i]);
    return number;
}

/// The width and height that a PNG's header announces.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSides(std::string_view bytes) {
    constexpr std::size_t WidthAt = 16; // After the signature, the header's length and its name.
    const auto width = bigEndianAt(bytes, WidthAt, 4);
    const auto height = bigEndianAt(bytes, WidthAt + 4, 4);
    return width && height ? std::optional(std::pair(*width, *height)) : std::nullopt;
}

/// The width and height of a JPEG's first frame, found by walking its segments up to that frame's header.
std::optional<std::pair<std::uint32_t, std::uint32_t>> jpegSides(std::string_view bytes) {
    constexpr unsigned FirstFrame = 0xC0, LastFrame = 0xCF;
    constexpr unsigned Huffman = 0xC4, Extension = 0xC8, Arithmetic = 0xCC;
    constexpr unsigned Standalone = 0x01, FirstRestart = 0xD0, EndOfImage = 0xD9;
    std::size_t at = 2; // Past the start of the image.
    // Each turn moves forward by at least one byte, even when a segment claims a length of 0, so
    // the walk ends at the frame or at the end of the bytes.
    while (const auto marker = bigEndianAt(bytes, at, 2)) {
        const unsigned kind = *marker & 0xFF;
        if (*marker >> 8 != 0xFF)
            return std::nullopt;
        if (kind == 0xFF) { // Padding before a marker.
            // Moves one byte only, because the second FF may itself be the start of the marker.
            ++at;
            continue;
        }
        if (kind == Standalone || (kind >= FirstRestart && kind <= EndOfImage)) { // Markers without a length.
            at += 2;
            continue;
        }
        const auto length = bigEndianAt(bytes, at + 2, 2);
        if (!length)
            return std::nullopt;
        // These three kinds lie within the range of frame markers but hold tables or extensions,
        // not sides.
        if (kind >= FirstFrame && kind <= LastFrame && kind != Huffman && kind != Extension && kind != Arithmetic) {
            // The marker takes two bytes, the length two and the sample precision one, so the
            // height starts at 5 and the width at 7.
            const auto height = bigEndianAt(bytes, at + 5, 2);
            const auto width = bigEndianAt(bytes, at + 7, 2);
            return width && height ? std::optional(std::pair(*width, *height)) : std::nullopt;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by a marker at 20.
        at += 2 + *length;
    }
    return std::nullopt;
}

// The stream reads the caller's bytes in place, so they must outlive it. Empty input gives a null
// stream.
Stream streamOver(std::string_view bytes) {
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

template <class Save>
std::string encode(const Bitmap& bitmap, Save save) {
    // The surface borrows the bitmap's pixels instead of copying them; the const_cast holds as
    // long as the save function only reads.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Bitmap::Pixel*>(bitmap.pixels.data()),
                                                             bitmap.width, bitmap.height, 32, bitmap.width * 4,
                                                             SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    constexpr std::size_t HeaderRoom = 4096;
    // The memory stream cannot grow, so the room is set aside beforehand: 100 x 100 pixels get
    // 54096 bytes. What was not written is cut off below.
    std::string bytes(bitmap.pixels.size() * 5 + HeaderRoom, '\0'); // More than noise needs in either format.
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!surface || save(surface.get(), stream.get()) != 0)
        return {};
    bytes.resize(SDL_RWtell(stream.get()));
    return bytes;
}

} // namespace

// Owns the surface from here on and frees it on every path. Null is accepted, so a loader's result
// can be passed in unchecked.
std::optional<Bitmap> takeSurface(SDL_Surface* surface) {
    const Surface source(surface, SDL_FreeSurface);
    const Surface rgba(source ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba || rgba->w == 0 || rgba->h == 0)
        return std::nullopt;
    Bitmap bitmap(rgba->w, rgba->h);
    // Copied row by row, because a surface may pad its rows and its pitch then exceeds the width
    // in bytes.
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(&bitmap.at(0, y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                    bitmap.width * sizeof(Bitmap::Pixel));
    return bitmap;
}

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
    const Stream stream = streamOver(bytes);
    if (!stream)
        return std::nullopt;
    // The sides are read from the header, so that a picture too large to hold is refused before its pixels are.
    const auto sides = IMG_isPNG(stream.get())   ? pngSides(bytes)
                       : IMG_isJPG(stream.get()) ? jpegSides(bytes)
                                                 : std::nullopt;
    if (!sides)
        return std::nullopt;
    // The sides are compared unsigned, so a header that claims four billion pixels does not turn
    // negative and slip past.
    if (const auto [width, height] = *sides; std::max(width, height) > LargestDecodedSide) {
        Log::warning("[DATA] A picture of {} x {} pixels is larger than the game can show ({} a side), refused", width,
                     height, LargestDecodedSide);
        return std::nullopt;
    }
    auto bitmap = takeSurface(IMG_Load_RW(stream.get(), 0));
    // Checked again on the real pixels, since the header walk and the library's decoder may settle
    // on different sides.
    return bitmap && static_cast<std::uint32_t>(std::max(bitmap->width, bitmap->height)) <= LargestDecodedSide
               ? bitmap
               : std::nullopt;
}

std::optional<Bitmap> Bitmap::rasterise(std::string_view svg, int width, int height) {
    const Stream stream = streamOver(svg);
    // This loader leaves the stream open; the Stream closes it.
    return stream ? takeSurface(IMG_LoadSizedSVG_RW(stream.get(), width, height)) : std::nullopt;
}

Bitmap Bitmap::shrunkTo(int largestSide) const {
    const int longer = std::max(width, height);
    if (longer <= largestSide)
        return *this;
    const auto sideOf = [&](int side) {
        // A thin picture keeps at least one pixel: 1000 x 3 shrunk to 100 would otherwise be 0
        // high. The product is 64 bits wide so that it cannot overflow.
        return std::max(1, static_cast<int>(std::int64_t{side} * largestSide / longer));
    };
    Bitmap shrunk(sideOf(width), sideOf(height));
    // Colours are weighed by their alpha, so that a clear pixel lends none of its colour to an opaque neighbour.
    const auto startOf = [](int at, int whole, int part) { return static_cast<int>(std::int64_t{at} * whole / part); };
    for (int y = 0; y < shrunk.height; ++y) {
        // Each range ends where the next begins, so every source pixel counts once: 5 rows shrunk
        // to 2 give rows 0-1 and 2-4. A range is not empty, as the result is no larger than the
        // source.
        const int top = startOf(y, height, shrunk.height), bottom = startOf(y + 1, height, shrunk.height);
        for (int x = 0; x < shrunk.width; ++x) {
            const int left = startOf(x, width, shrunk.width), right = startOf(x + 1, width, shrunk.width);
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const Pixel pixel = at(sx, sy);
                    r += pixel.r * pixel.a, g += pixel.g * pixel.a, b += pixel.b * pixel.a, a += pixel.a;
                }
            const std::uint64_t count = static_cast<std::uint64_t>(bottom - top) * (right - left);
            // An opaque red pixel beside a clear one gives full red at alpha 127, not a darker
            // red. Where all is clear there is no weight to divide by, and the colour is 0.
            const auto colour = [&](std::uint64_t sum) { return static_cast<std::uint8_t>(a == 0 ? 0 : sum / a); };
            shrunk.at(x, y) = {colour(r), colour(g), colour(b), static_cast<std::uint8_t>(a / count)};
        }
    }
    return shrunk;
}

std::string Bitmap::encodePng() const {
    return encode(*this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

// JPEG holds no alpha, so transparency is lost here; encodePng keeps it.
std::string Bitmap::encodeJpeg() const {
    return encode(
        *this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SaveJPG_RW(surface, stream, 0, JpegQuality); });
}

} // namespace engine
