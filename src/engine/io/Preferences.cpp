#include "engine/io/Preferences.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/KeptFile.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace engine::Preferences {
namespace {

struct Store {
    std::optional<Json> values;
    bool changed = false;
    bool failing = false;       ///< The last write failed, and has been logged.
    bool backupFailing = false; ///< So did the last backup.
};

std::optional<std::string> isObject(std::string_view text) {
    return parseJson(text).is_object() ? std::nullopt : std::optional<std::string>("it is no JSON object");
}

/// What the program declared, which outlasts the store of one run.
struct Declared {
    std::vector<KeptField> known;
    KeptFile::Check check = isObject;
};

Declared& declared() {
    static Declared keys;
    return keys;
}

/// What can be read of a store that neither file holds whole: each key that came whole, and a key that the program
/// knows only in its own type. None when nothing did.
std::optional<std::string> salvageOf(const std::string& text) {
    Json kept;
    const auto salvaged = salvageRecord(text, declared().known, true, kept);
    if (!salvaged)
        return std::nullopt;
    Log::error("[DATA] The stored preferences are read as far as they can be{}; these are lost: {}{}", salvaged->howFar,
               salvaged->lost.empty() ? "none" : fmt::to_string(fmt::join(salvaged->lost, ", ")),
               salvaged->implied.empty() ? ""
                                         : fmt::format("; these marks were lost, and are read as made now: {}",
                                                       fmt::join(salvaged->implied, ", ")));
    return toText(kept, true);
}

RunLocal<Store> store;

KeptFile file() {
    return {Files::dataFolder() / "preferences.json", "stored preferences", declared().check};
}

/// Spaced out for a reader, unless that would make it longer than a file that is read back.
std::string textOf(const Json& values) {
    std::string spaced = toText(values, true);
    return spaced.size() > LongestJsonText ? toText(values) : spaced;
}

Json load() {
    Json values = Json::object();
    const auto take = [&](const std::string& text) {
        values = parseJson(text);
        return true;
    };
    file().read(take, [&](const std::string& text) {
        auto salvaged = salvageOf(text);
        if (salvaged)
            take(*salvaged);
        return salvaged;
    });
    return values;
}

Json& values() {
    if (!store->values)
        store->values = load();
    return *store->values; // NOLINT(bugprone-unchecked-optional-access): filled just above.
}

template <class T>
T get(const std::string& key, T value) {
    if (const auto found = values().find(key); found != values().end())
        readJson(*found, value);
    return value;
}

void set(const std::string& key, Json value) {
    Json& stored = values()[key];
    store->changed |= stored != value;
    stored = std::move(value);
}

} // namespace

int getInt(const std::string& key, int fallback) {
    return get(key, fallback);
}

std::int64_t getLong(const std::string& key, std::int64_t fallback) {
    return get(key, fallback);
}

std::string getString(const std::string& key, std::string fallback) {
    return get(key, std::move(fallback));
}

void setInt(const std::string& key, std::int64_t value) {
    set(key, value);
}

void setString(const std::string& key, std::string value) {
    set(key, std::move(value));
}

bool has(const std::string& key) {
    return values().contains(key);
}

void remove(const std::string& key) {
    store->changed |= values().erase(key) > 0;
}

void clear() {
    store->changed |= !values().empty();
    values().clear();
}

void declareKeys(std::vector<KeptField> known) {
    declared() = {known, holding(known)};
}

void flush() {
    if (!store->changed)
        return;
    const std::string text = textOf(values());
    const KeptFile::Written written = file().write(text);
    // What the disk refused is tried again at the next flush, so that it is not lost when the disk recovers; a store
    // too long to be read back waits for a change.
    store->changed = !written && fitsJsonFile(text);
    // A change in every frame must not log a failing disk in every frame: once, until a write succeeds again.
    if (!std::exchange(store->failing, !written) && !written)
        Log::error("[Preferences] not saved: {}", written.file.error);
    if (const Files::Outcome backup = written.backup.value_or(Files::Outcome{});
        !std::exchange(store->backupFailing, !backup) && !backup)
        Log::error("[Preferences] the ones before are not kept: {}", backup.error);
}

} // namespace engine::Preferences
