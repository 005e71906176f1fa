#include "engine/render/Bitmap.h"

#include "engine/render/Surface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr int JpegQuality = 90;
constexpr int LargestDecodedSide = 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Stream streamOver(std::string_view bytes) {
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

template <class Save>
std::string encode(const Bitmap& bitmap, Save save) {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Bitmap::Pixel*>(bitmap.pixels.data()),
                                                             bitmap.width, bitmap.height, 32, bitmap.width * 4,
                                                             SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    constexpr std::size_t HeaderRoom = 4096;
    std::string bytes(bitmap.pixels.size() * 5 + HeaderRoom, '\0'); // More than noise needs in either format.
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!surface || save(surface.get(), stream.get()) != 0)
        return {};
    bytes.resize(SDL_RWtell(stream.get()));
    return bytes;
}

} // namespace

std::optional<Bitmap> takeSurface(SDL_Surface* surface) {
    const Surface source(surface, SDL_FreeSurface);
    const Surface rgba(source ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba || rgba->w == 0 || rgba->h == 0)
        return std::nullopt;
    Bitmap bitmap(rgba->w, rgba->h);
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(&bitmap.at(0, y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                    bitmap.width * sizeof(Bitmap::Pixel));
    return bitmap;
}

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
    const Stream stream = streamOver(bytes);
    if (!stream || !(IMG_isPNG(stream.get()) || IMG_isJPG(stream.get())))
        return std::nullopt;
    auto bitmap = takeSurface(IMG_Load_RW(stream.get(), 0));
    return bitmap && std::max(bitmap->width, bitmap->height) <= LargestDecodedSide ? bitmap : std::nullopt;
}

std::optional<Bitmap> Bitmap::rasterise(std::string_view svg, int width, int height) {
    const Stream stream = streamOver(svg);
    return stream ? takeSurface(IMG_LoadSizedSVG_RW(stream.get(), width, height)) : std::nullopt;
}

std::string Bitmap::encodePng() const {
    return encode(*this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

std::string Bitmap::encodeJpeg() const {
    return encode(
        *this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SaveJPG_RW(surface, stream, 0, JpegQuality); });
}

} // namespace engine
