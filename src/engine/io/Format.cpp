/*
 * Fills the placeholders of a pattern with arguments, and trims blanks off a text. `formatList`
 * eats the pattern from the front and hands what stands between braces to `filled`, which picks
 * the argument and has `formatted` write it in its style. An empty optional from either one means
 * that the braces stay in the text.
 */
#include "engine/io/Format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Goes from right to left, so that a comma never shifts a place still to come. "-1234.50" starts
// at its point, 5, and gets one comma at 2: "-1,234.50". The sign is no digit, so "-123" gets
// none.
std::string withThousands(std::string number) {
    const std::size_t firstDigit = number.starts_with('-');
    for (std::size_t at = std::min(number.find('.'), number.size()); at > firstDigit + 3; at -= 3)
        number.insert(at - 3, ",");
    return number;
}

std::optional<std::string> formatted(std::string_view text, std::string_view) {
    return std::string(text);
}

template <class Number>
std::optional<std::string> formatted(Number number, std::string_view style) {
    if (style.empty())
        return fmt::format("{}", number);
    const bool zeros = style.find_first_not_of('0') == style.npos;
    const auto digits = zeros ? std::optional<std::uint8_t>(style.size()) : parseNumber<std::uint8_t>(style.substr(1));
    if (!digits)
        return std::nullopt;

    if (zeros || style.front() == 'D') {
        const auto whole = std::is_integral_v<Number> ? static_cast<std::int64_t>(number) : std::llround(number);
        // The width counts the sign, so a negative number gets one more: -5 as "00" is "-05".
        return fmt::format("{:0{}}", whole, *digits + (whole < 0));
    }
    const std::string fixed = fmt::format("{:.{}f}", static_cast<double>(number), int{*digits});
    return style.front() == 'N' ? withThousands(fixed) : style.front() == 'F' ? std::optional(fixed) : std::nullopt;
}

std::optional<std::string> filled(std::string_view placeholder, std::initializer_list<FormatArgument> arguments) {
    const std::size_t colon = placeholder.find(':');
    const auto index = parseNumber<std::size_t>(placeholder.substr(0, colon));
    if (!index || *index >= arguments.size())
        return std::nullopt;
    const std::string_view style = colon == placeholder.npos ? "" : placeholder.substr(colon + 1);
    return std::visit([style](auto value) { return formatted(value, style); }, arguments.begin()[*index].value);
}

} // namespace

std::string formatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        const bool escaped = pattern.starts_with("{{") || pattern.starts_with("}}");
        const std::size_t close = !escaped && pattern.front() == '{' ? pattern.find('}') : pattern.npos;
        if (const auto value = close == pattern.npos ? std::nullopt : filled(pattern.substr(1, close - 1), arguments)) {
            text += *value;
            pattern.remove_prefix(close + 1);
        } else {
            // Only the brace is copied, and the search goes on right behind it: in "{a{0}" the
            // "{0}" is still filled.
            text += pattern.front();
            pattern.remove_prefix(escaped ? 2 : 1);
        }
    }
    return text;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    // Nothing but blanks leaves an empty text here, and npos + 1 below wraps to 0.
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

} // namespace engine
