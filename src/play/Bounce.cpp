/*
 * Turns a ball's contacts into the direction in which it leaves. A BallCast gathers what lies
 * ahead, contactsAt narrows that to what the ball touches at one spot, _getCombinedBounceNormal
 * makes one normal of those contacts, and _bounceDirection reflects off it. Triggers add nothing
 * to the normal, and a zero normal lets the ball fly straight on.
 */
#include "play/Bounce.h"

#include "board/Brick.h"
#include "board/TempBrickTable.h"

namespace Tarvend::Quellmoor {
namespace {

/// The edge that `point`, measured from the brick's centre, lies on; or -1.
int touchedEdge(std::span<const ColliderEdges::HalfEdge> edges, Vec2 point) {
    constexpr float MaxSquaredGap = 0.005f;
    int touched = -1;
    float smallestGap = std::numeric_limits<float>::max();
    for (int k = 0; k < std::ssize(edges); ++k) {
        const float gap = glm::dot(point - edges[k].origin, edges[k].normal);
        // Takes only points on the outer side, up to about 0.07 away (0.07 * 0.07 = 0.0049). The
        // gap is to the edge's endless line, not to its ends.
        if (gap >= 0.0f && gap * gap <= MaxSquaredGap && gap < smallestGap) {
            touched = k;
            smallestGap = gap;
        }
    }
    return touched;
}

Vec2 mergedEdgeNormal(const ColliderEdges& outline, Vec2 contactPoint, float threshold) {
    const auto& edges = outline.edges;
    const Vec2 point = contactPoint - Vec2(outline.object().position());
    const int touched = touchedEdge(edges, point);
    if (touched < 0)
        return {};

    const auto& edge = edges[touched];
    const auto& next = edges[(touched + 1) % edges.size()];
    const auto& previous = edges[(touched + edges.size() - 1) % edges.size()];
    // 0 at this edge's origin and 1 at the next one's. With a threshold of 0.1, a point at 0.95
    // adds the next normal and one at 0.05 the previous.
    const float along = glm::dot(point - edge.origin, edge.direct) / glm::dot(next.origin - edge.origin, edge.direct);
    if (along >= 1.0f - threshold)
        return edge.normal + next.normal;
    return along < threshold ? edge.normal + previous.normal : edge.normal;
}

} // namespace

Contacts Contacts::valid() const {
    Contacts kept;
    for (const CollisionInfo& contact : *this)
        if (contact.valid())
            kept.add(contact);
    return kept;
}

// `_hits` must stay declared before `_hitCount`, because the cast fills it while the count is
// being initialised.
BallCast::BallCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers)
    : _radius(radius), _layers(layers),
      _hitCount(collisionWorld().circleCast(origin, radius, direction, distance, layers, _hits)) {}

Contacts BallCast::contactsAt(Vec2 centre) const {
    std::array<Overlap, Constants::MaxHitInfo> touched;
    const int touchedCount = collisionWorld().overlapCircle(centre, _radius, _layers, touched);
    const auto hits = std::span(_hits).first(_hitCount);
    Contacts contacts;
    // The overlap tells what is touched, the cast its normal and point. A shape that the cast did
    // not meet is left out.
    for (const Overlap& overlap : std::span(touched).first(touchedCount))
        if (const auto hit = std::ranges::find(hits, overlap.shape, &CastHit::shape); hit != hits.end())
            contacts.add({hit->collider, hit->normal, hit->point});
    return contacts;
}

Vec2 _getCombinedBounceNormal(Vec2 inDirection, const Contacts& contacts, const TempBrickTable* bricks,
                              float mergeEdgeThreshold) {
    const auto isSolid = [](const CollisionInfo& contact) { return !contact.collider->isTrigger(); };
    const auto first = std::ranges::find_if(contacts, isSolid);
    if (first == contacts.end())
        return {};
    if (std::ranges::count_if(contacts, isSolid) == 1)
        return first->normal;

    // At the seam of two level bricks the corners give (1, -1) and (-1, -1). The sideways parts
    // cancel and (0, -2) becomes (0, -1), as off one flat face.
    Vec2 sum{};
    for (const CollisionInfo& contact : contacts) {
        if (!isSolid(contact))
            continue;
        const auto outline = bricks ? (*bricks)[*contact.collider].edges : nullptr;
        sum += outline ? mergedEdgeNormal(*outline, contact.point, mergeEdgeThreshold) : contact.normal;
    }
    const Vec2 normal = normalized(sum);
    const Vec2 outDirection = glm::reflect(inDirection, normal);
    const bool leavesAll = std::ranges::all_of(contacts, [&](const CollisionInfo& contact) {
        return !isSolid(contact) || glm::dot(outDirection, contact.normal) >= 0.0f;
    });
    return leavesAll && normal != Vec2() ? normal : first->normal;
}

Vec2 _bounceDirection(Vec2 inDirection, Vec2 normal, float minReflectAngle) {
    if (normal == Vec2())
        return inDirection;
    const Vec2 reflected = glm::reflect(inDirection, normal);
    // With a minimum of 5 degrees, a reflection 2 off the normal leaves at 5 off it. A head-on hit
    // gives 0 and turns clockwise.
    const float towardsNormal = signedAngle(reflected, normal);
    if (std::abs(towardsNormal) >= minReflectAngle)
        return normalized(reflected);
    return normalized(
        DirectionHelper::rotateVector2(normal, towardsNormal >= 0.0f ? minReflectAngle : -minReflectAngle));
}

Vec2 DirectionHelper::rotateVector2(Vec2 v, float angle) {
    const Vec2 turn = directionAt(-angle);
    return {v.x * turn.x - v.y * turn.y, v.y * turn.x + v.x * turn.y};
}

} // namespace Tarvend::Quellmoor
