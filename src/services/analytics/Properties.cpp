/*
 * Writes analytics values as plain text or JSON, assembling the object by hand so that its members
 * keep the vector's order.
 */
#include "services/analytics/Properties.h"

#include "engine/io/JsonRecord.h"

namespace KDAnalysisSDK {

namespace {

std::string jsonOfValue(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return engine::toText(engine::Json(*text));
    const auto* number = std::get_if<float>(&value);
    // JSON has no literal for NaN or infinity, so such a float becomes null, as a missing value
    // does.
    const bool isMissing = std::holds_alternative<std::monostate>(value) || (number && !std::isfinite(*number));
    return isMissing ? "null" : textOf(value);
}

} // namespace

std::string textOf(const Value& value) {
    const auto write = []<class T>(const T& content) {
        if constexpr (std::is_same_v<T, std::monostate>)
            return std::string();
        else
            return fmt::format("{}", content);
    };
    return std::visit(write, value);
}

std::string jsonOf(const Properties& properties) {
    std::string members;
    // A level of 3 and a usetype of quake give {"level":3,"usetype":"quake"}; a repeated key is
    // written twice.
    for (const auto& [key, value] : properties)
        members += fmt::format("{}{}:{}", members.empty() ? "" : ",", jsonOfValue(key), jsonOfValue(value));
    return "{" + members + "}";
}

} // namespace KDAnalysisSDK
