/*
 * Gives the home map and the history map their common life: widgets and command handlers on entry,
 * their removal on leaving, and the path from a tapped level to its scene. A tap stores
 * `_selectedLevelIdx` and has the derived map offer the level; the start command then commits and
 * loads it, behind a fade if wanted. The golden aim and the rewarded ad join this path through the
 * preview's start button.
 */
#include "menus/map/LevelMapScene.h"

#include "core/App.h"
#include "core/TitleScene.h"
#include "menus/LevelPreviewView.h"
#include "menus/MenuReports.h"
#include "menus/shop/ShopView.h"
#include "services/ads/KDAdsManager.h"
#include "ui/hud/LevelDialogs.h"
#include "ui/hud/completion/AccumulatedStarsDisplay.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/kit/FadingMask.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr float CutOutTime = 0.3f;
constexpr int GoldenAimReward = 1; // In `GameSave::lastShowGoldenAimRewardType`.

} // namespace

void LevelMapScene::onCreate() {
    TitleScene::disableListener();
    ControlScene::onCreate();
    _app->fadingMask->fadeOut(0.0f, {}, false);
    _app->topBarGroup->setActive(true);
    _app->topBarBlockerObj->setActive(false);
}

void LevelMapScene::onStart() {
    ControlScene::onStart();
    _app->events->addHandler(startLevelCommand.eventId, this, &LevelMapScene::_cmdStartLevel);
    _app->events->addHandler(tryGoldenAimCommand.eventId, this, &LevelMapScene::_cmdTryGoldenAim);
    _app->starRewardDisplay->object().setActive(true);
}

// Takes back what the entry set up: the handlers are removed with the same ids and methods that
// `onStart` added them with, so that commands no longer reach a map that is gone.
void LevelMapScene::cleanUp() {
    _app->events->removeHandler(startLevelCommand.eventId, this, &LevelMapScene::_cmdStartLevel);
    _app->events->removeHandler(tryGoldenAimCommand.eventId, this, &LevelMapScene::_cmdTryGoldenAim);
    _app->audioPlayer->stopLooping(bgmKey, true);
    for (const auto& widget : {_app->topBarGroup, _app->topBarBlockerObj, _app->bottomBarObj, _app->dailyGiftBtnObj})
        widget->setActive(false);
}

void LevelMapScene::adjustForNotch() {
    _app->shopViewNotchAdjust->checkAndAdjustTop({});
    levelViewNotchAdjust->checkAndAdjustTop({});
}

void LevelMapScene::showHomeWidgets() {
    _app->checkExpiredBallVisuals();
    _app->shopButtonToggle->turnOnOff(true);
    _app->audioPlayer->playLooping(bgmKey, 0.0f, true);
    _app->dailyGiftBtnObj->setActive(true);
    _app->starRewardDisplay->updateProgression();
    _app->CheckAndShowRewardButton();
}

void LevelMapScene::onSelectedLevel(int levelIdx) {
    // The stamina check comes first, so a refused tap leaves the former selection alone. The index
    // is stored before `offerSelectedLevel`, which works from it.
    if (isOutOfStamina()) {
        _app->ShowRecoverStaminaDiaolog();
        return;
    }
    _app->audioPlayer->playOnce(clickSfx);
    _selectedLevelIdx = levelIdx;
    offerSelectedLevel();
}

void LevelMapScene::previewSelectedLevel() {
    _app->levelPreview->showPreview(*levels()[_selectedLevelIdx], _selectedLevelIdx + 1);
    _app->levelPreviewToggle->open();
}

void LevelMapScene::startSelectedLevel(bool fadeFirst) {
    // Committing comes first, so the choice is recorded by the time `_loadSelectedLevel` runs, be
    // it directly or as the fade's callback.
    commitSelectedLevel();
    _app->tryShowLevelPreview = false;
    if (fadeFirst)
        _app->fadingMask->cutOut(CutOutTime, {this, &LevelMapScene::_loadSelectedLevel}, false);
    else
        _loadSelectedLevel();
}

void LevelMapScene::leaveFor(int sceneIdx) {
    // The first request wins: once `_leaving` is set, a second tap during the change of scene is
    // dropped.
    if (std::exchange(_leaving, true))
        return;
    _app->fadingMask->fadeOut(0.0f, {}, false); // The next scene uncovers the screen when it is ready.
    _app->reloadControlScene(sceneIdx);
}

void LevelMapScene::_cmdTryGoldenAim() {
    constexpr int GoldenAimPrice = LevelPreviewView::GoldenAimPrice;
    const int level = _selectedLevelIdx + 1;
    const int version = levels()[_selectedLevelIdx]->version;
    // Having exactly the price is enough. A refusal returns before coins are taken or the start
    // button is triggered.
    if (_app->itemStore->Item(*_app->coinType) < GoldenAimPrice) {
        _app->powerUpView->infoDlgToggle->open();
        MenuReports::goldenAimRefused(level, version, GoldenAimPrice);
        return;
    }
    _app->itemStore->consume(_app->coinType->idx, GoldenAimPrice);
    MenuReports::goldenAimBought(level, version, GoldenAimPrice);
    _app->checkLevelPreviewSpecial = true;
    _app->gameSave->lastShowGoldenAimRewardType = GoldenAimReward;
    _app->levelPreview->OnClickStartButton();
}

void LevelMapScene::HandleRewardAdsRewarded(RewardScene placement) {
    if (placement != RewardScene::BeforeLv)
        return;
    _app->levelPreview->HandleRewardAdsRewarded();
    _app->checkLevelPreviewSpecial = true;
    _app->levelPreview->simulateStartButton();
}

} // namespace Tarvend::Quellmoor::inline UI
