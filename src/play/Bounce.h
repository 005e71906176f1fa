#pragma once

#include "core/Constants.h"
#include "engine/collision/Collider.h"
#include "helpers/Engine.h"

#include <array>
#include <span>

// How a ball meets things. The volley and the aim line share this, so that the one follows the other.

namespace Tarvend::Quellmoor {

class TempBrickTable;

/// One collider that a ball touches.
struct CollisionInfo {
    Ref<Collider> collider;
    Vec2 normal{};
    Vec2 point{};

    /// False once the brick has broken.
    bool valid() const { return collider && collider->live(); }
};

/// All that a ball touches at one spot, nearest first.
class Contacts {
public:
    void add(const CollisionInfo& contact) { _items[_count++] = contact; }
    bool empty() const { return _count == 0; }
    std::size_t size() const { return _count; }
    const CollisionInfo* begin() const { return _items.data(); }
    const CollisionInfo* end() const { return begin() + _count; }
    const CollisionInfo& front() const { return _items.front(); }

    /// Those that are still there.
    Contacts valid() const;

private:
    std::array<CollisionInfo, Constants::MaxHitInfo> _items;
    std::size_t _count = 0;
};

/// What lies ahead of a ball.
class BallCast {
public:
    BallCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers);

    /// Null when the way is free.
    const CastHit* nearest() const { return _hitCount > 0 ? &_hits.front() : nullptr; }
    /// Those of the things ahead that a ball at `centre` touches.
    Contacts contactsAt(Vec2 centre) const;

private:
    float _radius;
    LayerMask _layers;
    std::array<CastHit, Constants::MaxHitInfo> _hits;
    int _hitCount;
};

/// The normal that a ball bounces off; zero when it touches nothing solid. Where it touches several bricks, each gives
/// the normal of the edge touched, and that of the next edge too within `mergeEdgeThreshold` of their corner. When
/// that sum would not take the ball clear of them all, it is the nearest one's own normal.
Vec2 _getCombinedBounceNormal(Vec2 inDirection, const Contacts& contacts, const TempBrickTable* bricks,
                              float mergeEdgeThreshold);

/// The reflection, but at least `minReflectAngle` degrees off the normal, so that no ball bounces to and fro for ever.
Vec2 _bounceDirection(Vec2 inDirection, Vec2 normal, float minReflectAngle);

namespace DirectionHelper {
/// Clockwise, in degrees.
Vec2 rotateVector2(Vec2 v, float angle);
} // namespace DirectionHelper

} // namespace Tarvend::Quellmoor
