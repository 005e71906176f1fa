/*
 * Ties a component to one shape in the run's collision world, from construction to destruction.
 * The outline stays in the object's own space, and each move hands the world freshly transformed
 * corners. The shape takes part in queries only between `onEnable` and `onDisable`.
 */
#include "engine/collision/Collider.h"

#include "engine/base/RunLocal.h"

namespace engine {

CollisionWorld& collisionWorld() {
    static RunLocal<CollisionWorld> world;
    return *world;
}

Collider::Collider(std::vector<Vec2> outline, LayerMask layer, bool isTrigger)
    : _outline(std::move(outline)), _layer(layer), _isTrigger(isTrigger),
      _id(collisionWorld().add(_outline, layer, isTrigger, this)) {
    // The corners just added are still in the object's space, so the shape must meet nothing until
    // `onEnable` has placed it.
    collisionWorld().setEnabled(_id, false);
    watchMoves();
}

Collider::~Collider() {
    collisionWorld().remove(_id);
}

std::vector<Vec2> Collider::box(Vec2 size) {
    const Vec2 half = 0.5f * size;
    return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

void Collider::setOutline(std::vector<Vec2> outline) {
    _outline = std::move(outline);
    onMoved();
}

void Collider::onEnable() {
    onMoved();
    collisionWorld().setEnabled(_id, true);
}

void Collider::onDisable() {
    collisionWorld().setEnabled(_id, false);
}

void Collider::onMoved() {
    std::array<Vec2, CollisionWorld::MaxCorners> corners;
    // `at` throws if `setOutline` was given more corners than a shape may have.
    for (std::size_t i = 0; i < _outline.size(); ++i)
        corners.at(i) = object().toWorld({_outline[i], 0.0f});
    collisionWorld().move(_id, std::span(corners).first(_outline.size()));
}

} // namespace engine
