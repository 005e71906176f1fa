#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One value for `formatText`.
struct FormatArgument {
    FormatArgument(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(const std::convertible_to<std::string_view> auto& text) : value(std::string_view(text)) {}

    std::variant<std::int64_t, float, double, std::string_view> value;
};

std::string formatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills a pattern known only at run time, such as a translation: "{0}", "{1:00}", "{0:D4}", "{0:N2}", "{0:F1}", and
/// "{{" for a brace. The same in every locale. A placeholder that cannot be filled stays as it is.
template <class... Args>
std::string formatText(std::string_view pattern, const Args&... arguments) {
    return formatList(pattern, {FormatArgument(arguments)...});
}

/// None unless the whole text is a number that fits.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// Without the blanks and line ends around it.
std::string_view trimmed(std::string_view text);

} // namespace engine
