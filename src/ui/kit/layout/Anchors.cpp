/*
 * Keeps interface elements in step with something else: the board's frame, a world object or
 * another element. Most of this is written afresh in each update, so a moving target or camera
 * needs no notice. TemporaryDock works differently: it records the guest's state when enabled,
 * changes it once and puts it back when disabled.
 */
#include "ui/kit/layout/Anchors.h"

namespace Tarvend::Quellmoor::inline UI {

void FrameAnchor::onUpdate() {
    // Both the camera and the links may be absent, in which case the element stays where it last
    // stood.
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
    // The references take the area's upper right and lower left corners. They are placed on screen
    // first and then read back as anchored positions, which turns the corners into the offsets
    // that the area needs.
    topRefTr->setPosition(Vec2(bottomRight.x, topCorner.y));
    bottomRefTr->setPosition(Vec2(topCorner.x, bottomRight.y));
    areaAnchor->setOffsets(bottomRefTr->anchoredPosition(), topRefTr->anchoredPosition());
}

void BoundToTarget::onUpdate() {
    const Camera* camera = Camera::main();
    // The camera matters only for screen space; otherwise the target's own x and y are used.
    if (!targetTr || (useScreenSpace && !camera))
        return;
    const Vec3 target = targetTr->position();
    tr->setPosition(Vec3(useScreenSpace ? camera->worldToScreen(target) : Vec2(target), 0.0f));
}

void TemporaryDock::onEnable() {
    // The home values must be read before the guest is moved, as they are all that onDisable has
    // to go by.
    _homePosition = guest->anchoredPosition();
    _homeScale = guest->localScale();
    guest->setPosition(object().position());
    guest->setLocalScale(object().localScale());
    enlargeTexts(object().localScale().x);
}

void TemporaryDock::onDisable() {
    if (!guest)
        return;
    guest->setAnchoredPosition(_homePosition);
    guest->setLocalScale(_homeScale);
    restoreTexts();
}

void TemporaryDock::enlargeTexts(float scale) {
    for (Label* label : guest->getAllWithin<Label>()) {
        float shown = label->style.size * scale;
        // The walk stops below the guest because its scale is already in the product. A size of 20
        // at a scale of 0.5, under a parent at 0.8, shows as 8; for a smallest text of 12 it
        // becomes 20 * 12 / 8 = 30.
        for (const Object* above = &label->object(); above != guest.get(); above = above->parent())
            shown *= above->localScale().x;
        if (shown > 0 && shown < smallestText)
            enlarge(*label, label->style.size * smallestText / shown);
    }
}

void TemporaryDock::enlarge(Label& label, float size) {
    const float growth = size - label.style.size;
    _enlarged.push_back({label, label.style.size});
    label.style.size = size;
    if (guest == &label.object())
        return;
    Object& frame = *label.object().parent();
    _enlarged.back().frame = frame;
    _enlarged.back().frameSize = frame.size();
    _enlarged.back().framePlace = frame.anchoredPosition();
    frame.setHeight(frame.size().y + growth);
    // Half the growth downwards keeps the upper edge in place for a frame with its pivot in the
    // middle.
    frame.setAnchoredPosition(frame.anchoredPosition() - Vec2(0, growth / 2));
    // Measured after the new size is set, so that it is the enlarged text that has to fit.
    const float tooNarrow = label.preferredSize().x - label.object().size().x;
    if (tooNarrow > 0)
        frame.setWidth(frame.size().x + tooNarrow);
}

void TemporaryDock::restoreTexts() {
    // Two texts may share a frame, and the later record then holds the frame as the earlier one
    // left it. Undoing the last first ends at the original size and place.
    for (const Enlarged& enlarged : std::views::reverse(_enlarged)) {
        if (enlarged.label)
            enlarged.label->style.size = enlarged.size;
        if (enlarged.frame) {
            enlarged.frame->setSize(enlarged.frameSize);
            enlarged.frame->setAnchoredPosition(enlarged.framePlace);
        }
    }
    _enlarged.clear();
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
