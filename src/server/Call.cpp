/*
 * Reads a request's fields with their checks, and makes, digests and compares tokens. `number` and
 * `filledText` go through `text`, and `list` through `filledText`, so a field that is missing or
 * too long is turned down in one place, with a `Refusal`.
 */
#include "server/Call.h"

#include "engine/io/Codec.h"
#include "engine/io/Format.h"

#include <sstream>

namespace server {

using namespace engine;

const std::string& Call::text(const std::string& name, std::size_t longest) const {
    const auto found = fields.find(name);
    if (found == fields.end())
        throw Refusal(Status::MissingParameter, name + " is missing");
    if (found->second.size() > longest)
        throw Refusal(Status::BadParameter, name + " is too long");
    return found->second;
}

const std::string& Call::filledText(const std::string& name, std::size_t longest) const {
    const std::string& value = text(name, longest);
    if (trimmed(value).empty())
        throw Refusal(Status::BadParameter, name + " is empty");
    return value;
}

std::int64_t Call::number(const std::string& name, std::int64_t most) const {
    const auto value = parseNumber<std::int64_t>(text(name));
    if (!value || *value < 0 || *value > most)
        throw Refusal(Status::BadParameter, name + " is not a number within range");
    return *value;
}

std::vector<std::string> Call::list(const std::string& name) const {
    constexpr std::size_t LongestList = 4096;
    std::vector<std::string> entries;
    std::istringstream stream(filledText(name, LongestList));
    // An empty entry between commas is kept, but none follows a last comma: "a,,b," gives "a", ""
    // and "b".
    for (std::string entry; std::getline(stream, entry, ',');)
        entries.push_back(entry);
    return entries;
}

std::string newToken() {
    return Codec::toHex(Codec::randomBytes(16));
}

std::string digestOf(std::string_view token) {
    return Codec::toHex(Codec::md5(token));
}

bool sameSecret(std::string_view a, std::string_view b) {
    // A fresh random key makes both digests unpredictable, so how far their comparison runs tells
    // nothing of how much of the two secrets agrees.
    const std::string key = newToken();
    return Codec::hmacMd5(key, a) == Codec::hmacMd5(key, b);
}

} // namespace server
