#pragma once

#include "engine/render/Graphic.h"

#include <memory>
#include <string>

namespace engine {

struct TextLayout;

struct TextStyle {
    enum class Align { Left, Centre, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    float size = 28.0f; ///< The height of a Chinese character, in the object's units.
    Color color;        ///< What a label's `color` starts as.
    Align align = Align::Centre;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool bold = false;
    bool wrap = false;
    bool shrinkToFit = true;
    float smallestSize = 0.0f; ///< Shrinking goes no further. At 0 it stops near a third of `size`.
    bool ellipsis = false;     ///< A line that is still too long then loses its end to "…". For texts of one line.
    bool richText = true;      ///< Obeys `<color=#RRGGBB>...</color>`.
    float lineSpacing = 1.3f;
    float outline = 0.0f; ///< Its width, as a fraction of `size`.
    Color outlineColor = Color::black();

    /// The point of a box that the text gathers at, in fractions from its lower left corner.
    Vec2 alignment() const {
        return {0.5f * static_cast<float>(align), 1.0f - 0.5f * static_cast<float>(verticalAlign)};
    }

    bool operator==(const TextStyle&) const = default;
};

/// Text within its object's rectangle. A side of length zero sets no limit: the text is then aligned on the pivot.
/// Latin letters and digits are set in the rounded face, everything else in the Chinese one.
class Label : public Graphic {
public:
    Label() = default;
    Label(std::string text, const TextStyle& style) : text(std::move(text)), style(style) { color = style.color; }

    std::string text;
    TextStyle style;

    void paint(Painter& painter) const override;
    /// Unshrunk, and wrapped to the object's width when the style wraps.
    Vec2 preferredSize() const override;
    /// Where the next character would go, in the object's space.
    Vec2 endOfText() const;
    /// The box around the text as it is shown, in the world: what a reader sees of the label.
    Rect worldTextRect() const;

private:
    mutable std::shared_ptr<const TextLayout> _shown;
    mutable std::shared_ptr<const TextLayout> _measured;
};

} // namespace engine
