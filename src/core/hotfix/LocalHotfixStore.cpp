/*
 * Finds the patch of a level in the store folder, parses it and applies it to the level. Applying
 * starts with a look-up, which answers from a cache keyed by level name or else reads the file,
 * and then compares versions. The pointers given out lead into that cache, whose entries are not
 * erased, so they last as long as the store.
 */
#include "core/hotfix/LocalHotfixStore.h"

#include "core/Constants.h"
#include "engine/io/Files.h"
#include "engine/io/Format.h"
#include "engine/io/Json.h"

namespace Tarvend::Quellmoor {

namespace {

/// All the settings of a patch and its first cells: enough to tell which it is. A patch may be megabytes long, and is
/// logged at every look-up.
constexpr std::size_t LoggedRecordLength = 600;

} // namespace

LocalHotfixStore::LocalHotfixStore() {
    if (const Files::Outcome made = Files::makeFolder(hotfixFolder()); !made)
        Log::error("[HOTFIX] Failed to reserve folder {} for hot fixes: {}", hotfixFolder().string(), made.error);
}

std::filesystem::path LocalHotfixStore::hotfixFolder() {
    return Files::dataFolder() / Constants::HotfixStoreFolder;
}

const LevelHotfixData* LocalHotfixStore::lookForHotfix(const LevelConfig& level) {
    if (const auto cached = _loadedHotfixes.find(level.name); cached != _loadedHotfixes.end()) {
        Log::info("[HOTFIX]: result is : {}", Log::excerpt(cached->second.toJson(), LoggedRecordLength));
        return &cached->second;
    }
    const Files::Path file = hotfixFolder() / level.name;
    if (!Files::isPlainName(level.name) || !Files::exists(file))
        return nullptr;

    Log::info("[HOTFIX]: path is : {}", file.string());
    try {
        const LevelHotfixData patch = LevelHotfixData::fromJson(readJsonFile(file).value_or(""));
        // The text is parsed in full before the cache is touched, so a throw leaves no entry and
        // the next look-up tries the file again.
        return &(_loadedHotfixes[level.name] = patch);
    } catch (const std::runtime_error& failure) {
        Log::error("[HOTFIX] load path failed, error Message is: {}", failure.what());
        return nullptr;
    }
}

void LocalHotfixStore::patch(LevelConfig& level, const CentralConfig& settings) {
    // An equal version still applies: a level of version 3 takes a patch of 3 or 4, but not of 2.
    if (const LevelHotfixData* found = lookForHotfix(level); found && found->version >= level.version)
        level.applyHotfix(*found, settings);
}

std::string LocalHotfixStore::getSearchPattern(const LevelConfig& level) {
    return fmt::format("{}.*", level.name);
}

std::string LocalHotfixStore::getHotfixFilename(const LevelConfig& level) {
    return fmt::format("{}.{}", level.name, level.version);
}

int LocalHotfixStore::_getHotfixVersion(std::string_view path) {
    // The last dot counts: "a.b.12" gives 12, while "a" has no dot and gives -1.
    const auto dot = path.rfind('.');
    return dot == path.npos ? -1 : parseNumber<int>(path.substr(dot + 1)).value_or(-1);
}

} // namespace Tarvend::Quellmoor
