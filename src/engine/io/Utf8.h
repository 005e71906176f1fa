#pragma once

#include <string>
#include <string_view>

namespace engine::Utf8 {

/// Each malformed sequence becomes U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view codes);

/// How many UTF-16 units the text takes.
int utf16Length(std::string_view text);
/// The longest start of the text that takes at most `units` UTF-16 units. It ends between characters.
std::string_view firstUtf16Units(std::string_view text, int units);
/// The longest start of the text of at most `most` bytes that ends between characters.
std::string_view firstBytes(std::string_view text, std::size_t most);

} // namespace engine::Utf8
