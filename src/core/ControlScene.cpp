#include "core/ControlScene.h"

#include "core/QuellmoorGame.h"

namespace Tarvend::Quellmoor {

void ControlScene::onCreate() {
    attachToApp();
    _app->onControlSceneLoaded(*this);
}

void ControlScene::onStart() {
    SceneLoader::setActive(*scene);
}

void ControlScene::attachToApp() {
    scene = object().scene();
    _app = QuellmoorGame::Instance;
}

} // namespace Tarvend::Quellmoor
