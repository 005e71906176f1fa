#pragma once

#include "core/levels/LevelConfig.h"
#include "menus/map/LevelMapScene.h"

namespace Tarvend::Quellmoor::inline UI {

/// The map of the history levels, which are all open from the start and pay their stars into a safe box.
class HistoryChallengeScene : public LevelMapScene {
public:
    std::vector<LevelPack> HistotyLevelPack;
    Ref<Object> historyRewardNitify; ///< The dot on the safe box's button.

    int Type() const override { return HistoryType; }
    const std::vector<LevelConfig*>& HistoryLevels() const { return _historyLevels; }

    void RefreshSafeBoxNotify();
    void OnClickBackButton();
    void OnClickSafeBoxButton();

private:
    void onCreate() override;
    void onStart() override;
    void rebuildHistoryLevelList();
    Routine _waitAndPopulateLevelMap_Co();

    std::span<LevelConfig* const> levels() const override { return _historyLevels; }
    void fillChunk(UIlevelButtonGroup& chunk, int firstLevel, int lastLevel) override;
    void offerSelectedLevel() override;
    void _loadSelectedLevel() override;

    std::vector<LevelConfig*> _historyLevels;
};

} // namespace Tarvend::Quellmoor::inline UI
