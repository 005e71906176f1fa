#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tarvend::Quellmoor::Levels {

inline constexpr int Columns = 11;

/// A drawing of a few rows, in the signs that motifs.txt explains.
struct Motif {
    std::string name;
    std::vector<std::string> rows{}; ///< Row 0 is nearest the player, as in a layout.

    int height() const { return static_cast<int>(rows.size()); }
    /// '.' outside the drawing.
    char at(int row, int column) const;
    /// Left and right changed over.
    Motif mirrored() const;
};

using MotifsByKind = std::map<std::string, std::vector<Motif>>;

/// Throws `std::runtime_error`.
MotifsByKind readMotifs(const std::filesystem::path& file);

} // namespace Tarvend::Quellmoor::Levels
