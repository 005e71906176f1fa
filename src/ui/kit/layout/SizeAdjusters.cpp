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
    setEnabled(false);
}

void FitLeftRightToGrid::adjust(const Camera& viewCam, const Object& leftWorldAnchor, const Object& rightWorldAnchor) {
    const auto align = [&viewCam](Object& onCanvas, const Object& inWorld) {
        onCanvas.setPosition(Vec2(viewCam.worldToScreen(inWorld.position()).x, onCanvas.position().y));
    };
    align(*leftCanvasAnchor, leftWorldAnchor);
    align(*rightCanvasAnchor, rightWorldAnchor);
    targetFrame->setWidth(rightCanvasAnchor->anchoredPosition().x - leftCanvasAnchor->anchoredPosition().x);
}

void ShowHideLayoutPaddingItem::onUpdate() {
    if (!checkPeriodically)
        return;
    _checkTicks += Time::unscaledDelta();
    if (_checkTicks >= checkInterval)
        _checkTicks -= checkInterval;
}

} // namespace Tarvend::Quellmoor::inline UI
