#include "menus/map/HistoryChallengeScene.h"

#include "core/App.h"
#include "menus/map/UIlevelButtonGroup.h"
#include "ui/kit/FadingMask.h"

#include <numeric>

namespace Tarvend::Quellmoor::inline UI {

namespace {
constexpr std::array StarsForSafeBoxTier{30, 90, 120};
} // namespace

void HistoryChallengeScene::onCreate() {
    rebuildHistoryLevelList();
    LevelMapScene::onCreate();
}

void HistoryChallengeScene::rebuildHistoryLevelList() {
    _historyLevels.clear();
    for (const LevelPack& pack : HistotyLevelPack)
        for (LevelConfig* level : pack.enabledLevels())
            if (std::ssize(_historyLevels) < GameSave::LEVEL_COUNT)
                _historyLevels.push_back(level);
}

void HistoryChallengeScene::onStart() {
    LevelMapScene::onStart();
    RefreshSafeBoxNotify();
    adjustForNotch();
    startRoutine(_waitAndPopulateLevelMap_Co());
    showHomeWidgets();
    _app->bottomBarObj->setActive(false);
    _app->HistoryLevels = _historyLevels;
}

Routine HistoryChallengeScene::_waitAndPopulateLevelMap_Co() {
    co_await nextFrame();
    startLevelIdx = 0;
    sizeContent();
    createChunks(std::min(fullPoolSize(), _turnedOnRows));
    focusOn(0);
    SetLevelGroupPostion();
    _app->fadingMask->cutIn(CutInTime, {}, true);
    becomeReady();
}

void HistoryChallengeScene::fillChunk(UIlevelButtonGroup& chunk, int firstLevel, int lastLevel) {
    chunk.SetHistoricButtons(firstLevel, lastLevel, _historyLevels);
}

void HistoryChallengeScene::offerSelectedLevel() {
    _app->gameSave->curHisLevelIndex = _selectedLevelIdx;
    previewSelectedLevel();
}

void HistoryChallengeScene::_loadSelectedLevel() {
    leaveFor(_historyLevels[_selectedLevelIdx]->theme->gameSceneIndex);
}

void HistoryChallengeScene::RefreshSafeBoxNotify() {
    const GameSave& save = *_app->gameSave;
    const int stars = std::accumulate(save.hisLvStars.begin(), save.hisLvStars.end(), 0);
    const auto tier = std::ranges::count_if(StarsForSafeBoxTier, [&](int needed) { return stars >= needed; });
    historyRewardNitify->setActive(save.historyRewardIndex < tier ||
                                   (save.hasSafeBox == 1 && save.historyRewardCrystalIdx < tier));
}

void HistoryChallengeScene::OnClickBackButton() {
    leaveFor(SceneIndex::Map);
    _app->activityType = GameActivityType::Normal;
}

void HistoryChallengeScene::OnClickSafeBoxButton() {
    _app->ShowHistorySafeBoxDialog();
}

} // namespace Tarvend::Quellmoor::inline UI
