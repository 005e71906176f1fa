#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::Scenes {

/// The colours that all screens share.
namespace Palette {
inline constexpr Color Night = Color::hex(0x0B1026); ///< The ground, at its darkest and at its lightest.
inline constexpr Color Dusk = Color::hex(0x1A1F4B);
inline constexpr Color Panel = Color::hex(0x232A5C);
inline constexpr Color Rim = Color::hex(0x5B6CFF);
inline constexpr Color Text = Color::hex(0xF4F6FF);
inline constexpr Color Muted = Color::hex(0xA9B2E6);
inline constexpr Color Cyan = Color::hex(0x38E1FF);
inline constexpr Color Green = Color::hex(0x3DDC97); ///< Go.
inline constexpr Color Gold = Color::hex(0xFFC93C);  ///< Coins and stars.
inline constexpr Color Magenta = Color::hex(0xFF5CA8);
inline constexpr Color Violet = Color::hex(0xA26BFF); ///< Stardust.
inline constexpr Color Red = Color::hex(0xFF5A5F);
} // namespace Palette

/// The type scale. Only `Body` and `Note` wrap, so give those a width.
namespace Type {
inline constexpr Color Ink = Color::hex(0x0B1026, 0.7f);

inline constexpr TextStyle Display{
    .size = 64, .color = Palette::Text, .bold = true, .outline = 0.06f, .outlineColor = Ink};
inline constexpr TextStyle Title{
    .size = 40, .color = Palette::Text, .bold = true, .outline = 0.05f, .outlineColor = Ink};
inline constexpr TextStyle Heading{.size = 32, .color = Palette::Text, .bold = true};
inline constexpr TextStyle Number{
    .size = 30, .color = Palette::Text, .bold = true, .outline = 0.06f, .outlineColor = Ink};
inline constexpr TextStyle Body{.size = 28, .color = Palette::Text, .wrap = true};
inline constexpr TextStyle Note{.size = 24, .color = Palette::Muted, .wrap = true};
inline constexpr TextStyle Caption{.size = 22, .color = Palette::Muted};

/// The smallest size of the scale: what shrinks to fit, or is scaled down with its dock, stops here.
inline constexpr float SmallestSize = Caption.size;

// Variations: `Type::left(Type::sized(Type::Body, 24))`.

constexpr TextStyle sized(TextStyle style, float size) {
    style.size = size;
    return style;
}

constexpr TextStyle coloured(TextStyle style, Color color) {
    style.color = color;
    return style;
}

constexpr TextStyle left(TextStyle style) {
    style.align = TextStyle::Align::Left;
    return style;
}

constexpr TextStyle right(TextStyle style) {
    style.align = TextStyle::Align::Right;
    return style;
}

constexpr TextStyle top(TextStyle style) {
    style.verticalAlign = TextStyle::VerticalAlign::Top;
    return style;
}

/// A heavy dark rim, for a text over a ground that is bright or changes under it, such as a brick or a gold bar.
constexpr TextStyle rimmed(TextStyle style, float width = 0.16f) {
    style.outline = width;
    style.outlineColor = Palette::Night;
    return style;
}

/// For a line whose text is not ours, such as a name: it shrinks no smaller than the scale goes, and what still does
/// not fit ends in an ellipsis.
constexpr TextStyle cutToFit(TextStyle style) {
    style.shrinkToFit = true;
    style.smallestSize = SmallestSize;
    style.ellipsis = true;
    return style;
}
} // namespace Type

} // namespace Tarvend::Quellmoor::Scenes
