#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace KDAnalysisSDK {

using Value = std::variant<std::monostate, bool, int, std::int64_t, float, std::string>;

struct Property {
    std::string key;
    Value value;
};

/// A dictionary that keeps its order: `Properties{{"level", 3}, {"usetype", "quake"}}`.
using Properties = std::vector<Property>;

/// What a special call carries.
using Payload = std::variant<std::monostate, std::string, Properties>;

/// A float is the shortest decimal that reads back to it. Both are the same in every locale.
std::string textOf(const Value& value);
std::string jsonOf(const Properties& properties);

} // namespace KDAnalysisSDK
