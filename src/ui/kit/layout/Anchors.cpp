#include "ui/kit/layout/Anchors.h"

namespace Tarvend::Quellmoor::inline UI {

void FrameAnchor::onUpdate() {
    if (const Camera* camera = Camera::main(); camera && refLinks)
        follow(camera->worldToScreen(refLinks->topCornerRef->position()),
               camera->worldToScreen(refLinks->bottomRightRef->position()));
}

void BossHealthBarAnchor::follow(Vec2 topCorner, Vec2) {
    barAnchor->setPosition(Vec2(barAnchor->position().x, topCorner.y));
}

void CoreMeterAnchor::follow(Vec2, Vec2 bottomRight) {
    meterAnchor->setPosition(bottomRight);
}

void WindZoneAreaAnchor::follow(Vec2 topCorner, Vec2 bottomRight) {
    topRefTr->setPosition(Vec2(bottomRight.x, topCorner.y));
    bottomRefTr->setPosition(Vec2(topCorner.x, bottomRight.y));
    areaAnchor->setOffsets(bottomRefTr->anchoredPosition(), topRefTr->anchoredPosition());
}

void BoundToTarget::onUpdate() {
    const Camera* camera = Camera::main();
    if (!targetTr || (useScreenSpace && !camera))
        return;
    const Vec3 target = targetTr->position();
    tr->setPosition(Vec3(useScreenSpace ? camera->worldToScreen(target) : Vec2(target), 0.0f));
}

void TemporaryDock::onEnable() {
    _homePosition = guest->anchoredPosition();
    _homeScale = guest->localScale();
    guest->setPosition(object().position());
    guest->setLocalScale(object().localScale());
}

void TemporaryDock::onDisable() {
    if (!guest)
        return;
    guest->setAnchoredPosition(_homePosition);
    guest->setLocalScale(_homeScale);
}

void BoundToRectTransform::onUpdate() {
    if (targetTr)
        tr->setPosition(targetTr->position());
}

void MatchRectTransform::onUpdate() {
    if (!targetTr)
        return;
    rectTr->setAnchoredPosition(targetTr->anchoredPosition());
    rectTr->setSize(targetTr->size());
}

} // namespace Tarvend::Quellmoor::inline UI
