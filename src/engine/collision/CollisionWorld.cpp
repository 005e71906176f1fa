/*
 * Answers circle and ray queries against convex shapes that are filed in a square grid of cells.
 * `file` brings the cells up to date whenever a shape is added, moved, enabled or disabled. A cast
 * walks from cell to cell along its path, tests the shapes filed nearby and keeps the nearest hits
 * in order, while an overlap query looks round a single cell. Each query takes a new number and
 * stamps the shapes it tests, so one that is filed in several cells is tested once.
 */
#include "engine/collision/CollisionWorld.h"

#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// The grid is centred on the origin. Its outermost cells reach on for ever, so it only sets speed, never limits.
constexpr int GridSide = 32;
constexpr float CellSize = 2.0f;
/// Shapes are filed in every cell within this distance, so that a circle up to that size need only follow its centre.
constexpr float FilingMargin = 0.75f;

// An id holds the slot in these low bits and a serial number above them, so a reused slot still
// gives a new id.
constexpr int SlotBits = 24;
constexpr float Hair = 1e-4f;
constexpr float Never = std::numeric_limits<float>::infinity();

std::uint32_t slotOf(ShapeId id) {
    return id & ((1 << SlotBits) - 1);
}

glm::ivec2 cellAt(Vec2 point) {
    // Half the grid is added to put the origin in the middle: x = 0 falls in cell 16, x = -5 in
    // cell 13, and everything from x = 30 up in cell 31.
    return glm::clamp(glm::floor(point / CellSize) + 0.5f * GridSide, 0.0f, GridSide - 1.0f);
}

/// How many cells to each side a circle reaches beyond what the filing margin covers.
int extraCells(float radius) {
    // A radius of 0.5 needs none; a radius of 1 gives (1.06 - 0.75) / 2, which rounds up to 1.
    return std::max(0, ceilToInt((radius * (1.0f + CollisionWorld::Skin) - FilingMargin) / CellSize));
}

/// How far along a ray it leaves a cell on one axis.
float exitDistance(int cell, float origin, float direction) {
    const int next = cell + (direction > 0.0f ? 1 : -1);
    // An outermost cell has no far side, so a ray heading outward stays in it.
    if (direction == 0.0f || next < 0 || next >= GridSide)
        return Never;
    // The border is the lower edge of the higher of the two cells: from cell 16 it is 2 going up
    // and 0 going down.
    return ((std::max(cell, next) - 0.5f * GridSide) * CellSize - origin) / direction;
}

/// Keeps the nearest entries in order, as many as there is room for.
template <class Entry>
void insertByDistance(std::span<Entry> list, int& count, const Entry& entry) {
    // A full list takes only an entry nearer than its last, which then drops out. The count is
    // tested first because an empty span has no `back`.
    if (count == std::ssize(list) && (count == 0 || entry.distance >= list.back().distance))
        return;
    int place = count < std::ssize(list) ? count++ : count - 1;
    for (; place > 0 && list[place - 1].distance > entry.distance; --place)
        list[place] = list[place - 1];
    list[place] = entry;
}

} // namespace

CollisionWorld::Polygon::Polygon(std::span<const Vec2> outline) {
    if (outline.size() < 3 || outline.size() > MaxCorners)
        throw std::invalid_argument("a shape has three or four corners");
    const float winding = cross(outline[1] - outline[0], outline[2] - outline[1]);
    // The winding is twice the signed area of the first three corners. The negated test also
    // catches NaN; either way `count` stays 0, and `file` then puts the shape in no cell.
    if (!(std::abs(winding) > Hair * Hair))
        return;

    count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i) {
        corners[i] = outline[winding > 0.0f ? i : count - 1 - i];
        centre += corners[i] / static_cast<float>(count);
    }
    for (int i = 0; i < count; ++i) {
        const Vec2 edge = corners[(i + 1) % count] - corners[i];
        lengths[i] = glm::length(edge);
        // Points outward because the corners now run counter-clockwise: a bottom edge of (2, 0)
        // gives (0, -1).
        normals[i] = Vec2(edge.y, -edge.x) / lengths[i];
        reach = std::max(reach, glm::distance(centre, corners[i]));
    }
}

// A point behind all the faces is inside, and the face it is least deep under gives the gap: in a
// box from -1 to 1, the point (0.5, 0) has -0.5 and the normal (1, 0). Outside, a face that the
// point stands squarely before settles it at once; failing that, the nearest corner does.
CollisionWorld::Polygon::Gap CollisionWorld::Polygon::gapTo(Vec2 point) const {
    Gap inside{-Never, {}};
    Gap outside{Never, {}};
    for (int i = 0; i < count; ++i) {
        const Vec2 offset = point - corners[i];
        const float height = glm::dot(offset, normals[i]);
        if (height > inside.distance)
            inside = {height, normals[i]};
        if (height <= 0.0f)
            continue;
        const float along = cross(normals[i], offset);
        if (along >= 0.0f && along <= lengths[i])
            return {height, normals[i]};
        // Short of the edge's start its first corner is the nearer one, past its end the second.
        const Vec2 fromCorner = along < 0.0f ? offset : point - corners[(i + 1) % count];
        if (const float distance = glm::length(fromCorner); distance < outside.distance)
            outside = {distance, fromCorner / distance};
    }
    return inside.distance > 0.0f ? outside : inside;
}

/// Sets the distance and normal of the first contact of a circle that starts clear of the polygon.
bool CollisionWorld::Polygon::sweep(Vec2 origin, float radius, Vec2 direction, CastHit& hit) const {
    // The grown polygon is convex, so a face that is met is met first.
    for (int i = 0; i < count; ++i) {
        const float approach = -glm::dot(direction, normals[i]);
        const float height = glm::dot(origin - corners[i], normals[i]) - radius;
        // Skips faces that the circle moves away from or along, and those whose line it already
        // crosses or is behind. `height` is measured from the circle's rim, not its centre.
        if (approach <= 0.0f || height < 0.0f)
            continue;
        const float distance = height / approach;
        const float along = cross(normals[i], origin + direction * distance - corners[i]);
        // The hair at both ends keeps rounding from opening a slit between a face and its corner.
        if (along >= -Hair && along <= lengths[i] + Hair) {
            hit.distance = distance;
            hit.normal = normals[i];
            return true;
        }
    }

    // With no face met, only the rounded corners are left: the centre's path is tested against a
    // circle of the same radius about each corner. A ray has radius 0, so the test below skips
    // them all.
    hit.distance = Never;
    for (int i = 0; i < count; ++i) {
        const Vec2 toCorner = corners[i] - origin;
        const float ahead = glm::dot(toCorner, direction);
        const float aside = cross(direction, toCorner);
        if (ahead <= 0.0f || std::abs(aside) >= radius)
            continue;
        // With radius 0.5 and a corner 2 ahead and 0.3 aside, half the chord is 0.4 and the
        // contact comes at 1.6.
        const float halfChord = std::sqrt(radius * radius - aside * aside);
        if (const float distance = std::max(ahead - halfChord, 0.0f); distance < hit.distance) {
            hit.distance = distance;
            // This is the way from the corner to the circle's centre at the contact.
            hit.normal = glm::normalize(-direction * halfChord - Vec2(-direction.y, direction.x) * aside);
        }
    }
    return hit.distance != Never;
}

bool CollisionWorld::Shape::cast(Vec2 origin, float radius, Vec2 direction, CastHit& hit) const {
    const Vec2 toCentre = polygon.centre - origin;
    const float reach = polygon.reach + radius * (1.0f + Skin);
    // A quick rejection by bounding circle: the shape lies too far to the side of the path, or
    // wholly behind its start.
    if (std::abs(cross(direction, toCentre)) > reach || glm::dot(direction, toCentre) < -reach)
        return false;

    // Beyond `reach` the circle is clear of the shape, and an infinite gap says so without the
    // exact work.
    const Polygon::Gap gap =
        glm::dot(toCentre, toCentre) > reach * reach ? Polygon::Gap{Never, {}} : polygon.gapTo(origin);
    if (gap.distance <= radius * (1.0f + Skin) && (isTrigger || glm::dot(direction, gap.normal) >= 0.0f))
        return false;
    // Already in contact, so the hit is at the start. The sweep would skip a face that the circle
    // overlaps even slightly.
    if (gap.distance <= radius + Hair) {
        hit.distance = 0.0f;
        hit.normal = gap.normal;
    } else if (!polygon.sweep(origin, radius, direction, hit)) {
        return false;
    }
    hit.shape = id;
    hit.collider = collider;
    hit.centroid = origin + direction * hit.distance;
    // A centre that starts inside has a negative gap, which turns the step outward: at -0.2 the
    // point lies 0.2001 along the normal.
    hit.point = hit.centroid - hit.normal * (std::min(radius, gap.distance) - Hair);
    return true;
}

CollisionWorld::CollisionWorld() : _cells(GridSide * GridSide) {}

ShapeId CollisionWorld::add(std::span<const Vec2> outline, LayerMask layer, bool isTrigger, Collider* collider) {
    // Built first, so that an outline it rejects throws before the world has changed.
    const Polygon polygon(outline);
    if (_freeSlots.empty()) {
        _freeSlots.push_back(static_cast<std::uint32_t>(_shapes.size()));
        _shapes.emplace_back();
    }
    // The serial number is raised before use, so it starts at 1 and no id is 0.
    const ShapeId id = ++_serial << SlotBits | _freeSlots.back();
    _freeSlots.pop_back();
    // The new value starts with an empty cell range. That holds for a reused slot too, because
    // `remove` has taken the old shape out of its cells.
    file(_shapes[slotOf(id)] = {polygon, id, collider, layer, isTrigger});
    return id;
}

void CollisionWorld::move(ShapeId id, std::span<const Vec2> outline) {
    Shape& shape = shapeOf(id);
    shape.polygon = Polygon(outline);
    file(shape);
}

void CollisionWorld::setEnabled(ShapeId id, bool enabled) {
    Shape& shape = shapeOf(id);
    shape.enabled = enabled;
    file(shape);
}

void CollisionWorld::remove(ShapeId id) {
    // Must come before the id is cleared: `shapeOf` needs it to find the shape, and `file` to
    // erase its slot from the cells. Afterwards the old id makes `shapeOf` throw.
    setEnabled(id, false);
    shapeOf(id).id = 0;
    _freeSlots.push_back(slotOf(id));
}

CollisionWorld::Shape& CollisionWorld::shapeOf(ShapeId id) {
    if (id == 0 || slotOf(id) >= _shapes.size() || _shapes[slotOf(id)].id != id)
        throw std::out_of_range("the shape is not in this world");
    return _shapes[slotOf(id)];
}

void CollisionWorld::file(Shape& shape) {
    CellRange cells;
    // A shape that is disabled or has no area keeps the default range, whose end lies before its
    // start, and so is filed nowhere.
    if (const Polygon& polygon = shape.polygon; shape.enabled && polygon.count > 0) {
        Rect bounds{polygon.centre, polygon.centre};
        for (const Vec2 corner : std::span(polygon.corners).first(polygon.count))
            bounds = {glm::min(bounds.min, corner), glm::max(bounds.max, corner)};
        cells = {cellAt(bounds.min - FilingMargin), cellAt(bounds.max + FilingMargin)};
    }
    // A move within the same cells ends here, as the cells hold slots and not outlines.
    if (cells == shape.cells)
        return;

    const auto forEachCell = [this](CellRange range, auto change) {
        for (int y = range.min.y; y <= range.max.y; ++y)
            for (int x = range.min.x; x <= range.max.x; ++x)
                change(_cells[y * GridSide + x]);
    };
    forEachCell(shape.cells, [&](auto& slots) { std::erase(slots, slotOf(shape.id)); });
    forEachCell(cells, [&](auto& slots) { slots.push_back(slotOf(shape.id)); });
    shape.cells = cells;
}

/// Each shape once a query.
template <class Visit>
void CollisionWorld::visitCells(CellRange range, LayerMask layers, Visit visit) const {
    // The range may reach past the grid, since callers widen it by `extraCells`.
    for (int y = std::max(range.min.y, 0); y <= std::min(range.max.y, GridSide - 1); ++y) {
        for (int x = std::max(range.min.x, 0); x <= std::min(range.max.x, GridSide - 1); ++x) {
            for (const std::uint32_t slot : _cells[y * GridSide + x]) {
                const Shape& shape = _shapes[slot];
                if (shape.lastQuery != _query && (shape.layer & layers) != 0) {
                    shape.lastQuery = _query;
                    visit(shape);
                }
            }
        }
    }
}

int CollisionWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerMask layers,
                               std::span<CastHit> hits) const {
    ++_castCount;
    ++_query;
    // One NaN or infinity among the four spoils the sum, so a single test finds it before `cellAt`
    // turns the origin into a cell.
    if (hits.empty() || !std::isfinite(origin.x + origin.y + direction.x + direction.y))
        return 0;

    const int extra = extraCells(radius);
    int count = 0;
    for (glm::ivec2 cell = cellAt(origin);;) {
        visitCells({cell - extra, cell + extra}, layers, [&](const Shape& shape) {
            if (CastHit hit; shape.cast(origin, radius, direction, hit) && hit.distance <= maxDistance)
                insertByDistance(hits, count, hit);
        });
        const Vec2 exit{exitDistance(cell.x, origin.x, direction.x), exitDistance(cell.y, origin.y, direction.y)};
        // 1 when the path crosses the border in y first, else 0 for x.
        const int axis = exit.y < exit.x;
        // Once the list is full, only something nearer than its last hit can still matter.
        const float farthestWanted = count == std::ssize(hits) ? hits.back().distance : maxDistance;
        // Leaving the grid's edge has an infinite distance, so the walk ends even when
        // `maxDistance` is infinite.
        if (exit[axis] >= farthestWanted)
            return count;
        cell[axis] += direction[axis] > 0.0f ? 1 : -1;
    }
}

int CollisionWorld::overlapCircle(Vec2 centre, float radius, LayerMask layers, std::span<Overlap> overlaps) const {
    ++_query;
    if (!std::isfinite(centre.x + centre.y))
        return 0;
    const glm::ivec2 cell = cellAt(centre);
    int count = 0;
    visitCells({cell - extraCells(radius), cell + extraCells(radius)}, layers, [&](const Shape& shape) {
        // The gap is negative when the centre is inside, so shapes that contain it come first, the
        // deepest leading.
        if (const float gap = shape.polygon.gapTo(centre).distance; gap <= radius * (1.0f + Skin))
            insertByDistance(overlaps, count, Overlap{shape.id, shape.collider, gap});
    });
    return count;
}

} // namespace engine
