#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Two views side by side in a host, of which one slides out as the other slides in.
class ToggleLeftRightView : public Component {
public:
    Ref<Object> hostTr, leftViewTr, rightViewTr;
    float switchTime = 0.3f;
    Curve switchCurve = Ease::outCubic;
    Event<> OnTransitionEnd;

    void toItemView() { slideTo(true); }
    void toBallView() { slideTo(false); }

protected:
    void onStart() override;
    virtual void onSlideBegan(bool /*toLeftView*/) {}
    virtual void onSlideEnded() {}

private:
    void slideTo(bool leftView);
    void placeViews(float leftViewX);

    float _screenWidth = 1.0f;
    bool _leftViewActive = true;
};

/// The items (left) and the balls (right) as a sliding pair, with their tab labels and headers.
class ToggleItemBallView : public ToggleLeftRightView {
public:
    Ref<Label> itemViewLabel, ballViewLabel;
    Color activeColor, inactiveColor;
    Ref<Object> itemHeaderUp, ballHeaderUp;
    Ref<Object> transitMaskObj; ///< Blocks touches during a slide.

    void toggleHeaders(bool showItemHeader);

private:
    void onStart() override;
    void onSlideBegan(bool toItems) override;
    void onSlideEnded() override;
};

/// A view that slides between slots, each as wide as its host; slot 0 is in sight.
class MoveInOutView : public Component {
public:
    Ref<Object> hostTr, viewTr;
    int initialSlotIdx = 0;
    float moveTime = 0.2f;
    Curve moveCurve = Ease::outCubic;
    Ref<Object> transitMaskObj; ///< Optional; blocks touches during a slide.
    Event<> OnMoveBegin, OnMoveEnd;
    int slotIdx = 0;

    void moveToSlot(int targetSlotIdx);
    void moveToSlotImmediately(int targetSlotIdx);
    /// Puts the view elsewhere for a while; `slotIdx` stays.
    void detachToSlot(int targetSlotIdx);
    void reattchToSlot();

private:
    void onStart() override;
    void placeAt(float slot);
    void blockTouches(bool blocked);

    float _screenWidth = 1.0f;
};

} // namespace Tarvend::Quellmoor::inline UI
