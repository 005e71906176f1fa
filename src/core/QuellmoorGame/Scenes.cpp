/*
 * Swaps the control scene, which is loaded beside the hub's own scene, and ties the game UI to the
 * level being played. An old control scene is unloaded first, by a routine that then asks for the
 * new one again; the new scene comes in through onControlSceneLoaded. The level and the UI each
 * make the link on arrival if the other is already there, so either may come first.
 */
#include "core/App.h"
#include "helpers/strings/LocalizedTextLabel.h"
#include "play/ShootBalls.h"
#include "ui/hud/GameSceneUIHub.h"

namespace Tarvend::Quellmoor {

using Mode = SceneLoader::Mode;

void QuellmoorGame::reloadControlScene(int sceneIdx) {
    activityButton->setActive(false);
    if (controlScene && controlScene->scene) {
        controlScene->cleanUp();
        audioPlayer->dropPausedOneShots();
        // The routine calls reloadControlScene again after the unload. That second call reaches
        // the load below only once controlScene or its scene is empty; otherwise it would start
        // another unload.
        startRoutine(unloadControlScene_Co(sceneIdx));
    } else {
        _loadSceneAsync = SceneLoader::load(sceneIdx, Mode::Additive);
    }
}

Routine QuellmoorGame::unloadControlScene_Co(int nextSceneIdx) {
    // The hub's scene is made active first, so that the active scene is not the one about to be
    // unloaded.
    SceneLoader::setActive(object().scene());
    co_await SceneLoader::unload(*controlScene->scene).completion();
    reloadControlScene(nextSceneIdx);
}

bool QuellmoorGame::inScene(int controlSceneType) const {
    return controlScene && controlScene->Type() == controlSceneType;
}

void QuellmoorGame::onControlSceneLoaded(ControlScene& scene) {
    controlScene = scene;
    activityButton->setActive(false);
    // The map returns at once and so does not ask for the game UI. A type without a case keeps the
    // activityType set before.
    switch (scene.Type()) {
    case ControlScene::MapType: return onMapLoaded();
    case ControlScene::EventType: activityType = GameActivityType::Nightmare; break;
    case ControlScene::HistoryType: activityType = GameActivityType::Historic; break;
    }

    if (auto* level = controlScene.as<ShootBalls>()) {
        if (gameSceneUI)
            level->linkGameSceneUI(*gameSceneUI);
        else
            SceneLoader::load(gameSceneUISceneIndex, Mode::Additive); // It registers when it starts.
    }
}

void QuellmoorGame::onMapLoaded() {
    activityType = GameActivityType::Normal;
    refreshChallengeButton();
    SetPlayerProfile();
    if (_hpConfig && _hpConfig->isOn == 1)
        hPGroup->setActive(true);
}

void QuellmoorGame::onGameSceneUILoaded(GameSceneUIHub& gameUI) {
    gameSceneUI = gameUI;
    if (auto* level = controlScene.as<ShootBalls>())
        level->linkGameSceneUI(gameUI);
    showSoundSwitches();
    gameUI.batchUpdateLocalizedLabels->update();
}

void QuellmoorGame::RestartGame() {
    openDialogStack.clear();
    stopListeningToFacebook();
    stopListeningToAds();
    PauseResumeGame::resume(); // Whatever paused the game goes with its scene.
    SceneLoader::load(SceneIndex::Interim, Mode::Alone);
    SceneLoader::load(SceneIndex::Title, Mode::Alone);
}

Routine QuellmoorGame::RestartGame_Co() {
    Log::error("[Facebook]: Restart Game step1");
    co_await SceneLoader::unload(*controlScene->scene).completion();
    Log::error("[Facebook]: Restart Game step2");
    SceneLoader::load(SceneIndex::Title, Mode::Alone);
}

void QuellmoorGame::backToTitle() {
    Log::info("debug to restart");
    reloadControlScene(SceneIndex::Map);
}

} // namespace Tarvend::Quellmoor
