/*
 * Follows one pointer from press through hold to release, and keeps the camera's place on the
 * trail as _t. A touch that moves far enough becomes a drag and ends in a short glide; otherwise
 * its release selects the button found at the press. Drags, glides and setT all go through
 * travelTo, which clamps _t and brings the trail, anchor and decoration into line with it.
 */
#include "menus/trail/MapPlayerInput.h"

#include "menus/trail/LevelButton.h"
#include "menus/trail/LevelTrail.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {
constexpr float GlideTime = 0.1f;
} // namespace

void MapPlayerInput::onStart() {
    trail->recalculate();
    setT(0.0f);
}

void MapPlayerInput::toggleInput(bool turnOn) {
    _canHandleInput = turnOn;
    if (!turnOn)
        forgetTouch();
}

void MapPlayerInput::forgetTouch() {
    _pressed = _dragging = false;
    _avgSpeed = _t = 0.0f;
    _selectedButton = nullptr;
}

void MapPlayerInput::onUpdate() {
    if (!_canHandleInput)
        return;
    const Input::Pointer pointer = Input::pointer();
    if (!_pressed && pointer.pressed)
        press(pointer.position);
    else if (_pressed && pointer.held)
        hold(pointer.position);
    else if (_pressed)
        release();
}

void MapPlayerInput::press(Vec2 point) {
    _firstPt = _prevPt = point;
    _pressed = true;
    _dragging = false;
    _selectedButton = buttonAt(point);
    if (_selectedButton)
        _selectedButton->onPress();
}

void MapPlayerInput::hold(Vec2 point) {
    // Once set, this lasts until the release, so a finger that returns to its start does not count
    // as a tap. At 400 dots an inch and 0.2 inch, the drag begins at 80 pixels.
    _dragging = _dragging || glm::distance(point, _firstPt) >= Screen::DotsPerInch * minInchToDrag;
    if (_dragging && Time::delta() > 0.0f) {
        const float swiped = glm::dot(refSwipeTr->up(), worldPointOf(point) - worldPointOf(_prevPt));
        const float before = _t;
        // Dividing by the length turns world units into t: 5 units up on a trail of 100 take 0.05
        // off it.
        travelTo(_t - swiped / trail->Length(), canMove);
        // Measured after the clamp, so a drag against an end of the trail leaves no speed to glide
        // with.
        _avgSpeed = (_t - before) / Time::delta();
    }
    _prevPt = point;
}

void MapPlayerInput::release() {
    _pressed = false;
    const Ref<LevelButton> button = std::exchange(_selectedButton, nullptr);
    // Must come before onSelect, which clears the mark that onRelease sets and so keeps the
    // effects showing.
    if (button)
        button->onRelease();

    if (std::exchange(_dragging, false)) {
        cancelTweens(object());
        // A speed of 0.5 carries t a further 0.05.
        tween(object(), GlideTime)
            .values(_t, _t + _avgSpeed * GlideTime)
            .ease(inertiaCurve)
            .onStep(this, [this](float value) { travelTo(value, canMove); });
    } else if (button) {
        button->onSelect();
    }
}

void MapPlayerInput::travelTo(float newT, bool moveAnchor) {
    _t = clamp01(newT);
    trail->interpolate(_t);
    if (moveAnchor)
        camAnchorTr->setPosition(trail->Position());
    if (moveAnchor && turnAnchor) {
        // Undoes the sine and cosine in LevelTrail::interpolate to get the yaw back.
        const Vec3 look = trail->LookDirection();
        camAnchorTr->setLocalRotation({0.0f, glm::degrees(std::atan2(look.x, look.z)), 0.0f});
    }
    if (tempRainbow)
        tempRainbow->update(_t);
}

Vec3 MapPlayerInput::worldPointOf(Vec2 screenPoint) const {
    const Ray ray = viewCam->screenRay(screenPoint);
    // Dividing by the cosine puts the point at a fixed depth, not a fixed distance along the ray,
    // so successive points share one plane and their difference is a true swipe.
    return ray.at(refDistance / glm::dot(ray.direction, viewCam->object().forward()));
}

LevelButton* MapPlayerInput::buttonAt(Vec2 screenPoint) const {
    const Ray ray = viewCam->screenRay(screenPoint);
    LevelButton* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& button : buttonLayer) {
        // Where buttons overlap on screen, the one nearest the camera wins.
        if (const auto distance = button->distanceAlong(ray); distance && *distance < nearestDistance) {
            nearest = button.get();
            nearestDistance = *distance;
        }
    }
    return nearest;
}

} // namespace Tarvend::Quellmoor::inline UI
