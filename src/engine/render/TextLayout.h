#pragma once

#include "engine/render/Label.h"

#include <optional>
#include <vector>

namespace engine {

/// A text broken into lines and set in a box.
struct TextLayout {
    struct Character {
        char32_t code = 0;
        std::optional<Color> color; ///< From a colour tag.
        Vec2 pen{};                 ///< On the baseline, from the top left corner of the block of lines.
    };

    /// A side of `box` that is zero sets no limit.
    TextLayout(std::string text, const TextStyle& style, Vec2 box);

    bool isOf(const std::string& otherText, const TextStyle& otherStyle, Vec2 otherBox) const {
        return box == otherBox && text == otherText && style == otherStyle;
    }

    std::string text;
    TextStyle style;
    Vec2 box;

    float size = 0.0f; ///< The style's, or less when the text had to shrink.
    std::vector<Character> characters;
    std::vector<std::u32string> lines;
    Vec2 extent{}; ///< Of the block of lines.
    Vec2 end{};    ///< The middle of the last line's end.
};

} // namespace engine
