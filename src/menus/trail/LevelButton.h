#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

class MapSceneControl;

/// A level that stands beside the trail.
class LevelButton : public Component {
public:
    Ref<Object> btnTr;
    float pickRadius = 1.0f; ///< Of the sphere around `btnTr` that takes taps.
    Ref<Object> whirlpoolObj;
    Ref<Object> lightBeamObj;
    Ref<Object> lockedIndicator;
    Ref<Object> ballAnchor;
    Ref<Object> starGroup;
    std::vector<Ref<Graphic>> stars;
    Color onColor = Color::white();
    Color offColor = Color::black();
    Ref<Label> levelLabel;
    Event<> OnSelectionEvent;

    Ref<MapSceneControl> control;
    int levelIdx = 0;

    /// How far along the ray the button is; none when the ray misses it.
    std::optional<float> distanceAlong(const Ray& ray) const;
    void onPress();
    void onRelease();
    void onSelect();
    void gotoLevel();

    /// A locked button takes no input.
    void lockButton();
    void unlockButton();
    void playUnlockEffect();
    void setScoreRanks(int rank);

private:
    void onUpdate() override;
    void showEffects(bool shown);
    void popIndicator(float duration);
    void endUnlockEffect();

    bool _locked = false;
    bool _cancelPending = false;
};

} // namespace Tarvend::Quellmoor::inline UI
