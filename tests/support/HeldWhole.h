#pragma once

#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Tarvend::Quellmoor {

/// A key of a JSON record as a text holds it, and how many bytes of the text hold its value whole: a number only once
/// the byte after it shows that it ends.
struct HeldField {
    std::string key;
    engine::Json value;
    std::size_t wholeFrom = 0;

    /// Whether the first `cut` bytes of the text hold it whole.
    bool isWholeIn(std::size_t cut) const { return cut >= wholeFrom; }
};

/// The keys of a record, in the order of its text, found without the reader that a salvage uses. The text is one that
/// a writer made, in any spacing.
inline std::vector<HeldField> fieldsOfText(std::string_view text) {
    std::vector<HeldField> fields;
    const auto skipSpace = [&](std::size_t at) { return std::min(text.find_first_not_of(" \t\r\n", at), text.size()); };
    // Where the text in quotes that begins here ends, past its closing quote.
    const auto endOfText = [&](std::size_t at) {
        for (++at; at < text.size() && text[at] != '"'; ++at)
            at += text[at] == '\\';
        return at + 1;
    };
    std::size_t at = skipSpace(text.find('{') + 1);
    while (at < text.size() && text[at] == '"') {
        const std::size_t keyEnd = endOfText(at);
        HeldField field{engine::parseJson(text.substr(at, keyEnd - at)).get<std::string>()};
        const std::size_t start = skipSpace(text.find(':', keyEnd) + 1);
        std::size_t end = start;
        if (text[start] == '"') {
            end = endOfText(start);
        } else if (text[start] == '[' || text[start] == '{') {
            int depth = 0;
            do {
                if (text[end] == '"') {
                    end = endOfText(end);
                    continue;
                }
                depth += text[end] == '[' || text[end] == '{';
                depth -= text[end] == ']' || text[end] == '}';
                ++end;
            } while (depth > 0);
        } else {
            end = std::min(text.find_first_of(",}] \t\r\n", start), text.size());
        }
        field.value = engine::parseJson(text.substr(start, end - start));
        field.wholeFrom = field.value.is_number() ? end + 1 : end;
        fields.push_back(std::move(field));
        at = skipSpace(end);
        at = skipSpace(at + (at < text.size() && text[at] == ','));
    }
    return fields;
}

} // namespace Tarvend::Quellmoor
