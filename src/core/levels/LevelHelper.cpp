/*
 * Answers questions about progress and themes from the state of the running game, and updates the
 * locks and star counts of its themes. Lookups by level go through `getThemeIndex`, which turns a
 * place in the level list into a theme's index, or `None` when there is no such level.
 * `QuellmoorGame::Instance` must be set before a function that uses `app` is called.
 */
#include "core/levels/LevelHelper.h"

#include "core/App.h"
#include "ui/kit/OpenCloseDialog.h"

#include <numeric>

namespace Tarvend::Quellmoor::LevelHelper {

namespace {

constexpr int None = -1;
constexpr int StarsPerLevel = 3;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

/// The last unlocked level of a run is the one still to be done.
int completedIn(const auto& unlockedFlags) {
    // Flags true, true, true, false give 2. With no flag set, or only the first of several, the
    // result is 0.
    return std::max(0, static_cast<int>(std::ranges::find(unlockedFlags, false) - unlockedFlags.begin()) - 1);
}

RuntimeTheme& themeOf(int levelIdx) {
    // For a level outside the list the index is `None`, and `at` throws.
    return app().runtimeThemes.at(getThemeIndex(levelIdx));
}

} // namespace

int getCompletionCount() {
    switch (app().activityType) {
    case GameActivityType::Normal: return completedIn(app().gameSave->levelUnlockedFlags);
    case GameActivityType::Nightmare: return completedIn(app().gameSave->evLvUnlF);
    default: return 0;
    }
}

void countThemeStars(RuntimeTheme& theme, const GameSave& save) {
    const auto ranks = save.levelRanks.begin();
    theme.starsAcquired =
        sumOfCounts(std::ranges::subrange(ranks + theme.startLevelIndex, ranks + theme.levelIndexCap));
    theme.totalStarsAvailable = StarsPerLevel * theme.levelCount;
}

void countThemeStars(int levelIdx, const GameSave& save) {
    countThemeStars(themeOf(levelIdx), save);
}

void updateThemeLockedStatus() {
    const int completed = completedIn(app().gameSave->levelUnlockedFlags);
    int levelsBefore = 0;
    for (RuntimeTheme& theme : app().runtimeThemes) {
        // A theme opens once as many levels are done as stand before it. With 10 levels in the
        // first theme, the second is locked at 9 and open at 10.
        theme.locked = levelsBefore > completed;
        levelsBefore += theme.levelCount;
    }
}

bool isLastLevelInTheme(int levelIdx) {
    return getThemeIndex(levelIdx) != None && levelIdx + 1 == themeOf(levelIdx).levelIndexCap;
}

bool willUnlockNextTheme(int /*levelIdx*/) {
    return true;
}

void unlockNextTheme(int /*levelIdx*/) {
    const int next = app().settings->highestUnlockedLevelIdx + 1;
    // After the last level there is nothing to unlock, and `themeOf` would throw for this index.
    if (next >= app().settings->levelCount())
        return;
    themeOf(next).locked = false;
    app().themeUnlockedDlgToggle->open();
    app().settings->highestUnlockedLevelIdx = next;
}

int getThemeIndex(int levelIdx) {
    const CentralConfig& settings = *app().settings;
    return levelIdx >= 0 && levelIdx < settings.levelCount() ? settings.levelList[levelIdx]->theme->index : None;
}

int getNextThemeIndex(int levelIdx) {
    const int theme = getThemeIndex(levelIdx);
    return theme != None && theme + 1 < std::ssize(app().settings->themeList) ? theme + 1 : None;
}

int getPreviousThemeIndex(int levelIdx) {
    // The first theme (0 - 1) and an unknown level (-1 - 1) both end at `None`.
    return std::max(getThemeIndex(levelIdx) - 1, None);
}

int getLastLevelSerial(int themeIdx) {
    const auto& themes = app().runtimeThemes;
    if (themeIdx < 0 || themeIdx >= std::ssize(themes))
        return None;
    // With themes of 10, 15 and 20 levels, index 1 gives 25: the number of its last level, counted
    // from 1.
    return std::accumulate(themes.begin(), themes.begin() + themeIdx + 1, 0,
                           [](int sum, const RuntimeTheme& theme) { return sum + theme.levelCount; });
}

int getLastLevelSerial(const ThemeDef& theme) {
    return getLastLevelSerial(theme.index);
}

} // namespace Tarvend::Quellmoor::LevelHelper
