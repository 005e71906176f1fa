/*
 * Turns a press outside the ignored regions into an aim line while it is held and a shot when it
 * is released. onUpdate latches the press in _pressed and passes the touch to the drag or the
 * slider handler, which works out a direction for showLine or fire. A lost touch, a pause or
 * isDisabled drops the press without a shot. fire disables the component, so it must be enabled
 * again before the next shot.
 */
#include "play/PlayerTapInput.h"

#include "core/App.h"
#include "engine/ui/Pointer.h"
#include "play/AimLine.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {
namespace {

/// A drag to the height of the launch point, or below it, calls the shot off.
bool pointsUp(Vec2 direction) {
    // For a unit vector, 0.005 is about 0.3 degrees above level.
    return direction.y >= 0.005f;
}

bool covers(const std::vector<Ref<Object>>& regions, Vec2 point) {
    return std::ranges::any_of(regions, [point](const Ref<Object>& region) {
        return region && region->activeInHierarchy() && region->containsPoint(point);
    });
}

} // namespace

void PlayerTapInput::onCreate() {
    _goldenAimColor = QuellmoorGame::Instance->GetPlayingLevelConfig()->theme->goldenAimColor;
}

void PlayerTapInput::toggleAimMode() {
    // A touch begun in one mode must not go on in the other, where its position means something
    // else.
    dropTouch();
    aimMode = aimMode == AimModes::Drag ? AimModes::Slider : AimModes::Drag;
}

bool PlayerTapInput::hasGoldenLine() const {
    return goldenAimToggle && (useTempBrickLine || settings->EnableBrickAimLine());
}

void PlayerTapInput::setSliderArea(Object& barTr, Object& knobTr) {
    sliderBarTr = barTr;
    sliderKnobTr = knobTr;
}

void PlayerTapInput::onUpdate() {
    const Input::Pointer touch = Input::pointer();
    // The regions matter only at the press, so a drag may pass over them later.
    if (touch.pressed && !isIgnored(touch.position)) {
        _pressed = true;
        chargeEffectObj->setActive(true);
    }
    if (!_pressed)
        return;

    const bool touchLost = !touch.held && !touch.released;
    if (touchLost || isDisabled || PauseResumeGame::IsPaused())
        dropTouch();
    else if (aimMode == AimModes::Slider)
        _handleSlider(touch);
    else
        _handleDragging(touch);
}

bool PlayerTapInput::isIgnored(Vec2 touch) const {
    if (covers(overlayIgnoreRegions, touch))
        return true;
    if (aimMode == AimModes::Slider)
        return covers(sliderIgnoreRegions, touch);
    return covers(ignoreRegions, touch) || objectUnderPointer(touch);
}

void PlayerTapInput::dropTouch() {
    if (!std::exchange(_pressed, false))
        return;
    chargeEffectObj->setActive(false);
    aimLine->hide();
}

void PlayerTapInput::_handleDragging(const Input::Pointer& touch) {
    const Vec2 towardsFinger = normalized(Vec2(viewCam->screenToWorld(touch.position) - anchorTr->position()));
    if (touch.released) {
        dropTouch();
        if (pointsUp(towardsFinger)) {
            fire(clamped(towardsFinger));
            shooter->reportDraggedShot();
        }
    } else if (pointsUp(towardsFinger)) {
        showLine(clamped(towardsFinger));
    } else {
        aimLine->hide();
    }
}

void PlayerTapInput::_handleSlider(const Input::Pointer& touch) {
    const Rect bar = sliderBarTr->rect();
    const float t = inverseLerp(bar.min.x, bar.max.x, sliderBarTr->toLocal(Vec3(touch.position, 0.0f)).x);
    sliderKnobTr->setAnchoredPosition({bar.width() * t, sliderKnobTr->anchoredPosition().y});

    // The bar's left end aims left: with a minimal angle of 10, a `t` of 0 gives 170 degrees, 0.5
    // gives 90 and 1 gives 10.
    const Vec2 direction = directionAt(lerp(180.0f - settings->minimalAngle, settings->minimalAngle, t));
    if (touch.released)
        fire(direction);
    else
        showLine(direction);
}

Vec2 PlayerTapInput::clamped(Vec2 direction) const {
    const Vec2 flattest = directionAt(settings->minimalAngle);
    // With a minimal angle of 10, a drag at 3 degrees becomes 10 and one at 177 becomes 170, as
    // copysign keeps the side.
    return direction.y >= flattest.y ? direction : Vec2(std::copysign(flattest.x, direction.x), flattest.y);
}

void PlayerTapInput::showLine(Vec2 direction) const {
    const bool golden = hasGoldenLine();
    aimLine->show(anchorTr->position(), direction, ballRadius, golden, golden ? _goldenAimColor : _regularColor);
}

void PlayerTapInput::fire(Vec2 direction) {
    // Comes before the shot, so that enabling the component from within shootAll would not be
    // undone here.
    setEnabled(false);
    shooter->shootAll(direction);
}

} // namespace Tarvend::Quellmoor
