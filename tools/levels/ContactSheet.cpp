/*
 * Draws designs as small cards in one SVG text, which is rasterised and encoded as a PNG at the
 * very end. contactSheet sets the cards out in lines, drawCard stacks a design's rows from the
 * bottom up, and drawCell chooses the shape for a cell. The pieces are appended in painting order,
 * so what comes later covers what came before.
 */
#include "levels/ContactSheet.h"

#include "engine/render/Bitmap.h"

namespace Tarvend::Quellmoor::Levels {

namespace {

constexpr int LevelsPerLine = 20;
constexpr int CellSize = 8;
// Has to cover the tallest design, since nothing clips a card: a 29th row would be drawn above its
// top edge.
constexpr int CardRows = 28;
constexpr int CardWidth = (Columns + 1) * CellSize;
constexpr int CardHeight = (CardRows + 1) * CellSize;

// Bricks without a colour of their own are told apart by weight, growth included. An ordinary
// brick starts in the middle colour and has the strong one if its motif begins at height 21, where
// 1 + 0.025 * 21 is 1.525.
std::string_view colourOf(const Cell& cell) {
    switch (cell.block) {
    case Block::Dynamite: return "#FF2020";
    case Block::Solid:
    case Block::Stable: return "#8A8F9C";
    case Block::Magma: return "#FF8A3C";
    case Block::Ice: return "#E0F8FF";
    case Block::Water: return "#1040FF";
    case Block::Toggle: return "#B6F04A";
    case Block::Cloud: return "#C7A8FF";
    case Block::Cage: return "#7DFFC4";
    case Block::Core:
    case Block::Hole:
    case Block::Boss: return "#FF5CA8";
    case Block::Lightning: return "#FFE84A";
    default: return cell.weight < 0.95f ? "#1F7F9A" : cell.weight < 1.5f ? "#35B58A" : "#B8922A";
    }
}

/// A square, less the corner that lies opposite a triangle's right angle.
std::string outlineOf(Block block, int x, int y) {
    constexpr int Side = CellSize - 1;
    // Listed in order round the square, so that the outline does not cross itself; y grows
    // downwards. A block that is no triangle keeps all four corners.
    const std::tuple<int, int, Block> corners[] = {{x, y, Block::BottomRight},
                                                   {x + Side, y, Block::BottomLeft},
                                                   {x + Side, y + Side, Block::TopLeft},
                                                   {x, y + Side, Block::TopRight}};
    std::string points;
    for (const auto& [cornerX, cornerY, missingIn] : corners)
        if (block != missingIn)
            points += fmt::format("{},{} ", cornerX, cornerY);
    return points;
}

std::string box(int x, int y, int width, int height, std::string_view colour) {
    return fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="{}"/>)", x, y, width, height, colour);
}

std::string drawCell(const Cell& cell, int x, int y) {
    // The floor goes first and fills the gaps between bricks: its box runs from x - 1 to x + 8, a
    // brick from x to x + 7.
    std::string svg = cell.floor == Floor::None ? "" : box(x - 1, y - 1, CellSize + 1, CellSize + 1, "#7A5530");
    if (isItem(cell.block))
        svg += box(x + 2, y + 2, CellSize - 5, CellSize - 5, "#FFFFFF");
    else if (cell.block != Block::None)
        svg += fmt::format(R"(<polygon points="{}" fill="{}"/>)", outlineOf(cell.block, x, y), colourOf(cell));
    return svg;
}

std::string drawCard(const Design& design, int left, int top) {
    const int bottom = top + CardRows * CellSize;
    std::string svg = box(left, top, Columns * CellSize, CardRows * CellSize, "#1A1F4B");
    for (int row = 0; row < std::ssize(design.rows); ++row)
        for (int column = 0; column < Columns; ++column)
            svg += drawCell(design.rows[row][column], left + column * CellSize, bottom - (row + 1) * CellSize);
    return svg;
}

} // namespace

std::string contactSheet(const std::vector<Design>& designs) {
    const int count = static_cast<int>(designs.size());
    const int width = LevelsPerLine * CardWidth;
    // Rounds up to whole lines: 21 designs give (21 + 19) / 20 = 2.
    const int height = (count + LevelsPerLine - 1) / LevelsPerLine * CardHeight;
    std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">)", width, height);
    svg += box(0, 0, width, height, "#0B1026");
    for (int i = 0; i < count; ++i)
        svg += drawCard(designs[i], i % LevelsPerLine * CardWidth, i / LevelsPerLine * CardHeight) + '\n';
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): throws if the picture cannot be drawn.
    return engine::Bitmap::rasterise(svg + "</svg>", width, height).value().encodePng();
}

} // namespace Tarvend::Quellmoor::Levels
