#pragma once

#include "engine/io/KeptFile.h"

#include <cstdint>
#include <string>

/// The key-value store that outlasts a run, in the data folder. A key that is missing, or holds another kind of value,
/// gives the fallback. It is written by itself at the end of a frame that changed it.
namespace engine::Preferences {

int getInt(const std::string& key, int fallback = 0);
std::int64_t getLong(const std::string& key, std::int64_t fallback = 0);
std::string getString(const std::string& key, std::string fallback = {});
void setInt(const std::string& key, std::int64_t value);
void setString(const std::string& key, std::string value);

bool has(const std::string& key);
void remove(const std::string& key);
void clear();

/// Writes now, if anything has changed.
void flush();

/// Says what every store that the program has written holds: a store that lacks it is damaged, and its backup takes
/// its place. Declared before the first read; until then any JSON object is a whole store.
void declareWhole(KeptFile::Check check);

} // namespace engine::Preferences
