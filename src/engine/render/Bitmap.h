#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels in memory: rows from the top, colours not multiplied by their alpha.
struct Bitmap {
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

    /// From the bytes of a PNG or JPEG file.
    static std::optional<Bitmap> decode(std::string_view bytes);
    /// Keeps the drawing's proportions and fits it within the given size.
    static std::optional<Bitmap> rasterise(std::string_view svg, int width, int height);

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// The same picture at most `largestSide` pixels wide and high, each pixel the mean of those it covers; itself when
    /// it is that small already. The side must be positive.
    Bitmap shrunkTo(int largestSide) const;

    std::string encodePng() const;
    std::string encodeJpeg() const;
};

} // namespace engine
