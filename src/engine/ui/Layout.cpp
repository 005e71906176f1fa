/*
 * Measures the active children of a group, splits them into rows and places them from the top
 * down. A column is handled as rows of one cell, and a row as one row of all cells. Sizes are
 * gathered before anything in the group is placed, because the alignment depends on the extent of
 * the whole block.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Label.h"

#include <span>

namespace engine {
namespace {

struct Cell {
    Object* object;
    Vec2 size;
};
using Row = std::span<const Cell>;

// Later sources win: the object's own size, then the graphic's preferred size for sides that are
// exactly zero, then the element's overrides that are not negative.
Vec2 sizeOf(const Object& object, const LayoutElement* element) {
    Vec2 size = object.size();
    if (const auto* graphic = size.x == 0.0f || size.y == 0.0f ? object.get<Graphic>() : nullptr)
        size = glm::mix(size, graphic->preferredSize(), glm::equal(size, Vec2(0.0f)));
    if (element && element->preferredWidth >= 0.0f)
        size.x = element->preferredWidth;
    if (element && element->preferredHeight >= 0.0f)
        size.y = element->preferredHeight;
    return size;
}

std::vector<Cell> cellsOf(const Object& parent) {
    std::vector<Cell> cells;
    for (Object* child : parent.children()) {
        const auto* element = child->get<LayoutElement>();
        if (!child->active() || (element && element->ignored))
            continue;
        // Inner groups go first, since fitting to their children may change the size that is
        // measured next.
        if (auto* inner = child->get<LayoutGroup>(); inner && inner->enabled())
            inner->arrange();
        cells.push_back({child, sizeOf(*child, element)});
    }
    return cells;
}

Vec2 extentOf(Row row, float spacing) {
    // Spacing lies only between cells: three cells at spacing 10 add 20. The row must not be
    // empty, or the unsigned count would wrap; arrange passes only rows with at least one cell.
    Vec2 extent{spacing * (row.size() - 1), 0.0f};
    for (const Cell& cell : row)
        extent = {extent.x + cell.size.x, std::max(extent.y, cell.size.y)};
    return extent;
}

/// A side of length zero lies where its label's text will start, end or be centred.
void place(const Cell& cell, Vec2 lowerLeft) {
    Vec2 pivot = cell.object->pivot();
    if (const auto* label = cell.object->get<Label>())
        pivot = glm::mix(pivot, label->style.alignment(), glm::equal(cell.object->size(), Vec2(0.0f)));
    // Moves from the corner to the pivot: a cell 100 wide with pivot 0.5 is positioned 50 to the
    // right of its left edge.
    cell.object->setLocalPosition(lowerLeft + cell.size * pivot);
}

} // namespace

void LayoutGroup::arrange() {
    const std::vector<Cell> cells = cellsOf(object());
    // This is 0 for a row without children, but the loop below then never runs.
    const std::size_t perRow = flow == Flow::Row ? cells.size() : flow == Flow::Grid ? std::max(columns, 1) : 1;

    std::vector<Row> rows;
    Vec2 block{0.0f};
    for (std::size_t first = 0; first < cells.size(); first += perRow) {
        const Row row = rows.emplace_back(Row(cells).subspan(first, std::min(perRow, cells.size() - first)));
        const Vec2 extent = extentOf(row, spacing.x);
        block = {std::max(block.x, extent.x), block.y + extent.y + (first > 0 ? spacing.y : 0.0f)};
    }
    // Fitting comes before the rectangle is read below, so the alignment uses the new size. Cells
    // 50 and 30 wide with spacing 10 and padding 5 give 100.
    if (fitWidth)
        object().setWidth(block.x + 2.0f * padding.x);
    if (fitHeight)
        object().setHeight(block.y + 2.0f * padding.y);

    const Rect inner{object().rect().min + padding, object().rect().max - padding};
    // The spare room is shared out by the alignment. It is negative when the block is too large,
    // and at 0.5 the block then sticks out equally on both sides.
    const Vec2 blockCorner = inner.min + (inner.size() - block) * alignment;
    float top = blockCorner.y + block.y;
    for (const Row row : rows) {
        const Vec2 extent = extentOf(row, spacing.x);
        // Grid rows all start at the block's left edge, so a short last row is not centred.
        float left = blockCorner.x + (flow == Flow::Grid ? 0.0f : (block.x - extent.x) * alignment.x);
        for (const Cell& cell : row) {
            // In a row 40 high, a cell 20 high at alignment 0.5 sits 10 above the row's bottom.
            place(cell, {left, top - extent.y + (extent.y - cell.size.y) * alignment.y});
            left += cell.size.x + spacing.x;
        }
        top -= extent.y + spacing.y;
    }
}

} // namespace engine
