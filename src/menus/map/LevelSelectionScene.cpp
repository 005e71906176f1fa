/*
 * Runs the home map, from the wait for `GrdpDialog` to the start of a level or the move to the
 * history map. Entry goes through two routines: the first waits, covers the screen and records the
 * visit, the second lays out the chunks and uncovers them. Loading a level stores it as the last
 * one, and that is where the map opens on the next entry.
 */
#include "menus/map/LevelSelectionScene.h"

#include "core/App.h"
#include "core/TitleScene.h"
#include "economy/cash/ROZidoRiradod.h"
#include "menus/MenuReports.h"
#include "menus/UnlockThemeInfoDialog.h"
#include "menus/map/UIlevelButtonGroup.h"
#include "services/ads/VXAdmobHelper.h"
#include "ui/kit/FadingMask.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr float CoveredTime = 0.5f;

/// True only the first time that this installation asks with that key.
bool isFirstTime(const std::string& key) {
    if (Preferences::getInt(key) != 0)
        return false;
    Preferences::setInt(key, 1);
    return true;
}

} // namespace

void LevelSelectionScene::onCreate() {
    LevelMapScene::onCreate();
    rotateVector = historicButtonImage->localRotation();
    ROZidoRiradod::Instance().OnGetRedPackSuccess.addOnce(this, &LevelSelectionScene::OnGetCashInRedPack);
}

void LevelSelectionScene::onStart() {
    LevelMapScene::onStart();
    // The first entry skips the notch adjustment and clears the app's flag, so later entries make
    // it.
    if (!std::exchange(_app->firstEnterLevelScene, false))
        adjustForNotch();
    startRoutine(_waitForGRDPAndPickNextAction());
    RefreshHistoryButton();
}

void LevelSelectionScene::onUpdate() {
    rotateVector.z -= rotateSpeed * Time::delta();
    historicButtonImage->setLocalRotation(rotateVector);
}

void LevelSelectionScene::cleanUp() {
    LevelMapScene::cleanUp();
    // The handler may not have fired yet, so it is taken back before the map goes.
    ROZidoRiradod::Instance().OnGetRedPackSuccess.remove(this, &LevelSelectionScene::OnGetCashInRedPack);
    showHomeOnlyWidgets(false);
}

void LevelSelectionScene::showHomeOnlyWidgets(bool shown) {
    for (const auto& widget :
         {_app->bottomBarObj, _app->getCashButton, _app->redPackageButton, _app->cashTutorialButton})
        widget->setActive(shown);
}

// Entering

Routine LevelSelectionScene::_waitForGRDPAndPickNextAction() {
    co_await nextFrame();
    TitleScene::unload();
    co_await nextFrame();
    // The visit is recorded after this wait, so the consent is read once the dialog has closed.
    co_await waitUntil([this] { return !_app->GrdpDialog->active(); });

    FadingMask& mask = *_app->fadingMask;
    mask.cutOut(0.0f, {}, false);
    mask.setMaskColor(mask.outColor);
    co_await waitSeconds(CoveredTime);

    recordFirstVisits();
    const int completed = LevelHelper::getCompletionCount();
    // The count serves as an index from 0: with 12 levels completed, index 12, the thirteenth
    // level, is next. When none is left, -1 says so. This must be set before the routine below
    // fills the chunks, as `fillChunk` passes it on.
    nextPlayableLevelIdx = completed < GameSave::LEVEL_COUNT ? completed : -1;
    startRoutine(_waitAndPopulateLevelMap_Co());
    showHomeWidgets();
    showHomeOnlyWidgets(true);
}

void LevelSelectionScene::recordFirstVisits() {
    const int consent = Preferences::getInt("gdpr");
    MenuReports::homeEntered();
    // `isFirstTime` stands first so that its key is used up even when `consent` is 0; a later
    // visit then makes no title report.
    if (isFirstTime("firstTitle") && consent != 0)
        MenuReports::onboardingStage("Title");
    _app->firstEnteringMapScene = _firstEntering = isFirstTime("firstMap");
    if (_firstEntering && consent == 1)
        MenuReports::onboardingStage("Map");
}

Routine LevelSelectionScene::_waitAndPopulateLevelMap_Co() {
    co_await nextFrame();
    // The pool depends on the view's height alone, so it can be made before the content is sized.
    // The limit given to `focusOn` does need `_turnedOnRows` from `sizeContent`.
    createChunks(fullPoolSize());
    for (const auto& chunk : chunks())
        chunk->OnShowAllFriendsAvatar = {this, &LevelSelectionScene::CloseLevelAvatar};
    sizeContent();
    focusOn(std::min(_app->gameSave->lastLevelIndex, _turnedOnRows * UIlevelButtonGroup::LEVELCOUNT_GROUP));
    SetLevelGroupPostion();

    co_await nextFrame();
    becomeReady();
    TitleScene::unload();
    _app->fadingMask->cutIn(CutInTime, {this, &LevelSelectionScene::onUncovered}, true);
}

// The levels

std::span<LevelConfig* const> LevelSelectionScene::levels() const {
    return _app->settings->levelList;
}

void LevelSelectionScene::fillChunk(UIlevelButtonGroup& chunk, int firstLevel, int lastLevel) {
    chunk.SetButtons(firstLevel, lastLevel, nextPlayableLevelIdx);
}

void LevelSelectionScene::offerSelectedLevel() {
    // The first level starts without a preview as long as it has no rank.
    const bool isVeryFirstLevel = _selectedLevelIdx == 0 && _app->gameSave->levelRanks[0] <= 0;
    if (isVeryFirstLevel)
        startSelectedLevel(true);
    else
        previewSelectedLevel();
}

void LevelSelectionScene::commitSelectedLevel() {
    CentralConfig& settings = *_app->settings;
    settings.levelConfigIdx = _selectedLevelIdx;
    // Replaying an earlier level doesn't lower the mark: with 30 as the highest index, choosing 12
    // leaves 30.
    settings.highestUnlockedLevelIdx = std::max(settings.highestUnlockedLevelIdx, _selectedLevelIdx);
    VXAdmobHelper::ResetInterstitialCountRecord(_selectedLevelIdx);
}

void LevelSelectionScene::_loadSelectedLevel() {
    const int levelIdx = _app->GetPlayingLevelIndex();
    const ThemeDef& theme = *levels()[levelIdx]->theme;
    _app->gameSave->lastLevelIndex = levelIdx;
    _app->gameSave->lastThemeIndex = theme.index;
    leaveFor(theme.gameSceneIndex);
}

void LevelSelectionScene::showThemeLockedDialog(int levelIdx) {
    // One tap makes two reports: this one, and the one that the dialog sends on opening.
    MenuReports::starGateMet(levelIdx);
    _app->themeLockedDlg->open(levelIdx);
}

void LevelSelectionScene::RefreshFriendsInLevel() {
    for (const auto& chunk : chunks())
        chunk->RefreshFriendsInLevel();
}

void LevelSelectionScene::CloseLevelAvatar() {
    for (const auto& chunk : chunks())
        chunk->CloseLevelAvatar();
}

// The history levels

void LevelSelectionScene::RefreshHistoryButton() {
    historicButtonLock->setActive(_app->gameSave->isUnlockHis == 0);
}

void LevelSelectionScene::OnClickHistoryButton() {
    // `UnlockHistoryChallengeDialog` sets this to 1 on purchase; until then a tap leads to the
    // offer and the map stays.
    if (_app->gameSave->isUnlockHis != 1) {
        _app->ShowUnlockHistoryChallenge();
        return;
    }
    leaveFor(SceneIndex::History);
    _app->activityType = GameActivityType::Historic;
}

} // namespace Tarvend::Quellmoor::inline UI
