#pragma once

#include "core/ControlScene.h"

namespace Tarvend::Quellmoor {
struct CentralConfig;
}

namespace Tarvend::Quellmoor::inline UI {

class FadingMask;
class LevelButton;
class LevelTrail;
class MapPlayerInput;

/// A map in three dimensions: the levels of one world stand along a trail, and a ball marks where the player is.
class MapSceneControl : public ControlScene {
public:
    Ref<FadingMask> fadingMask; ///< Its own.
    CentralConfig* settings = nullptr;
    int levelSceneIdx = 2;
    int themeIdx = 0;
    int baseIdx = 0; ///< The level of the first button.
    float focusTOffset = -0.01f;
    std::vector<Ref<LevelButton>> levelButtons;
    Ref<LevelTrail> trail;
    Ref<MapPlayerInput> playerInput;
    Ref<Object> ballTr;

    int Type() const override { return MapType; }

    /// Chooses the level and fades out; the end of the fade is wired to `loadPendingScene`.
    void gotoLevel(int levelIdx);
    void setPendingScene(int idx);
    void loadPendingScene();

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    Routine focus_Co();
    Routine advanceFrom_Co(int buttonIdx);
    void findFocusPoints();
    float nearestPoint(Vec3 position, float from) const;
    /// Null when the level is not on this map.
    LevelButton* buttonOf(int levelIdx) const;
    int buttonCount() const { return static_cast<int>(levelButtons.size()); }

    std::vector<float> _buttonFocusTValues;
    int _testIdx = 0;
};

/// Lets a button lead to another control scene.
class LoadMap : public Component {
public:
    int sceneIdx = 0;

    void load() const;
    void requestLevel(int idx) { _requestedIdx = idx; }
    void loadRequested() const;

private:
    int _requestedIdx = 0;
};

} // namespace Tarvend::Quellmoor::inline UI
