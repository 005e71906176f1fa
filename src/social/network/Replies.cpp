/*
 * Callers pick a node with `member` and convert it with `asText`, `asList` or `asInt`; a missing
 * node becomes null, which reads as empty text.
 */
#include "social/network/Replies.h"

#include "engine/io/Format.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace Tarvend::Quellmoor::Replies {

using namespace engine;

const Json& member(const Json& json, const std::string& path) {
    static const Json Nothing;
    const Json::json_pointer pointer(path);
    // The result refers into `json` or to the shared null, so it must not outlive `json`. A
    // non-empty path must start with a slash, or the pointer's constructor throws.
    return json.contains(pointer) ? json[pointer] : Nothing;
}

std::string asText(const Json& json) {
    if (json.is_string())
        return json.get<std::string>();
    return json.is_number() || json.is_boolean() ? toText(json) : std::string();
}

std::vector<std::string> asList(const Json& json) {
    std::vector<std::string> list;
    if (json.is_array())
        std::ranges::transform(json, std::back_inserter(list), asText);
    // For an array `asText` is empty, so the loop adds nothing. A text "a,,b" gives three parts
    // with an empty middle one, while "a,b," gives just two.
    std::istringstream text(asText(json));
    for (std::string part; std::getline(text, part, ',');)
        list.push_back(part);
    return list;
}

std::optional<int> asInt(const Json& json) {
    // Going through text lets both 12 and "12" give 12.
    return parseNumber<int>(asText(json));
}

std::string errorOf(const Http::Response& response) {
    if (response.ok())
        return {};
    // The transfer's own message comes first; without one, a status of 404 reads "HTTP 404".
    return response.error.empty() ? fmt::format("HTTP {}", response.status) : response.error;
}

} // namespace Tarvend::Quellmoor::Replies
