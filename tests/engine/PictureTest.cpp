// A picture from outside is decoded only when the sides that its header announces are within what the game shows.

#include "support/Fixtures.h"
#include "support/LoggedMessages.h"
#include "support/PeakMemory.h"

namespace Tarvend::Quellmoor {
namespace {

Bitmap sample() {
    Bitmap bitmap(3, 2);
    for (Bitmap::Pixel& pixel : bitmap.pixels)
        pixel = {200, 100, 50, 255};
    return bitmap;
}

/// The picture with other sides written into its header, as a hostile server could send it.
std::string withSides(std::string bytes, std::string_view header, std::size_t sidesAt, std::size_t sideSize,
                      std::uint32_t width, std::uint32_t height, bool widthFirst) {
    const std::size_t at = bytes.find(header) + sidesAt;
    const auto put = [&](std::size_t from, std::uint32_t side) {
        for (std::size_t i = 0; i < sideSize; ++i)
            bytes[from + i] = static_cast<char>(side >> (8 * (sideSize - 1 - i)));
    };
    put(at, widthFirst ? width : height);
    put(at + sideSize, widthFirst ? height : width);
    return bytes;
}

TEST(Pictures, OnlyThoseWithinTheSidesTheGameShowsAreDecodedAndNoneTooLargeIsHeldFirst) {
    const LoggedMessages log;
    const std::string png = sample().encodePng();
    const std::string jpeg = sample().encodeJpeg();
    const std::int64_t before = peakMemory();
    const struct {
        const char* what;
        std::string bytes;
        bool decoded;
    } cases[] = {
        {"a small PNG", png, true},
        {"a small JPEG", jpeg, true},
        // The JPEG's data ends long before its rows: it would be filled out to the whole of its sides.
        {"a JPEG of 8000 x 6000", withSides(jpeg, "\xFF\xC0", 5, 2, 8000, 6000, false), false},
        {"a PNG of 100000 x 100000", withSides(png, "IHDR", 4, 4, 100'000, 100'000, true), false},
        {"a PNG cut in its header", png.substr(0, 20), false},
        {"a JPEG without a frame", jpeg.substr(0, jpeg.find("\xFF\xC0")), false},
    };
    for (const auto& [what, bytes, decoded] : cases) {
        const auto bitmap = Bitmap::decode(bytes);
        EXPECT_EQ(bitmap.has_value(), decoded) << what;
        if (bitmap)
            EXPECT_EQ(std::pair(bitmap->width, bitmap->height), std::pair(3, 2)) << what;
    }
    constexpr std::int64_t Room = 32 << 20;
    EXPECT_LT(peakMemory() - before, Room);
    const auto logged = [&](std::string_view start) {
        return std::ranges::any_of(log.messages(), [&](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_TRUE(logged("[DATA] A picture of 8000 x 6000 pixels is larger than the game can show (4096 a side)"));
    EXPECT_TRUE(logged("[DATA] A picture of 100000 x 100000 pixels"));
}

TEST(Pictures, AShrunkPictureIsTheMeanOfWhatEachPixelCoversWeighedByItsAlpha) {
    Bitmap wide(4, 2);
    for (int y = 0; y < 2; ++y) {
        wide.at(0, y) = wide.at(1, y) = {255, 0, 0, 255}; // Red,
        wide.at(2, y) = {0, 255, 0, 0};                   // a clear green
        wide.at(3, y) = {0, 0, 255, 255};                 // and blue.
    }
    const Bitmap shrunk = wide.shrunkTo(2);
    ASSERT_EQ(std::pair(shrunk.width, shrunk.height), std::pair(2, 1));
    EXPECT_EQ(shrunk.at(0, 0), (Bitmap::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(shrunk.at(1, 0), (Bitmap::Pixel{0, 0, 255, 127})) << "the clear pixel lends no green";
    EXPECT_EQ(wide.shrunkTo(4).pixels, wide.pixels);
    const Bitmap line = Bitmap(1000, 1).shrunkTo(10);
    EXPECT_EQ(std::pair(line.width, line.height), std::pair(10, 1));
}

} // namespace
} // namespace Tarvend::Quellmoor
