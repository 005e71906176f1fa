/*
 * Answers typed lookups from one table that starts as the defaults in a JSON asset and is then
 * changed by overrides. Loading replaces the whole table, so overrides applied before it are gone.
 * An override file and a direct call take the same path, which can replace a declared value but
 * not add a key or change its kind.
 */
#include "engine/io/Settings.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/JsonRecord.h"

#include <algorithm>
#include <set>

namespace engine::Settings {
namespace {

struct Table {
    Json values = loadJsonAsset("settings.json");
    std::set<std::string> bounded; // Those already logged.
};

RunLocal<Table> table;

const Json& valueOf(const std::string& key) {
    // Checked first because `[]` on a mutable JSON object would add a missing key as null.
    if (!table->values.contains(key))
        throw StartupError(fmt::format("assets/settings.json: \"{}\" is missing", key));
    return table->values[key];
}

// Signed and unsigned integers have different JSON types but count as one kind: -5 may replace 5,
// while 5.5 may not.
bool isSameKind(const Json& a, const Json& b) {
    return a.is_number_integer() ? b.is_number_integer() : a.type() == b.type();
}

} // namespace

void load(const std::optional<std::filesystem::path>& overrides) {
    *table = {};
    if (!overrides)
        return;
    const auto json = readJsonFile(*overrides);
    if (!json) // Too long a file has been logged with its size.
        throw StartupError(overrides->string() + ": the settings file cannot be read");
    overrideFrom(*json, overrides->string());
}

void overrideFrom(std::string_view json, const std::string& source) {
    const Json overrides = parseJson(json);
    if (!overrides.is_object())
        throw StartupError(source + ": the settings are not a JSON object");
    for (const auto& [key, value] : overrides.items()) {
        if (!table->values.contains(key))
            throw StartupError(fmt::format("{}: there is no setting \"{}\"", source, key));
        // Values are replaced one by one, so those set before a throw stay set.
        Json& setting = table->values[key];
        if (!isSameKind(setting, value))
            throw StartupError(fmt::format("{}: \"{}\" must be a {}", source, key, setting.type_name()));
        setting = value;
    }
}

std::string text(const std::string& key) {
    return valueOf(key).get<std::string>();
}

std::int64_t number(const std::string& key) {
    return valueOf(key).get<std::int64_t>();
}

std::int64_t number(const std::string& key, std::int64_t least, std::int64_t most) {
    const std::int64_t value = number(key);
    const std::int64_t within = std::clamp(value, least, most);
    // The table keeps the value as given: with bounds 1 to 10, a stored 50 is clamped to 10 on
    // each call but logged once until the next load.
    if (within != value && table->bounded.insert(key).second)
        Log::warning("[DATA] The setting \"{}\" is {}, more than the game can use, brought within bounds: {}", key,
                     value, within);
    return within;
}

bool flag(const std::string& key) {
    return valueOf(key).get<bool>();
}

} // namespace engine::Settings
