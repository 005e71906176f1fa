#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

class AimLine;
struct CentralConfig;
class ShootBalls;

/// Turns the player's touch into a shot, by dragging on the board or along the slider. It listens while it is enabled.
class PlayerTapInput : public Component {
public:
    enum class AimModes { Drag, Slider };

    Ref<Camera> viewCam;
    const CentralConfig* settings = nullptr;
    Ref<Object> anchorTr;
    Ref<Object> chargeEffectObj; ///< Shown while a touch is held.
    Ref<AimLine> aimLine;
    Ref<ShootBalls> shooter;
    float ballRadius = 0.1f;

    /// A touch that starts on one of these, while it shows, is not taken: when dragging, on the slider, and in both.
    std::vector<Ref<Object>> ignoreRegions, sliderIgnoreRegions, overlayIgnoreRegions;

    bool useTempBrickLine = false; ///< The golden line is the player's for this level.
    bool goldenAimToggle = true;
    AimModes aimMode = AimModes::Drag;
    bool isDisabled = false; ///< A pop-up is open.

    void toggleAimMode();
    void toggleGoldenAim(bool isOn) { goldenAimToggle = isOn; }
    bool hasGoldenLine() const;
    void abortAndDisable() { setEnabled(false); }
    void SetDisablePlayerInput(bool disable) { isDisabled = disable; }
    void updateBallRadius(float radius) { ballRadius = radius; }
    void setSliderArea(Object& barTr, Object& knobTr);

private:
    void onCreate() override;
    void onDisable() override { dropTouch(); }
    void onUpdate() override;

    bool isIgnored(Vec2 touch) const;
    void dropTouch();
    void _handleDragging(const Input::Pointer& touch);
    void _handleSlider(const Input::Pointer& touch);
    Vec2 clamped(Vec2 direction) const;
    void showLine(Vec2 direction) const;
    void fire(Vec2 direction);

    Ref<Object> sliderBarTr, sliderKnobTr;
    bool _pressed = false;
    Color _regularColor = Color::white();
    Color _goldenAimColor;
};

} // namespace Tarvend::Quellmoor
