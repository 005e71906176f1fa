/*
 * Derives the size of one element from another: a list from its container, one side from the
 * other, a frame from two world points, or a frame from whether its band has anything to show.
 * Some of this runs once and some on request, while the band is checked late in each frame and
 * changes the layout only when its state flips.
 */
#include "ui/kit/layout/SizeAdjusters.h"

namespace Tarvend::Quellmoor::inline UI {

void AdjustShopListSize::adjust() {
    groupElement->preferredHeight = containerTr->size().y + additionalHeight;
    groupTr->setHeight(groupElement->preferredHeight);
}

void AdjustShopListSize::onStart() {
    if (adjustUponStart)
        startRoutine(adjustNextFrame_Co());
}

Routine AdjustShopListSize::adjustNextFrame_Co() {
    co_await nextFrame();
    adjust();
}

void MatchSizeToDimension::onUpdate() {
    if (matchAxis == Axis::Vertical)
        tr->setWidth(tr->size().y * coeff);
    else
        tr->setHeight(tr->size().x * coeff);
    // One match is enough, so the component switches itself off; enabling it again repeats the
    // match.
    setEnabled(false);
}

void FitLeftRightToGrid::adjust(const Camera& viewCam, const Object& leftWorldAnchor, const Object& rightWorldAnchor) {
    const auto align = [&viewCam](Object& onCanvas, const Object& inWorld) {
        onCanvas.setPosition(Vec2(viewCam.worldToScreen(inWorld.position()).x, onCanvas.position().y));
    };
    align(*leftCanvasAnchor, leftWorldAnchor);
    align(*rightCanvasAnchor, rightWorldAnchor);
    // Read after both anchors are aligned: at x 50 and 350 the frame becomes 300 wide.
    targetFrame->setWidth(rightCanvasAnchor->anchoredPosition().x - leftCanvasAnchor->anchoredPosition().x);
}

bool CollapseEmptyBand::showsAnything(const Object& object) {
    if (!object.active())
        return false;
    if (const Graphic* graphic = object.get<Graphic>()) {
        const Label* label = dynamic_cast<const Label*>(graphic);
        // A label without text does not count by itself, but its children are still searched.
        if (!label || !label->text.empty())
            return true;
    }
    return std::ranges::any_of(object.children(), [](const Object* child) { return showsAnything(*child); });
}

void CollapseEmptyBand::onLateUpdate() {
    const bool empty = std::ranges::none_of(bandItems, [](const Ref<Object>& item) { return showsAnything(*item); });
    // The changes below are relative, so they may run only once for each flip.
    if (empty == _collapsed)
        return;
    _collapsed = empty;
    // With a band of 80, emptying gives a shift of 40: the frame loses 80, the items above go down
    // 40 and those below go up 40. Filling it again gives -40 and reverses each step.
    const float shift = (empty ? 0.5f : -0.5f) * bandHeight;
    frame->setHeight(frame->size().y - 2.0f * shift);
    for (const Ref<Object>& item : above)
        item->setAnchoredPosition(item->anchoredPosition() - Vec2{0.0f, shift});
    for (const Ref<Object>& item : below)
        item->setAnchoredPosition(item->anchoredPosition() + Vec2{0.0f, shift});
}

void ShowHideLayoutPaddingItem::onUpdate() {
    if (!checkPeriodically)
        return;
    _checkTicks += Time::unscaledDelta();
    if (_checkTicks >= checkInterval)
        _checkTicks -= checkInterval;
}

} // namespace Tarvend::Quellmoor::inline UI
