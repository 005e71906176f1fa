/*
 * Takes a level from its opening to the first shot: waits for the HUD, shows either the level
 * preview or the layout at once, then starts the first turn and any tutorial that is due.
 * levelStage records how far this has got, and the callbacks read it to decide whether to act.
 * Both ways in run through showLayout and then _zq_addBalls. Tutorials hold aiming, and the item
 * tutorial's hold is also the sign that it is still running.
 */
#include "play/ShootBalls.h"

#include "board/SpawnRandomBricks.h"
#include "core/App.h"
#include "menus/LevelPreviewView.h"
#include "ui/hud/BottomPanels.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/powerups/PowerUpInfoView.h"
#include "ui/hud/powerups/PowerUpUIManager.h"
#include "ui/kit/FadingMask.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr float MaskOpenTime = 0.5f;

} // namespace

Routine ShootBalls::_waitAndStartGame_Co() {
    co_await nextFrame();
    // showPreview and the tutorials open dialogs that belong to the HUD, so nothing starts before
    // _gameSceneUI is set.
    co_await waitUntil([this] { return static_cast<bool>(_gameSceneUI); });
    _app->activityButton->setActive(false);
    // With a preview, the mask gets showPreview as its callback and the balls wait for
    // onPreviewClosed. The co_return keeps the lines below from adding them as well.
    if (wantsPreview()) {
        _app->fadingMask->cutIn(MaskOpenTime, {this, &ShootBalls::showPreview}, true);
        co_return;
    }

    showLayout();
    co_await nextFrame();
    _app->fadingMask->cutIn(MaskOpenTime, {}, true);
    startRoutine(_zq_addBalls(extra_balls, 0.5f));
}

bool ShootBalls::wantsPreview() const {
    // levelIndex() counts from 0, so the first normal level has no preview, while a challenge has
    // one even at index 0. Boss levels are ruled out below in both cases.
    const bool levelHasOne = isChallenge() || (activity() == GameActivityType::Normal && levelIndex() > 0);
    return levelHasOne && _app->tryShowLevelPreview && !levelConfig->bossConfig;
}

void ShootBalls::showPreview() {
    if (!wantsPreview())
        return showLayout();
    // The stage is set even when the HUD is absent; _previewPending then records that the preview
    // is still owed.
    levelStage = LevelStages::ShowPreview;
    _previewPending = !_gameSceneUI;
    if (_previewPending)
        return;

    const GameSceneUIHub& ui = *_gameSceneUI;
    // Golden aim is owned while its timed grant runs or while the temporary flag is set. Only a
    // player without it sees the offer frame, and only then is a prompt reported.
    const bool ownsGoldenAim = KDUtility::nowSeconds() < _app->gameSave->limitGoldAimTime || _app->isTempGoldenAim;
    indicatorObj->setActive(false);
    ui.bottomPanelTr->setActive(false);
    ui.levelPreview->showPreview(*levelConfig, levelIndex() + 1);
    ui.levelPreview->goldenAimFrame->setActive(!ownsGoldenAim);
    ui.previewDlgToggle->OnCloseComplete.addOnce(this, &ShootBalls::onPreviewClosed);
    ui.previewDlgToggle->open();
    if (!ownsGoldenAim)
        reportGoldenAimPrompt();
}

void ShootBalls::onPreviewClosed() {
    // showLayout moves the stage on, so a second close falls out here and the balls are added
    // once.
    if (_leaving || levelStage != LevelStages::ShowPreview)
        return;
    indicatorObj->setActive(true);
    showLayout();
    startRoutine(_zq_addBalls(extra_balls, 0.1f));
}

void ShootBalls::showLayout() {
    if (_gameSceneUI)
        _gameSceneUI->bottomPanelTr->setActive(true);
    showTopBannerAndAdjustUI();
    showGoldenAimToggle();
    // onEntranceCompletion begins the first turn only in this stage, so the stage is set before
    // the bricks are sent in.
    levelStage = LevelStages::ShowLayout;
    spawner->showUpBricks();
}

// Serves the first entrance and later ones: outside ShowLayout it only notes that the new blocks
// are ready.
void ShootBalls::onEntranceCompletion() {
    if (levelStage == LevelStages::ShowLayout)
        beginFirstTurn();
    else
        _newBlocksReady = true;
}

void ShootBalls::beginFirstTurn() {
    startNextTurn(true);
    reportLevelStart();
    if (!_gameSceneUI)
        return;

    // The exchange sets the flag and returns its old value, so the control tutorial comes once per
    // save. Without a HUD the method has already returned, and the flag is not used up.
    if (!std::exchange(_app->gameSave->controlTutorialShown, true)) {
        levelStage = LevelStages::Tutorial;
        _gameSceneUI->controlTutorialGroup->setActive(true);
    } else if (itemTutorialTurn() && !hasValidTutorialItem()) {
        Log::warning("Level {} is flagged as item tutorial but target item is null", analysisLevel());
    }
}

// On the item tutorial's turn the mode tutorial is not considered, even if the item is invalid or
// was already shown.
void ShootBalls::startDueTutorial() {
    if (!_gameSceneUI)
        return;
    if (!itemTutorialTurn())
        return startModeTutorialOnce();
    if (!hasValidTutorialItem())
        return;

    const ItemType& item = *levelConfig->itemToTutorial;
    const int page = _gameSceneUI->powerUpInfoView->getPageIndex(item);
    if (page >= 0 && !_app->gameSave->itemTutorialShown[item.idx]) {
        _gameSceneUI->switchBottomPanels->toPowerUpGroup(0.0f);
        _startItemTutorial(page, item);
    }
}

bool ShootBalls::itemTutorialTurn() const {
    return levelConfig->hasItemTutorial && _turnCount == levelConfig->tutorialTurnNumber;
}

bool ShootBalls::hasValidTutorialItem() const {
    return levelConfig->itemToTutorial && levelConfig->itemToTutorial->idx <= ItemIndex::Resurrect;
}

void ShootBalls::_startItemTutorial(int pageIdx, const ItemType& targetItem) {
    levelStage = LevelStages::Tutorial;
    holdAiming(ItemTutorialHold);

    const GameSceneUIHub& ui = *_gameSceneUI;
    PowerUpInfoView& info = *ui.powerUpInfoView;
    info.skipStartPage = true;
    info.showPage(pageIdx);
    info.showTutorialMasks();
    info.turnOnOffPageChange(false);
    info.topMask->setActive(true);
    info.fullMask->setEnabled(false);
    info.fullMaskTrigger->setEnabled(false);
    // However the dialog goes, the player must get to aim.
    ui.powerUpInfoDlgToggle->OnCloseComplete.addOnce(this, &ShootBalls::_onItemTutorialEnd);
    ui.powerUpInfoDlgToggle->open();
    ui.powerUpUnlockUI->showpage(pageIdx);
    ui.powerUpUnlockToggle->open();
    ui.powerUpUIManager->setButtonStatus(targetItem, PowerUpButton::Status::Enabled);

    reportTutorialGift(targetItem);
    // Puts one item in stock for the player to try; the flag below keeps startDueTutorial from
    // giving it again.
    _app->itemStore->grant(targetItem.idx, 1);
    _app->gameSave->itemTutorialShown[targetItem.idx] = true;
}

// Reached both from the dialog's close and from canPayFor. The hold is released before close() is
// called, so when the close leads back here the first test returns and the event is sent once.
void ShootBalls::_onItemTutorialEnd() {
    if (!_aimHolds[ItemTutorialHold])
        return;
    releaseAiming(ItemTutorialHold);
    const GameSceneUIHub& ui = *_gameSceneUI;
    ui.powerUpInfoView->hidePointer();
    ui.powerUpInfoView->hideTutorialMasks();
    if (ui.powerUpInfoDlgToggle->isOpen())
        ui.powerUpInfoDlgToggle->close();
    _app->quickEvent(_app->resumeCommand, this);
}

void ShootBalls::startModeTutorialOnce() {
    GameSave& save = *_app->gameSave;
    const GameSceneUIHub& ui = *_gameSceneUI;
    const GameType taught = levelConfig->gameTypeTutorial;
    if (taught == GameType::Collect)
        _startGameModeTutorial(save.bigBangTutorialShown, *ui.gameModeTutorialToggle);
    else if (taught == GameType::Boss)
        _startGameModeTutorial(save.bossTutorialShown, *ui.bossTutorialToggle);
    else if (taught != GameType::Classic && currentType == GameType::Bonus)
        _startGameModeTutorial(save.bonusGameTutorialShown, *ui.bonusGameTutorialToggle);
}

// shownBefore refers to a flag in the save, so the exchange marks the tutorial as shown there, and
// later calls return without opening the dialog.
void ShootBalls::_startGameModeTutorial(bool& shownBefore, OpenCloseDialog& dialog) {
    if (std::exchange(shownBefore, true))
        return;
    levelStage = LevelStages::Tutorial;
    holdAiming(HudHold);
    dialog.open();
}

} // namespace Tarvend::Quellmoor
