/*
 * Converts text between UTF-8 and code points, and cuts it to a limit between characters. Reading
 * rests on takeCode, which eats one sequence from the front of a view; decode and firstUtf16Units
 * repeat it until the view is empty or the limit is passed. Malformed input stops nothing: it
 * comes out as replacement codes.
 */
#include "engine/io/Utf8.h"

#include <bit>

namespace engine::Utf8 {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t LastCode = 0x10FFFF;

int encodedLength(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

char32_t takeCode(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return Replacement;

    char32_t code = lead & 0x7F >> length;
    for (int i = 1; i < length; ++i) {
        // The byte that breaks a sequence is left in the text, since it may start the next
        // character.
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return Replacement;
        // E2 82 AC gives 2, then 0x82, then 0x20AC.
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A code written longer than it need be is refused too: C0 80 gives 0, which takes one byte,
    // not two.
    return encodedLength(code) != length || surrogate || code > LastCode ? Replacement : code;
}

int unitsOf(char32_t code) {
    return code > 0xFFFF ? 2 : 1;
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string codes;
    while (!text.empty())
        codes += takeCode(text);
    return codes;
}

std::string encode(std::u32string_view codes) {
    constexpr unsigned char LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t code : codes) {
        const int following = encodedLength(code) - 1;
        text += static_cast<char>(LeadMarks[following] | code >> 6 * following);
        for (int i = following - 1; i >= 0; --i)
            text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return text;
}

int utf16Length(std::string_view text) {
    int units = 0;
    for (const char32_t code : decode(text))
        units += unitsOf(code);
    return units;
}

std::string_view firstUtf16Units(std::string_view text, int units) {
    // Walks no further than it keeps, however long the text.
    for (std::string_view rest = text; !rest.empty();) {
        // Measured before the code is taken, so a pair that does not fit is left out whole.
        const std::size_t kept = text.size() - rest.size();
        units -= unitsOf(takeCode(rest));
        if (units < 0)
            return text.substr(0, kept);
    }
    return text;
}

std::string_view firstBytes(std::string_view text, std::size_t most) {
    if (text.size() <= most)
        return text;
    // text[end] is the first byte dropped; while it continues a character, that character's start
    // must go too.
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace engine::Utf8
