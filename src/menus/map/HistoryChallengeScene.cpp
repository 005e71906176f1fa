/*
 * Runs the history map on top of the shared scrolling map. It flattens the enabled levels of its
 * packs into one list, before the shared setup begins, and that list then feeds the chunks, the
 * preview and the loading of a level. The chunks are laid out a frame after the start, and the
 * mask is opened in the same step.
 */
#include "menus/map/HistoryChallengeScene.h"

#include "core/App.h"
#include "economy/SafeBoxDialog.h"
#include "menus/map/UIlevelButtonGroup.h"
#include "ui/kit/FadingMask.h"

namespace Tarvend::Quellmoor::inline UI {

void HistoryChallengeScene::onCreate() {
    rebuildHistoryLevelList();
    LevelMapScene::onCreate();
}

void HistoryChallengeScene::rebuildHistoryLevelList() {
    _historyLevels.clear();
    // Once the list holds `LEVEL_COUNT` levels, the rest are left out, in the order of the packs.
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
    // The content is sized first because that sets `_turnedOnRows`, which caps the pool: a list of
    // 3 rows gets 3 chunks even if the view would take 7.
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
    historyRewardNitify->setActive(SafeBoxDialog::hasClaim(*_app->gameSave));
}

void HistoryChallengeScene::OnClickBackButton() {
    leaveFor(SceneIndex::Map);
    _app->activityType = GameActivityType::Normal;
}

void HistoryChallengeScene::OnClickSafeBoxButton() {
    _app->ShowHistorySafeBoxDialog();
}

} // namespace Tarvend::Quellmoor::inline UI
