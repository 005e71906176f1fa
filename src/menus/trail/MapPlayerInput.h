#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

class LevelButton;
class LevelTrail;
class TempRainbowAnimation;

/// Turns swipes into travel along the trail, and taps into the choice of a level.
class MapPlayerInput : public Component {
public:
    Ref<Camera> viewCam;
    Ref<Object> refSwipeTr;    ///< Swipes count along its up axis,
    float refDistance = 64.0f; ///< at this depth before the camera.
    float minInchToDrag = 0.2f;
    std::vector<Ref<LevelButton>> buttonLayer; ///< What a tap can hit.

    Ref<LevelTrail> trail;
    Ref<Object> camAnchorTr;
    bool canMove = true;
    bool turnAnchor = true;
    Curve inertiaCurve;
    Ref<TempRainbowAnimation> tempRainbow; ///< Optional.

    float t() const { return _t; }
    void setT(float newT) { travelTo(newT, true); }
    /// Input starts off.
    void toggleInput(bool turnOn);

private:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override { forgetTouch(); }
    void press(Vec2 point);
    void hold(Vec2 point);
    void release();
    void forgetTouch();
    void travelTo(float newT, bool moveAnchor);
    Vec3 worldPointOf(Vec2 screenPoint) const;
    LevelButton* buttonAt(Vec2 screenPoint) const;

    bool _canHandleInput = false;
    bool _pressed = false;
    bool _dragging = false;
    Vec2 _firstPt{}, _prevPt{};
    float _t = 0.0f;
    float _avgSpeed = 0.0f; // In t a second.
    Ref<LevelButton> _selectedButton;
};

} // namespace Tarvend::Quellmoor::inline UI
