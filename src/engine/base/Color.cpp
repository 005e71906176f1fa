/*
 * Reads a colour from text, first as an exact lower-case name, then as # with six or eight hex
 * digits; other text gives no value.
 */
#include "engine/base/Color.h"

#include <charconv>
#include <utility>

namespace engine {

std::optional<Color> Color::parse(std::string_view text) {
    static constexpr std::pair<std::string_view, std::uint32_t> Named[] = {
        {"white", 0xFFFFFF}, {"black", 0x000000},  {"red", 0xFF0000},    {"green", 0x00C000},
        {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
    };
    for (const auto& [name, rgb] : Named)
        if (name == text)
            return hex(rgb);

    const bool hasAlpha = text.size() == 9;
    if (!text.starts_with('#') || (text.size() != 7 && !hasAlpha))
        return std::nullopt;
    std::uint32_t digits = 0;
    const char* end = text.data() + text.size();
    // Parsing must reach the end, so "#12G456" is refused at the G.
    if (std::from_chars(text.data() + 1, end, digits, 16).ptr != end)
        return std::nullopt;
    // "#FF000080" splits into 0xFF0000 and an alpha of 128 / 255, about 0.5.
    return hasAlpha ? hex(digits >> 8, (digits & 0xFF) / 255.0f) : hex(digits);
}

} // namespace engine
