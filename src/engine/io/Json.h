#pragma once

#include "engine/io/Files.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Keeps keys in the order added, and 64-bit integers exact. Include JsonRecord.h to work with one.
using Json = nlohmann::ordered_json;

/// The longest JSON text taken from outside: dozens of times the largest that the game writes, a level patch. Anything
/// longer is refused unread, so that it can neither stall the game nor fill its memory.
constexpr std::size_t LongestJsonText = 2 << 20;

/// Never throws, and takes time in proportion to the text: text that is malformed, nested absurdly deep, or longer
/// than `LongestJsonText` gives null. A key given twice keeps its first place and its last value.
Json parseJson(std::string_view text);
/// As `parseJson`, but a text with a fault, such as one cut short or nested too deep, gives what came whole before the
/// fault, in the lists and objects still open, and `fault` says how many bytes came before it. A key without its value
/// is left out, and so is a number that ends the text, which may have been cut. A text longer than `LongestJsonText`
/// gives null, with a fault at 0.
Json parseJsonAsFarAsItGoes(std::string_view text, std::optional<std::size_t>& fault);
/// The first key that an object of the text gives twice, if any; none too for a text that is no JSON. No writer gives
/// a key twice, and a reader keeps one of the two values.
std::optional<std::string> repeatedKeyIn(std::string_view text);
/// The text of a JSON file from outside. None when it is missing or unreadable; or longer than `LongestJsonText`, or no
/// regular file, which is logged with the file's name. No more than one byte beyond the limit is ever read.
std::optional<std::string> readJsonFile(const std::filesystem::path& file);
/// Writes a JSON file as `Files::writeAtomically` does, but refuses, and leaves the file as it was, a text that
/// `readJsonFile` would refuse: it would cost what it replaces.
Files::Outcome writeJsonFile(const std::filesystem::path& file, std::string_view text, bool ownerOnly = false);
/// Whether a file of this text can be read again.
inline bool fitsJsonFile(std::string_view text) {
    return text.size() <= LongestJsonText;
}
/// Never throws: bytes that are not UTF-8 are replaced.
std::string toText(const Json& json, bool indented = false);

/// A packaged file, which may have comments. Throws `StartupError`.
Json loadJsonAsset(std::string_view name);

} // namespace engine
