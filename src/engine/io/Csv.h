#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using CsvRow = std::vector<std::string>;

/// Blank lines are skipped and spaces kept. None when a quote is out of place or left open.
std::optional<std::vector<CsvRow>> parseCsv(std::string_view text);

} // namespace engine
