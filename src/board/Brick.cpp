/*
 * Keeps the parts of a brick in step when its state changes: hit box with traced edges, face with
 * halo, and number, layer and collider with whether it is lowered. `Brick` passes calls on to its
 * components and tolerates some of them being absent.
 */
#include "board/Brick.h"

#include "board/IceCube.h"
#include "board/Layers.h"

namespace Tarvend::Quellmoor {

void ColliderEdges::trace(const std::vector<Vec2>& outline) {
    edges.clear();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The remainder joins the last corner to the first. On a counter-clockwise outline the
        // normal points outward: a bottom edge along (1, 0) gets (0, -1).
        const Vec2 direct = normalized(outline[(i + 1) % outline.size()] - outline[i]);
        edges.push_back({outline[i], direct, {direct.y, -direct.x}});
    }
}

// Works on the current outline, so calls multiply: scaling by 2 twice gives 4.
void BrickCollider::scale(float factor) {
    std::vector<Vec2> outline = hitBox->outline();
    for (Vec2& corner : outline)
        corner *= factor;
    // Must come before the outline is moved into the hit box.
    edges->trace(outline);
    hitBox->setOutline(std::move(outline));
}

void RenderingComponent::tintFace(Color color) const {
    // Keeps the face's alpha, so tinting a lowered brick does not make it opaque.
    renderers.front()->color = color.withAlpha(renderers.front()->color.a);
    if (halo) {
        halo->color = renderers.front()->color;
        halo->object().setActive(color != Color::white());
    }
}

void RenderingComponent::setLayer(int sortingLayer, float alpha) const {
    for (const Ref<Image>& renderer : renderers) {
        renderer->sortingLayer = sortingLayer;
        renderer->color.a = alpha;
    }
}

void SwitchBrickVisualComponent::show(BrickVisual visual) const {
    const BrickVisualCandidate& look = candidates->at(static_cast<std::size_t>(visual));
    base->sprite = look.base;
    face->sprite = look.face;
    number->setAnchoredPosition(look.numberOffset);
    number->setLocalScale(look.numberScale);
    for (const Ref<Object>& part : parts)
        part->setActive(visual == ownVisual);
}

void UpLift::activate(int id) {
    itemId = id;
    Activated = true;
}

void UpLift::reset() {
    itemId = -1;
    Activated = false;
}

Brick& Brick::addTo(Object& object) {
    auto& kind = object.add<BrickTypeComponent>();
    auto& health = object.add<HealthComponent>();
    auto& coord = object.add<CoordinateComponent>();
    // `Brick` holds references to these components, so they have to exist before it is built.
    return object.add<Brick>(kind, health, coord, object.add<ScoreComponent>());
}

bool Brick::isFrozen() const {
    return ice && ice->Frozen();
}

int Brick::iceHealth() const {
    return ice ? static_cast<int>(ice->iceHealth) : 0;
}

void Brick::showNumber(bool shown) const {
    if (numbers)
        numbers->groupTr->setActive(shown);
}

void Brick::tintFace(Color color) const {
    if (rendering)
        rendering->tintFace(color);
}

// Unlike the number, the collider and the pictures are not checked for null here, so the brick
// must have both. A boss's number stays hidden even when it is raised again.
void Brick::setLowered(bool lowered, float loweredAlpha) {
    kind.lowered = lowered;
    collider->hitBox->setEnabled(!lowered);
    showNumber(!lowered && !is(BrickTypes::Boss));
    rendering->setLayer(lowered ? SortingLayer::Block_Low : SortingLayer::Block_High, lowered ? loweredAlpha : 1.0f);
}

} // namespace Tarvend::Quellmoor
