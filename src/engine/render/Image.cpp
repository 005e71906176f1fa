/*
 * Breaks images, crossfades, irises and lines into quads and convex polygons for a `Painter`. An
 * image takes one of three routes: a fan of triangles around its middle when it is round or partly
 * filled clockwise, a single quad when the sprite shows once and whole, and otherwise a grid of
 * strips. For the grid each axis is cut on its own, and `paintStrips` crosses the two lists and
 * clips each cell to the filled part.
 */
#include "engine/render/Image.h"

#include "engine/render/Painter.h"
#include "engine/render/Picture.h"

#include <array>

namespace engine {
namespace {

// A multiple of eight, so that the corners of a square fan, at 1/8, 3/8, 5/8 and 7/8 of a turn,
// fall on segment ends. Otherwise a chord would cut them off.
constexpr int CircleSegments = 64;

/// A run along one axis of an image: where it lies in the rectangle, and what it shows of the sprite.
struct Strip {
    float from, to;
    float uvFrom, uvTo;

    /// The part between two places; it has no length when there is none.
    Strip within(float min, float max) const {
        // `from` must not exceed `to`, or `std::clamp` is undefined. A strip over 0..10 that shows
        // 0..1, cut to 5..20, becomes 5..10 and shows 0.5..1.
        const float a = std::clamp(min, from, to);
        const float b = std::clamp(max, from, to);
        return {a, b, lerp(uvFrom, uvTo, inverseLerp(from, to, a)), lerp(uvFrom, uvTo, inverseLerp(from, to, b))};
    }
};

/// The strips of one axis, and how long the whole sprite is at the scale at which its finest part shows.
struct Axis {
    std::vector<Strip> strips;
    float spriteLength = 0.0f;

    /// `low` and `high` are the borders as fractions of the sprite; they shrink when both do not fit.
    void slice(float min, float max, float low, float high, float fullLength) {
        // With borders of 0.25 each and a full length of 100, a run of 40 allows only 40 / 0.5 =
        // 80: each border takes 20 and the middle vanishes. At a full length of 60 the borders
        // take 15 each and the middle stretches over the remaining 10.
        spriteLength = low + high > 0.0f ? std::min(fullLength, (max - min) / (low + high)) : max - min;
        const float a = min + low * spriteLength;
        // Where the borders use up the whole run, rounding could put `b` before `a`; the strips
        // must stay in ascending order for `within`.
        const float b = std::max(a, max - high * spriteLength);
        strips = {{min, a, 0.0f, low}, {a, b, low, 1.0f - high}, {b, std::max(b, max), 1.0f - high, 1.0f}};
    }

    void tile(float min, float max, float repeats, float shift) {
        spriteLength = (max - min) / repeats;
        strips.clear();
        // Begins up to one repeat early, so that a shifted sprite enters cut off. With 2 repeats
        // and a shift of 0.25, `i` is -0.25, 0.75 and 1.75: the last 0.75 of a sprite, a whole
        // one, then the first 0.25 of another.
        for (float i = -repeat(shift, 1.0f); i < repeats; ++i)
            strips.push_back(Strip{min + i * spriteLength, min + (i + 1) * spriteLength, 0, 1}.within(min, max));
    }
};

Rect fitted(Rect rect, Vec2 proportions) {
    // A square sprite of 50 in a rectangle of 200 by 100 could grow 4 times across but only 2
    // times upward, so it becomes 100 by 100 around the same centre.
    const Vec2 scale = rect.size() / proportions;
    return Rect::around(rect.centre(), proportions * std::min(scale.x, scale.y));
}

// The result only clips the strips, so a partial fill uncovers the sprite instead of squeezing it:
// `Rightward` at 0.25 keeps the left quarter of both.
Rect filledPart(Rect rect, Image::Fill fill, float amount) {
    switch (fill) {
    case Image::Fill::Rightward: return {rect.min, rect.at({amount, 1})};
    case Image::Fill::Leftward: return {rect.at({1 - amount, 0}), rect.max};
    case Image::Fill::Upward: return {rect.min, rect.at({1, amount})};
    case Image::Fill::Downward: return {rect.at({0, 1 - amount}), rect.max};
    // `paint` sends a partial clockwise fill to the fan, so here the image is full.
    case Image::Fill::Clockwise: break;
    }
    return rect;
}

/// Where the ray from the middle of the unit square, a share of a turn clockwise from the top, leaves the shape.
Vec2 rimPoint(float turn, bool round) {
    // A turn of 0 is 90 degrees, the top, and 0.25 is 0 degrees, the right. Dividing by the longer
    // component stretches the ray to the square's edge: an eighth of a turn gives (1, 1), but
    // about (0.85, 0.85) when round.
    const Vec2 ray = directionAt(90.0f - 360.0f * turn);
    return 0.5f + 0.5f * ray / (round ? 1.0f : std::max(std::abs(ray.x), std::abs(ray.y)));
}

void paintFan(Painter& painter, const Image& image, Rect rect, float share) {
    const Pose& pose = image.object().pose();
    const auto corner = [&](Vec2 uv) { return Painter::Corner{pose(Vec3(rect.at(uv), 0.0f)), uv}; };
    // The last triangle is cut short at `share`: 0.3 makes 19.2 segments, so 20 triangles are
    // painted and the last spans 19/64 to 0.3. A share of 0 paints none.
    for (int i = 0; i < share * CircleSegments; ++i) {
        const float from = static_cast<float>(i) / CircleSegments;
        const float to = std::min(share, from + 1.0f / CircleSegments);
        const std::array corners{corner(Vec2(0.5f)), corner(rimPoint(from, image.round)),
                                 corner(rimPoint(to, image.round))};
        painter.polygon(image.sprite, corners, rect.size() * pose.scale(), image.color);
    }
}

void paintStrips(Painter& painter, const Image& image, const Axis& across, const Axis& upward, Rect shown) {
    const Pose& pose = image.object().pose();
    // The size of an uncut sprite, not of a cell, so that all cells ask for the same sharpness.
    const Vec2 wholeSize = Vec2(across.spriteLength, upward.spriteLength) * pose.scale();
    for (const Strip& row : upward.strips) {
        for (const Strip& column : across.strips) {
            const Strip x = column.within(shown.min.x, shown.max.x);
            const Strip y = row.within(shown.min.y, shown.max.y);
            if (x.to <= x.from || y.to <= y.from)
                continue;
            const Painter::Corner corners[] = {{pose({x.from, y.from, 0}), {x.uvFrom, y.uvFrom}},
                                               {pose({x.to, y.from, 0}), {x.uvTo, y.uvFrom}},
                                               {pose({x.to, y.to, 0}), {x.uvTo, y.uvTo}},
                                               {pose({x.from, y.to, 0}), {x.uvFrom, y.uvTo}}};
            painter.polygon(image.sprite, corners, wholeSize, image.color);
        }
    }
}

} // namespace

void Image::paint(Painter& painter) const {
    if (!sprite || object().rect().empty())
        return;
    const Rect rect = keepAspect ? fitted(object().rect(), sprite.size()) : object().rect();
    const float amount = clamp01(fillAmount);
    // The fan shows the sprite once, so borders, tiling and scroll have no effect on it, and a
    // round image fills clockwise whatever `fill` says.
    if (round || (fill == Fill::Clockwise && amount < 1.0f))
        return paintFan(painter, *this, rect, amount);

    const Picture::Border& border = sprite.picture()->border();
    const bool sliced = border != Picture::Border{};
    if (!sliced && amount == 1.0f && tiling == Vec2(1.0f) && scroll == Vec2(0.0f))
        return painter.quad(sprite, object().pose(), rect, color);

    Axis across, upward;
    if (sliced) {
        // One scale for both axes, so that corners stay round when the rectangle is too small for them.
        const Vec2 size = sprite.size();
        // The lower limit avoids a division by zero on an axis without borders. Borders of 10 on
        // every side in a rectangle of 60 by 20 give a room of 3 and 1, so a `borderScale` of 2
        // drops to 1.
        const Vec2 room = rect.size() / glm::max(Vec2(border.left + border.right, border.top + border.bottom), 1e-3f);
        const Vec2 full = size * std::min({borderScale, room.x, room.y});
        across.slice(rect.min.x, rect.max.x, border.left / size.x, border.right / size.x, full.x);
        // This axis starts at the lower edge, so the bottom border comes first.
        upward.slice(rect.min.y, rect.max.y, border.bottom / size.y, border.top / size.y, full.y);
    } else {
        across.tile(rect.min.x, rect.max.x, tiling.x, scroll.x);
        upward.tile(rect.min.y, rect.max.y, tiling.y, scroll.y);
    }
    paintStrips(painter, *this, across, upward, filledPart(rect, fill, amount));
}

void CrossFade::paint(Painter& painter) const {
    // `from` keeps its full opacity beneath `to`, so the background does not shine through two
    // opaque pictures halfway. Once `to` is complete, `from` is left out.
    if (progress < 1.0f)
        painter.quad(from, object().pose(), object().rect(), color);
    painter.quad(to, object().pose(), object().rect(), color.withAlpha(color.a * clamp01(progress)));
}

void Iris::paint(Painter& painter) const {
    const Rect cover = object().worldRect();
    // Without a hole the opening has no size, the radius is 0 and the cover closes completely.
    const Rect opening = hole ? hole->worldRect() : Rect::around(cover.centre(), {});
    const float radius = 0.5f * std::min(opening.width(), opening.height());
    const auto corner = [&](int segment, bool outer) {
        const Vec2 ray = directionAt(360.0f * segment / CircleSegments);
        // The outer rim lies two diagonals of the cover beyond the inner one, so the ring still
        // reaches every corner when the hole is off centre.
        const Vec2 point = opening.centre() + ray * (outer ? radius + 2.0f * glm::length(cover.size()) : radius);
        return Painter::Corner{Vec3(point, 0.0f), Vec2(0.5f)};
    };
    for (int i = 0; i < CircleSegments; ++i) {
        const std::array corners{corner(i, false), corner(i, true), corner(i + 1, true), corner(i + 1, false)};
        painter.polygon(Sprite::solid(), corners, Vec2(1.0f), color);
    }
}

void Line::paint(Painter& painter) const {
    // Starting at 1 means that no points, or a single one, draw nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 along = points[i] - points[i - 1];
        // Half the width at a right angle to the segment: along (3, 4) with a width of 2 it is
        // (-0.8, 0.6). The depth is ignored, so the width always lies in the xy plane.
        const Vec2 side = 0.5f * width * normalized(Vec2(-along.y, along.x));
        const Painter::Corner corners[] = {{points[i - 1] - Vec3(side, 0), {0, 0}},
                                           {points[i] - Vec3(side, 0), {1, 0}},
                                           {points[i] + Vec3(side, 0), {1, 1}},
                                           {points[i - 1] + Vec3(side, 0), {0, 1}}};
        painter.polygon(sprite, corners, Vec2(width), color);
    }
}

} // namespace engine
