/*
 * Paints and measures text through cached layouts, which are rebuilt when the text, style or box
 * no longer match. Painting, `endOfText` and `worldTextRect` share one layout and so agree on
 * where the characters stand. `preferredSize` keeps its own, since it asks for a different box and
 * the two would otherwise keep evicting each other.
 */
#include "engine/render/Label.h"

#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

const TextLayout& laidOut(std::shared_ptr<const TextLayout>& cache, const std::string& text, const TextStyle& style,
                          Vec2 box) {
    if (!cache || !cache->isOf(text, style, box))
        cache = std::make_shared<const TextLayout>(text, style, box);
    return *cache;
}

Vec2 topLeftOf(const TextLayout& layout, Rect rect) {
    const Vec2 alignment = layout.style.alignment();
    // Text of 60 by 20 centred in a box of 100 by 40 at the origin starts from (50, 20) and moves
    // by (-30, 10), to (20, 30).
    return rect.at(alignment) + layout.extent * (Vec2(0.0f, 1.0f) - alignment);
}

} // namespace

void Label::paint(Painter& painter) const {
    const TextLayout& layout = laidOut(_shown, text, style, object().size());
    const Vec2 topLeft = topLeftOf(layout, object().rect());
    const Pose& pose = object().pose();

    // All outlines go first, so that no rim covers the ink of a neighbouring character.
    if (style.outline > 0.0f) {
        const Color rim = style.outlineColor.withAlpha(style.outlineColor.a * color.a);
        for (const auto& character : layout.characters)
            painter.glyph({character.code, style.bold, style.outline}, pose, topLeft + character.pen, layout.size, rim);
    }
    for (const auto& character : layout.characters) {
        // A character with its own colour keeps its hue but still fades with the label.
        const Color ink = character.color ? character.color->withAlpha(character.color->a * color.a) : color;
        painter.glyph({character.code, style.bold}, pose, topLeft + character.pen, layout.size, ink);
    }
}

Vec2 Label::preferredSize() const {
    TextStyle unshrunk = style;
    // Shrinking would make the answer depend on the size the object happens to have.
    unshrunk.shrinkToFit = false;
    return laidOut(_measured, text, unshrunk, {object().size().x, 0.0f}).extent;
}

Vec2 Label::endOfText() const {
    const TextLayout& layout = laidOut(_shown, text, style, object().size());
    return topLeftOf(layout, object().rect()) + layout.end;
}

Rect Label::worldTextRect() const {
    const TextLayout& layout = laidOut(_shown, text, style, object().size());
    const Vec2 topLeft = topLeftOf(layout, object().rect());
    const Rect local{topLeft - Vec2(0.0f, layout.extent.y), topLeft + Vec2(layout.extent.x, 0.0f)};
    const auto corner = [&](Vec2 fraction) { return Vec2(object().toWorld(Vec3(local.at(fraction), 0.0f))); };
    return Rect::spanning(corner({0, 0}), corner({1, 1}));
}

} // namespace engine
