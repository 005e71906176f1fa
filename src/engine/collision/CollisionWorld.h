#pragma once

#include "engine/base/Math.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

class Collider;

using LayerMask = std::uint32_t;
/// Never the same for two shapes of a world, and never 0.
using ShapeId = std::uint64_t;

struct CastHit {
    ShapeId shape = 0;
    Collider* collider = nullptr; ///< Null for a shape without one.
    float distance = 0.0f;
    Vec2 centroid{}; ///< The circle's centre at the contact.
    Vec2 point{};    ///< A hair outside the shape, so that rounding never puts it within.
    Vec2 normal{};
};

struct Overlap {
    ShapeId shape = 0;
    Collider* collider = nullptr;
    float distance = 0.0f; ///< From the circle's centre to the shape.
};

/// Boxes and triangles in a uniform grid, and exact queries of circles against them. Queries allocate nothing.
///
/// A circle within `Skin` of a shape counts as touching it. A cast ignores a trigger that it starts out touching, and a
/// solid too unless it is moving into it; without that exception balls would leak through corners.
class CollisionWorld {
public:
    static constexpr int MaxCorners = 4;
    /// A fraction of the radius: a little more than the game stops its balls short of a contact.
    static constexpr float Skin = 0.06f;

    CollisionWorld();

    /// The outline is convex, in either winding. One without an area meets nothing.
    ShapeId add(std::span<const Vec2> outline, LayerMask layer, bool isTrigger, Collider* collider = nullptr);
    void move(ShapeId id, std::span<const Vec2> outline);
    void setEnabled(ShapeId id, bool enabled);
    void remove(ShapeId id);

    /// Fills `hits` with the nearest ones, nearest first, and returns how many. `direction` is a unit vector.
    int circleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerMask layers,
                   std::span<CastHit> hits) const;
    int rayCast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask layers, std::span<CastHit> hits) const {
        return circleCast(origin, 0.0f, direction, maxDistance, layers, hits);
    }
    int overlapCircle(Vec2 centre, float radius, LayerMask layers, std::span<Overlap> overlaps) const;

    /// How many casts this world has answered.
    std::int64_t castCount() const { return _castCount; }

private:
    struct Polygon {
        std::array<Vec2, MaxCorners> corners{}; ///< Counter-clockwise.
        std::array<Vec2, MaxCorners> normals{}; ///< Of the edge that begins at each corner.
        std::array<float, MaxCorners> lengths{};
        int count = 0;
        Vec2 centre{};
        float reach = 0.0f; ///< From the centre to the farthest corner.

        struct Gap {
            float distance; ///< Negative inside.
            Vec2 normal;
        };

        Polygon() = default;
        explicit Polygon(std::span<const Vec2> outline);
        Gap gapTo(Vec2 point) const;
        bool sweep(Vec2 origin, float radius, Vec2 direction, CastHit& hit) const;
    };

    struct CellRange {
        glm::ivec2 min{0};
        glm::ivec2 max{-1};
        bool operator==(const CellRange&) const = default;
    };

    struct Shape {
        Polygon polygon;
        ShapeId id = 0;
        Collider* collider = nullptr;
        LayerMask layer = 0;
        bool isTrigger = false;
        bool enabled = true;
        CellRange cells;
        mutable std::int64_t lastQuery = 0;

        bool cast(Vec2 origin, float radius, Vec2 direction, CastHit& hit) const;
    };

    Shape& shapeOf(ShapeId id);
    void file(Shape& shape);
    template <class Visit>
    void visitCells(CellRange range, LayerMask layers, Visit visit) const;

    std::vector<Shape> _shapes;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::vector<std::uint32_t>> _cells;
    std::uint64_t _serial = 0;
    mutable std::int64_t _query = 0;
    mutable std::int64_t _castCount = 0;
};

} // namespace engine
