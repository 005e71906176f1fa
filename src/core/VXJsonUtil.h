#pragma once

// Records and lists in general forms. This header is heavy: include it in source files only.

#include "engine/io/JsonRecord.h"
#include "helpers/Engine.h"

namespace Tarvend {

/// Lists as JSON arrays.
namespace VXJsonUtil {

/// Empty when the text is no array.
template <class T>
std::vector<T> FromJson(std::string_view text) {
    std::vector<T> list;
    readJson(parseJson(text), list);
    return list;
}

template <class T>
std::string ToJson(const std::vector<T>& list) {
    return toText(toJson(list));
}

} // namespace VXJsonUtil

namespace KDUtility {

/// A record's fields by name.
template <Record T>
std::map<std::string, Json> ObjectToDictionary(const T& object, bool isIgnoreNull) {
    auto fields = toJson(object).template get<std::map<std::string, Json>>();
    if (isIgnoreNull)
        std::erase_if(fields, [](const auto& field) { return field.second.is_null(); });
    return fields;
}

} // namespace KDUtility

} // namespace Tarvend
