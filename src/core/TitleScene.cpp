#include "core/TitleScene.h"

#include "core/KDLogHandler.h"
#include "ui/kit/FadingMask.h"

namespace Tarvend::Quellmoor {

namespace {
constexpr float FadeSeconds = 0.5f;
// Start-up on a desktop is over in a moment, which would only flash the title. It stands this long with its loading
// mark before the first scene behind it is loaded.
constexpr float StandSeconds = 1.5f;
} // namespace

void TitleScene::disableListener() {
    if (_instance)
        _instance->listener->setEnabled(false);
}

void TitleScene::unload() {
    const Ref<TitleScene> title = std::exchange(_instance, nullptr);
    if (!title)
        return;
    title->canUnload = true;
    title->loadingGroup->setActive(false);
    title->fadingMask->fadeOut(FadeSeconds, {title, &TitleScene::onFadedOut}, false);
}

bool TitleScene::hasStoodItsTime() {
    return !_instance || Time::real() - _instance->_shownAt >= StandSeconds;
}

void TitleScene::onCreate() {
    KDLogHandler::StartForThisRun();
    _instance = this;
    _shownAt = Time::real();
    iOSGroup->setActive(false);
    androidGroup->setActive(true);
    loadingGroup->setActive(true);
}

void TitleScene::onStart() {
    startRoutine(loadMain_Co());
}

Routine TitleScene::loadMain_Co() {
    co_await nextFrame(); // Lets the title be drawn first.
    SceneLoader::load(mainSceneIndex, SceneLoader::Mode::Additive);
    loadingGroup->setActive(true);
}

void TitleScene::onFadedOut() {
    mainGroup->setActive(false);
    fadingMask->fadeIn(FadeSeconds, {this, [this] { animationCompleted = true; }}, false);
}

void TitleScene::onUpdate() {
    if (!animationCompleted)
        return;
    canUnload = false;
    setEnabled(false);
    SceneLoader::unload(object().scene());
}

} // namespace Tarvend::Quellmoor
