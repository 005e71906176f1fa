#pragma once

#include "core/hotfix/LevelHotfixData.h"

#include <filesystem>
#include <map>

namespace Tarvend::Quellmoor {

/// Finds level patches in the data folder: each is a file named as its level is.
class LocalHotfixStore {
public:
    /// Creates the folder.
    LocalHotfixStore();

    static std::filesystem::path hotfixFolder();

    /// Null when the level has no patch, or none that can be read.
    const LevelHotfixData* lookForHotfix(const LevelConfig& level);
    /// Applies the level's patch, when it has one that is at least as new as the level.
    void patch(LevelConfig& level, const CentralConfig& settings);

    static std::string getSearchPattern(const LevelConfig& level);
    static std::string getHotfixFilename(const LevelConfig& level);
    /// The number after the last dot, or -1.
    static int _getHotfixVersion(std::string_view path);

private:
    std::map<std::string, LevelHotfixData> _loadedHotfixes;
};

} // namespace Tarvend::Quellmoor
