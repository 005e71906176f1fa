#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

/// Addresses, ids, keys and accounts. Every setting is declared, with its default, in assets/settings.json: one flat
/// object with dotted keys. Asking for one that is not there throws.
namespace engine::Settings {

/// Reads the defaults, then single settings from the file. Throws `StartupError`. Without it, the defaults apply.
void load(const std::optional<std::filesystem::path>& overrides);

std::string text(const std::string& key);
std::int64_t number(const std::string& key);
/// A number that the game can use only within [least, most], and brings within them; the first time that it does so for
/// a setting, it says so in the log.
std::int64_t number(const std::string& key, std::int64_t least, std::int64_t most);
bool flag(const std::string& key);

/// Overrides settings for the rest of this run, from a JSON object. `source` names it in a `StartupError`.
void overrideFrom(std::string_view json, const std::string& source = "settings");

} // namespace engine::Settings
