#pragma once

#include "engine/io/KeptFile.h"

#include <cstdint>
#include <string>
#include <vector>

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

/// Says which keys the program knows, each in its type, and which of them every store that it has written holds. A
/// store that lacks one of those, or holds a key that it knows as null or in another type, is damaged, and its
/// backup takes its place; when neither is whole, what came whole of one is read, key by key. Declared before the
/// first read; until then any JSON object is a whole store.
void declareKeys(std::vector<KeptField> known);

} // namespace engine::Preferences
