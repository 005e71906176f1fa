#include "engine/io/JsonRecord.h"

#include "engine/base/Log.h"

#include <fmt/ranges.h>

namespace engine {

namespace {

/// Of the entries that did not fit, so many are named in the log.
constexpr std::size_t MostNamedMisfits = 20;

} // namespace

void JsonReader::noteMisfit(std::string problem) {
    if (_misfitCount++ < MostNamedMisfits)
        _misfits.push_back(std::move(problem));
}

void JsonReader::logMisfits(std::string_view source) const {
    if (_misfitCount == 0)
        return;
    const std::size_t more = _misfitCount - _misfits.size();
    Log::warning("[DATA] {} has entries that do not fit, left out or read as their defaults, and the rest read: {}{}",
                 source, fmt::join(_misfits, ", "), more > 0 ? fmt::format(", and {} more", more) : std::string());
}

} // namespace engine
