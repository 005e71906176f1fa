#pragma once

#include "engine/render/Atlas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Painter.h"

#include <SDL_render.h>
#include <glm/mat4x4.hpp>

namespace engine {

/// Sorts the graphics of all scenes and draws them in as few batches as it can. Private to the engine.
class Renderer final : private Painter {
public:
    explicit Renderer(SDL_Renderer* target) : _target(target), _atlas(target) {}

    /// Draws the screen into `viewport`, given in pixels from the top left corner. Returns the number of draw calls.
    int draw(Rect viewport);
    /// The shapes and characters that the last `draw` put on the screen.
    int shapesDrawn() const { return _shapes; }

private:
    struct Item {
        const Graphic* graphic;
        Visual::Inherited state;
    };

    void polygon(const Sprite& sprite, std::span<const Corner> corners, Vec2 wholeSize, Color color) override;
    void glyph(const Glyph& glyph, const Pose& pose, Vec2 pen, float size, Color color) override;

    void gatherItems();
    void begin(const Item& item);
    Vec2 toPixels(Vec3 point) const;
    float pixelsPerUnitAt(Vec3 point) const;
    /// Projects the corners; false when none of the shape would show.
    bool place(std::span<const Corner> corners, Color color);
    void emit(const Atlas::Entry& entry, std::span<const Corner> corners, Rect area, Color color);
    void flush();

    SDL_Renderer* _target;
    Atlas _atlas;
    std::vector<Item> _items;

    Rect _viewport;
    glm::mat4 _viewProjection{1.0f};
    Item _item{};
    Rect _clip;
    std::vector<Vec2> _placed;

    SDL_Texture* _texture = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _drawCalls = 0;
    int _shapes = 0;
};

} // namespace engine
