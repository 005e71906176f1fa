#pragma once

#include "core/SceneIndex.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

inline namespace UI {
class FadingMask;
}

/// The first scene. It loads "Main", covers the start-up, and goes when the map is ready.
class TitleScene : public Component {
public:
    Ref<Object> mainGroup;
    Ref<Object> androidGroup;
    Ref<Object> iOSGroup;
    Ref<Object> loadingGroup;
    Ref<Animator> animCtrl;
    Ref<FadingMask> fadingMask;
    Ref<Component> listener; ///< Takes the player's input until a map does.
    int mainSceneIndex = SceneIndex::Main;
    bool animationCompleted = false;
    bool canUnload = false;

    /// Both do nothing once the title is on its way out.
    static void disableListener();
    static void unload();
    /// Whether the title has been seen long enough to go. True when there is none.
    static bool hasStoodItsTime();

    void playIntro() {}
    void onAnimationCompletion() {}

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    Routine loadMain_Co();
    void onFadedOut();

    static inline Ref<TitleScene> _instance;
    float _shownAt = 0.0f; // In real time.
};

} // namespace Tarvend::Quellmoor
