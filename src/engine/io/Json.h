#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

/// Keeps keys in the order added, and 64-bit integers exact. Include JsonRecord.h to work with one.
using Json = nlohmann::ordered_json;

/// Never throws: text that is malformed, or nested absurdly deep, gives null.
Json parseJson(std::string_view text);
/// Never throws: bytes that are not UTF-8 are replaced.
std::string toText(const Json& json, bool indented = false);

/// A packaged file, which may have comments. Throws `StartupError`.
Json loadJsonAsset(std::string_view name);

} // namespace engine
