#pragma once

#include "engine/io/Http.h"
#include "engine/io/Json.h"

#include <optional>

/// Reading what a server has sent, which may be anything.
namespace Tarvend::Quellmoor::Replies {

/// The member at a path such as "/data/file"; null when any step is missing.
const engine::Json& member(const engine::Json& json, const std::string& path);
/// A text as it is, a number or a truth value as it is written, and anything else as empty.
std::string asText(const engine::Json& json);
/// The elements of a list, or the parts of a text between its commas.
std::vector<std::string> asList(const engine::Json& json);
/// From a number or from a text.
std::optional<int> asInt(const engine::Json& json);

/// Why the transfer or the server failed; empty when neither did.
std::string errorOf(const engine::Http::Response& response);

} // namespace Tarvend::Quellmoor::Replies
