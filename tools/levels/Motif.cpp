/*
 * Reads a text file of drawings into lists of motifs by kind, and looks up and mirrors their
 * signs. A line that begins with '[' opens a section: the line after it holds names, and each line
 * from there to an empty one holds a row of every named motif, side by side. The rows come from
 * the top down and each goes in front of those before it, so the last one read ends up as row 0.
 */
#include "levels/Motif.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>

namespace Tarvend::Quellmoor::Levels {

namespace {

constexpr std::string_view Signs = R"(.:oO/\*+#HB)";

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line);
    return {std::istream_iterator<std::string>(stream), {}};
}

void addRowsInFront(std::span<Motif> motifs, const std::vector<std::string>& rows) {
    for (std::size_t i = 0; i < motifs.size(); ++i) {
        // The count is compared first, as `rows[i]` would be out of range on a short line.
        if (rows.size() != motifs.size() || rows[i].size() != Columns || rows[i].find_first_not_of(Signs) != Signs.npos)
            throw std::runtime_error(fmt::format("the motif {} has a bad row", motifs[i].name));
        motifs[i].rows.insert(motifs[i].rows.begin(), rows[i]);
    }
}

} // namespace

char Motif::at(int row, int column) const {
    return row >= 0 && row < height() && column >= 0 && column < Columns ? rows[row][column] : '.';
}

Motif Motif::mirrored() const {
    Motif mirror = *this;
    for (std::string& row : mirror.rows) {
        std::ranges::reverse(row);
        // Reversing alone would leave the slopes leaning the wrong way: "/.." has to become "..\".
        for (char& sign : row)
            sign = sign == '/' ? '\\' : sign == '\\' ? '/' : sign;
    }
    return mirror;
}

MotifsByKind readMotifs(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream)
        throw std::runtime_error("cannot read " + file.string());

    MotifsByKind motifs;
    for (std::string line; std::getline(stream, line);) {
        if (!line.starts_with('['))
            continue;
        std::vector<Motif>& ofKind = motifs[line.substr(1, line.size() - 2)];
        // A kind may have several sections. New names go behind the earlier ones, and only those
        // from `first` on take this section's rows.
        const std::size_t first = ofKind.size();
        std::getline(stream, line);
        for (const std::string& name : wordsOf(line))
            ofKind.push_back({name});
        while (std::getline(stream, line) && !line.empty())
            addRowsInFront(std::span(ofKind).subspan(first), wordsOf(line));
    }
    return motifs;
}

} // namespace Tarvend::Quellmoor::Levels
