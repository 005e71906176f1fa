/*
 * Slides views sideways by tweening their anchored x, with the host's width as the unit. That
 * width is measured once, at start, so the host must have its size by then. A slide puts the view
 * at its starting point, runs a tween on the component's object and records the new side or slot
 * when the tween ends.
 */
#include "ui/kit/SlidingViews.h"

#include "core/QuellmoorGame.h"
#include "menus/shop/ShopView.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

void setX(Object& view, float x) {
    view.setAnchoredPosition({x, view.anchoredPosition().y});
}

/// Leaves the view's width to its anchors.
void spanAnchors(Object& view) {
    view.setExtraSize({0.0f, view.extraSize().y});
}

} // namespace

void ToggleLeftRightView::onStart() {
    _screenWidth = hostTr->size().x;
    spanAnchors(*leftViewTr);
    spanAnchors(*rightViewTr);
    placeViews(0.0f);
}

void ToggleLeftRightView::slideTo(bool leftView) {
    if (_leftViewActive == leftView)
        return;
    // With a width of 400, going to the right view takes the left one from 0 to -400 and so the
    // right one from 400 to 0.
    const float from = leftView ? -_screenWidth : 0.0f;
    const float to = leftView ? 0.0f : -_screenWidth;
    cancelTweens(object());
    placeViews(from);
    tween(object(), switchTime)
        .ease(switchCurve)
        .unscaled()
        .onStep(this, [this, from, to](float t) { placeViews(lerp(from, to, t)); })
        .onEnd(this, [this, leftView] {
            // The side changes only here, so during a slide the check at the top still compares
            // with the side being left.
            _leftViewActive = leftView;
            // The hook runs before the event, so that listeners find the touch mask already down.
            onSlideEnded();
            OnTransitionEnd();
        });
    onSlideBegan(leftView);
}

void ToggleLeftRightView::placeViews(float leftViewX) {
    setX(*leftViewTr, leftViewX);
    setX(*rightViewTr, leftViewX + _screenWidth);
}

void ToggleItemBallView::toggleHeaders(bool showItemHeader) {
    itemHeaderUp->setActive(showItemHeader);
    ballHeaderUp->setActive(!showItemHeader);
}

void ToggleItemBallView::onStart() {
    // The override replaces the base start, which measures the host and places the views, so it
    // has to be called.
    ToggleLeftRightView::onStart();
    toggleHeaders(true);
}

void ToggleItemBallView::onSlideBegan(bool toItems) {
    constexpr int BallsViewed = 1;
    transitMaskObj->setActive(true);
    itemViewLabel->color = toItems ? activeColor : inactiveColor;
    ballViewLabel->color = toItems ? inactiveColor : activeColor;
    toggleHeaders(toItems);
    if (!toItems)
        ReportSensor::SensorReportHomeCommunity(BallsViewed);
}

void ToggleItemBallView::onSlideEnded() {
    transitMaskObj->setActive(false);
}

void MoveInOutView::moveToSlot(int targetSlotIdx) {
    if (targetSlotIdx == slotIdx)
        return;
    blockTouches(true);
    placeAt(slotIdx);
    cancelTweens(object());
    OnMoveBegin();
    tween(object(), moveTime)
        .ease(moveCurve)
        .unscaled()
        .onStep(this, [this, from = slotIdx, targetSlotIdx](float t) { placeAt(lerp<float>(from, targetSlotIdx, t)); })
        .onEnd(this, [this, targetSlotIdx] {
            blockTouches(false);
            slotIdx = targetSlotIdx;
            OnMoveEnd();
        });
}

void MoveInOutView::moveToSlotImmediately(int targetSlotIdx) {
    // The slot is stored first and its old value compared, so a call for the current slot moves
    // nothing. No move event is raised.
    if (std::exchange(slotIdx, targetSlotIdx) != targetSlotIdx)
        placeAt(slotIdx);
}

void MoveInOutView::detachToSlot(int targetSlotIdx) {
    placeAt(targetSlotIdx);
}

void MoveInOutView::reattchToSlot() {
    constexpr int ShopOutOfSight = 1;
    placeAt(slotIdx);
    if (slotIdx == ShopOutOfSight)
        QuellmoorGame::Instance->shopView->SetIsShowing(false);
}

void MoveInOutView::onStart() {
    _screenWidth = hostTr->size().x;
    spanAnchors(*viewTr);
    slotIdx = initialSlotIdx;
    placeAt(slotIdx);
}

// Takes fractions for the steps between slots: at a width of 400, slot 0.5 puts the view at x 200.
void MoveInOutView::placeAt(float slot) {
    setX(*viewTr, _screenWidth * slot);
}

void MoveInOutView::blockTouches(bool blocked) {
    if (transitMaskObj)
        transitMaskObj->setActive(blocked);
}

} // namespace Tarvend::Quellmoor::inline UI
