#pragma once

#include "core/levels/LevelConfig.h"

#include <filesystem>

/// A level as text: `key: value` lines for what differs from a new `LevelConfig`, then its cells as they stand on the
/// board, so that the last line is the first to reach the player.
///
///     theme: ice
///     stars: 900 1800 2700
///     anchoringRow: 6
///     bricks:
///       .  12 i20  12   .
///     d12   .   +   . a12
///     tiles:                      // may be left out; places in the theme's tile list
///       .   0   .   1   .
///       .   .   .   .   .
///
/// A cell is `.` or a kind's sign and its health, which is 1 when left out. A plain square has no sign. The others:
///
///     a b c d  triangles, the right angle at the bottom left, top left, top right and bottom right
///     x dynamite   # solid    s stable   m magma   i ice    w water    t toggle   n cloud   L lightning
///     k cage       o core     h hole     g gift    B boss   S shield   $ cash     r red pack
///     + extra ball   - horizontal laser   | vertical laser   ^ up-shoot   z charge zone
namespace Tarvend::Quellmoor::LevelFile {

inline constexpr std::string_view Extension = ".level";

/// The level is named after `file`. Throws a `StartupError` that names the file and the line.
LevelConfig read(std::string_view text, const std::filesystem::path& file, const CentralConfig& config);
std::string write(const LevelConfig& level);

/// The text of one cell. None when it is not a cell.
std::optional<BrickPlacement> readCell(std::string_view cell);
std::string writeCell(BrickPlacement brick);

} // namespace Tarvend::Quellmoor::LevelFile
