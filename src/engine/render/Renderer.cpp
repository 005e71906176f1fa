/*
 * Draws a frame by gathering the visible graphics, sorting them and letting each paint itself with
 * the renderer as its painter. The polygons and glyphs that come back are projected to pixels,
 * dropped when out of sight, given a texture from the atlas and appended to one batch of
 * triangles. The batch goes to SDL when the texture or the clip changes, and at the end of the
 * frame. `_item` must be the graphic being painted, because projection, clip and alpha depend on
 * it.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Traversal.h"
#include "engine/scene/Stage.h"

#include <tuple>

namespace engine {
namespace {

// One step of an eight-bit channel; anything fainter is skipped.
constexpr float FaintestVisible = 1.0f / 255.0f;

std::uint8_t toByte(float channel) {
    // Clamped, so never negative, where adding a half would round the wrong way.
    return static_cast<std::uint8_t>(clamp01(channel) * 255.0f + 0.5f); // NOLINT(bugprone-incorrect-roundings)
}

} // namespace

int Renderer::draw(Rect viewport) {
    _atlas.trim();
    _viewport = _clip = viewport;
    _drawCalls = _shapes = 0;
    gatherItems();
    for (const Item& item : _items) {
        begin(item);
        Log::guarded([&] { item.graphic->paint(*this); }, [&] { return describe(*item.graphic); });
    }
    // No later change of texture or clip would push out the last batch.
    flush();
    // SDL keeps the clip until told otherwise, so it would also cut what is drawn after this.
    SDL_RenderSetClipRect(_target, nullptr);
    return _drawCalls;
}

void Renderer::gatherItems() {
    const Camera* camera = Camera::main();
    // Without a camera the old matrix stays, but it is not used, since only graphics on a canvas
    // are gathered then.
    if (camera)
        _viewProjection = camera->viewProjection();

    _items.clear();
    traverseScenes([&](const Object& object, const Visual::Inherited& state) {
        if (state.alpha < FaintestVisible || !(state.onCanvas || camera))
            return;
        for (const auto& component : object.components())
            if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->live())
                _items.push_back({graphic, state});
    });

    // Stable, so graphics with equal keys keep the order of traversal.
    std::ranges::stable_sort(_items, {}, [](const Item& item) {
        const auto& [graphic, state] = item;
        // The first element puts canvases of negative order behind the world and the others in
        // front: canvas -2, the world, canvas 0, canvas 3.
        if (state.onCanvas)
            return std::tuple(state.canvasOrder < 0 ? -1 : 1, state.canvasOrder, 0, 0.0f);
        // The negated depth draws a larger z first, so that nearer graphics cover farther ones.
        return std::tuple(0, graphic->sortingLayer, graphic->sortingOrder, -graphic->object().position().z);
    });
}

void Renderer::begin(const Item& item) {
    // Must come before the mask is converted, since `toPixels` reads the item's state.
    _item = item;
    Rect clip = _viewport;
    if (const Rect& mask = item.state.clip; item.state.clipped)
        clip = mask.empty() ? Rect{}
                            : clip.intersection(Rect::spanning(toPixels({mask.min, 0.0f}), toPixels({mask.max, 0.0f})));
    if (clip != _clip) {
        // The waiting triangles belong to the old clip, which `flush` reads from `_clip`.
        flush();
        _clip = clip;
    }
}

Vec2 Renderer::toPixels(Vec3 point) const {
    Vec2 fraction = Vec2(point) / Screen::Size;
    if (!_item.state.onCanvas) {
        const Vec4 projected = _viewProjection * Vec4(point, 1.0f);
        // At or behind the camera the division would fail or mirror the point, so it becomes NaN
        // for `place` to reject. In front, -1..1 maps to 0..1.
        fraction = projected.w > 0.0f ? 0.5f + 0.5f * Vec2(projected) / projected.w : Vec2(NAN);
    }
    return _viewport.at({fraction.x, 1.0f - fraction.y});
}

float Renderer::pixelsPerUnitAt(Vec3 point) const {
    return glm::distance(toPixels(point + Vec3(1.0f, 0.0f, 0.0f)), toPixels(point));
}

bool Renderer::place(std::span<const Corner> corners, Color color) {
    if (color.a * _item.state.alpha < FaintestVisible)
        return false;
    // `emit` reads these pixels by index, so it must follow a successful `place` with the same
    // corners.
    _placed.clear();
    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Corner& corner : corners) {
        const Vec2 pixel = _placed.emplace_back(toPixels(corner.position));
        // The sum is not finite when either part is not, so one test covers both. A single such
        // corner drops the whole shape.
        if (!std::isfinite(pixel.x + pixel.y))
            return false; // Behind the camera.
        bounds = {glm::min(bounds.min, pixel), glm::max(bounds.max, pixel)};
    }
    return bounds.overlaps(_clip);
}

void Renderer::polygon(const Sprite& sprite, std::span<const Corner> corners, Vec2 wholeSize, Color color) {
    if (!sprite || !place(corners, color))
        return;
    // Stretched far along one axis (a bar, a streak), a picture needs no more detail than the other one shows.
    constexpr float MostStretch = 2.0f;
    // A sprite of 100 by 100 shown at 200 by 10 pixels has scales of 2 and 0.1, so detail for 0.2
    // is enough.
    const Vec2 scale = wholeSize / sprite.size() * pixelsPerUnitAt(corners.front().position);
    const float needed = std::min(std::max(scale.x, scale.y), MostStretch * std::min(scale.x, scale.y));
    emit(_atlas.picture(*sprite.picture(), needed), corners, sprite.area(), color);
}

void Renderer::glyph(const Glyph& glyph, const Pose& pose, Vec2 pen, float size, Color color) {
    const float pixelSize = size * pose.scale().y * pixelsPerUnitAt(pose.origin);
    // Written as a negation so that NaN, from an origin behind the camera, is rejected along with
    // sizes below one pixel.
    if (!(pixelSize >= 1.0f))
        return;
    const Atlas::Entry& entry = _atlas.glyph(glyph, pixelSize);
    const auto corner = [&](Vec2 uv) { return Corner{pose(Vec3(pen + entry.extent.at(uv) * size, 0.0f)), uv}; };
    const Corner corners[] = {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
    if (entry.texture && place(corners, color))
        emit(entry, corners, {{0, 0}, {1, 1}}, color);
}

void Renderer::emit(const Atlas::Entry& entry, std::span<const Corner> corners, Rect area, Color color) {
    // One draw call takes one texture, so the batch collected for the old one has to go first.
    if (entry.texture != _texture) {
        flush();
        _texture = entry.texture;
    }
    // Colours are multiplied by alpha here. Under premultiplied blending, the zero alpha of an
    // additive graphic adds its light without dimming what lies behind, and it can share a batch
    // with ordinary ones.
    const float alpha = clamp01(color.a) * _item.state.alpha;
    const SDL_Color tint{toByte(color.r * alpha), toByte(color.g * alpha), toByte(color.b * alpha),
                         toByte(_item.graphic->additive ? 0.0f : alpha)};

    ++_shapes;
    const int first = static_cast<int>(_vertices.size());
    for (int i = 0; i < std::ssize(corners); ++i) {
        const Vec2 inPicture = area.at(corners[i].uv);
        // Sprites count upward from the lower left corner but the atlas entry counts downward, so
        // the vertical place is turned over.
        const Vec2 uv = entry.uv.at({inPicture.x, 1.0f - inPicture.y});
        _vertices.push_back({{_placed[i].x, _placed[i].y}, tint, {clamp01(uv.x), clamp01(uv.y)}});
        // Every triangle starts at the first corner, which is why shapes must be convex: four
        // corners give 0 1 2 and 0 2 3.
        if (i >= 2)
            _indices.insert(_indices.end(), {first, first + i - 1, first + i});
    }
}

void Renderer::flush() {
    if (_indices.empty())
        return;
    // Rounding the edges, not the size, lets clips that share an edge meet exactly: 10.4 to 20.6
    // becomes 10 to 21, a width of 11.
    const glm::ivec2 min = glm::round(_clip.min), max = glm::round(_clip.max);
    const SDL_Rect scissor{min.x, min.y, max.x - min.x, max.y - min.y};
    SDL_RenderSetClipRect(_target, &scissor);
    SDL_RenderGeometry(_target, _texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
    ++_drawCalls;
}

} // namespace engine
