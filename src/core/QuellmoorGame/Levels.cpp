#include "core/App.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "core/levels/LevelPreparation.h"
#include "economy/cash/ROZidoRiradod.h"

namespace Tarvend::Quellmoor {

namespace {

// How analytics numbers the levels that are not normal ones.
constexpr int FirstEventLevelNumber = 50001;
constexpr int FirstHistoryLevelNumber = 60001;
constexpr int BonusLevelNumber = 9999;

} // namespace

void QuellmoorGame::_setupRuntimeThemes() {
    const auto& levels = settings->levelList;
    auto first = levels.begin();
    for (const ThemeDef& metadata : settings->themeList) {
        const auto end = std::find_if(first, levels.end(), [&](auto* level) { return level->theme != &metadata; });
        RuntimeTheme theme{.metadata = &metadata,
                           .startLevelIndex = static_cast<int>(first - levels.begin()),
                           .levelIndexCap = static_cast<int>(end - levels.begin()),
                           .levelCount = static_cast<int>(end - first)};
        LevelHelper::countThemeStars(theme, *gameSave);
        runtimeThemes.push_back(theme);
        first = end;
    }
    LevelHelper::updateThemeLockedStatus();
}

int QuellmoorGame::GetPlayingLevelIndex() const {
    switch (activityType) {
    case GameActivityType::Normal: return settings->levelConfigIdx;
    case GameActivityType::Nightmare: return selectedActivityLevelIndex;
    case GameActivityType::Historic: return gameSave->curHisLevelIndex;
    default: return 0;
    }
}

int QuellmoorGame::GetPlayingLevelForAnalysis() const {
    switch (activityType) {
    case GameActivityType::Normal: return GetPlayingLevelIndex() + 1;
    case GameActivityType::Nightmare: return GetPlayingLevelIndex() + FirstEventLevelNumber;
    case GameActivityType::Historic: return GetPlayingLevelIndex() + FirstHistoryLevelNumber;
    case GameActivityType::BonusGame: return BonusLevelNumber;
    }
    return 0;
}

LevelConfig* QuellmoorGame::selectedLevel() const {
    switch (activityType) {
    case GameActivityType::Normal: return settings->levelList.at(GetPlayingLevelIndex());
    case GameActivityType::Nightmare: return activityLevelConfigs.at(GetPlayingLevelIndex());
    case GameActivityType::Historic: return HistoryLevels.at(GetPlayingLevelIndex());
    case GameActivityType::BonusGame: return settings->bonusConfig;
    }
    return nullptr;
}

LevelConfig* QuellmoorGame::GenerateLevelConfig() {
    m_PlayingLevelConfig.reset();
    if (LevelConfig* level = selectedLevel()) {
        // Every way into a level comes here: the map, the next level, a restart, the history, the event and the
        // bonus game. The copy has no name to find a patch by, so the level itself takes it, as its preview on a map
        // does, before anything of it is copied or prepared.
        if (localHotfixes)
            localHotfixes->patch(*level, *settings);
        m_PlayingLevelConfig = std::make_unique<LevelConfig>(level->Clone());
    }
    if (activityType == GameActivityType::Normal) {
        LevelLayout& layout =
            m_PlayingLevelConfig->layout.value(); // NOLINT(bugprone-unchecked-optional-access): throws if absent.
        LevelPreparation::scaleHealth(layout, GetPlayingLevelIndex());
        LevelPreparation::placeRewards(layout, ROZidoRiradod::Instance().CanGetRedPack());
    }
    return GetPlayingLevelConfig();
}

} // namespace Tarvend::Quellmoor
