/*
 * Casts a ball's circle ahead from the launch point, bounce by bounce, and lays pooled dots and
 * markers along the way. show resets the counts of objects in use, trace takes objects from the
 * front of each pool, and hideUnused switches off the rest. hide does the same with both counts at
 * zero.
 */
#include "play/AimLine.h"

#include "core/CentralConfig.h"
#include "play/BallComponents.h"
#include "play/Bounce.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr float TailLength = 5.0f; ///< Shown beyond the last marker.
constexpr float ShortestLine = 0.001f;
constexpr float MarkerRadius = 0.28f; ///< At scale 1.

} // namespace

void AimLine::show(Vec2 origin, Vec2 direction, float ballRadius, bool golden, Color color) {
    _activeDotCount = _activeMarkerCount = 0;
    _color = color;
    trace(origin, direction, ballRadius, golden);
    hideUnused();
}

void AimLine::hide() {
    _activeDotCount = _activeMarkerCount = 0;
    hideUnused();
}

void AimLine::trace(Vec2 origin, Vec2 direction, float ballRadius, bool golden) {
    const float offset = ballRadius * settings->castExtraCoeff;
    const LayerMask layers = golden ? settings->fullLayers : settings->wallOnlyLayers;
    const float launchY = origin.y;
    int markersLeft = golden ? settings->aimLineHitCount : 1;

    // The stretches outnumber the markers by one: an allowance of 1 gives a stretch, a marker and
    // a tail.
    for (float length = settings->aimLineLength; length > ShortestLine && markersLeft >= 0; --markersLeft) {
        // Casts start and end as the volley's do, so that even a far bounce is foretold truly.
        const float backOff = _activeMarkerCount == 0 ? 0.0f : offset;
        const BallCast ahead(origin - direction * backOff, ballRadius, direction, length + offset, layers);
        const CastHit* hit = ahead.nearest();
        // Measured from the origin, not from the start of the cast: a hit at 4.05 with a back-off
        // of 0.05 is 4 away. With no hit, the line still gets at least the tail's length.
        const float stretch = hit ? std::max(0.0f, hit->distance - backOff) : std::max(length, TailLength);
        // The ordinary line's tail is always as long; the golden one's stops where the ball would turn.
        const float tail = golden ? std::min(stretch, TailLength) : TailLength;
        const float shown = hit && markersLeft == 0 ? tail : stretch;
        // A line that ends below the launch height after starting at or above it is falling, so
        // the division is not by zero. From 4 above, falling 0.8 a unit, it is cut at 5.
        if (origin.y + direction.y * shown < launchY) // The ball is back there.
            return addDots(origin, direction, (launchY - origin.y) / direction.y);
        if (!hit || markersLeft == 0)
            return addDots(origin, direction, shown);

        addDots(origin, direction, stretch);
        addMarker(hit->centroid, ballRadius);
        // A ball that already touches what it hit has not moved, so its origin stays; backing off
        // again would shift it away from the path.
        if (stretch > 0.0f)
            origin = hit->centroid - direction * backOff;
        // All contacts at this place give one normal, so touching two bricks at once makes one
        // bounce.
        const Vec2 normal = _getCombinedBounceNormal(direction, ahead.contactsAt(origin), brickTable.get(),
                                                     settings->mergeEdgeThreshold);
        direction = normalized(glm::reflect(direction, normal));
        // The golden line spends a single length over all its bounces: 30 less a stretch of 12
        // leaves 18.
        length = golden ? length - stretch : TailLength;
    }
}

void AimLine::addDots(Vec2 from, Vec2 direction, float length) {
    // A length of 2.2 at a step of 0.5 gives five dots, from 0 to 2.0. The end gets none, as the
    // next stretch begins with a dot there; a length of 0 gives none at all.
    for (int step = 0; step < ceilToInt(length / dotLineStep); ++step) {
        if (_activeDotCount == _dots.size())
            _dots.emplace_back(dotPrefab.instantiate(object()).require<AimingDotRenderer>());
        const AimingDotRenderer& dot = *_dots[_activeDotCount++];
        dot.image->color = _color;
        dot.object().setPosition(from + direction * (dotLineStep * static_cast<float>(step)));
        dot.object().setActive(true);
    }
}

void AimLine::addMarker(Vec2 centre, float ballRadius) {
    if (_activeMarkerCount == _indicatorTrs.size())
        _indicatorTrs.emplace_back(indicatorPrefab.instantiate(object()));
    Object& marker = *_indicatorTrs[_activeMarkerCount++];
    marker.setPosition(centre);
    // A radius of 0.42 gives a scale of 1.5.
    marker.setLocalScale(ballRadius / MarkerRadius);
    marker.setActive(true);
}

void AimLine::hideUnused() const {
    // Objects past the count may still be showing from a longer line before.
    for (const auto& dot : std::span(_dots).subspan(_activeDotCount))
        dot->object().setActive(false);
    for (const auto& marker : std::span(_indicatorTrs).subspan(_activeMarkerCount))
        marker->setActive(false);
}

} // namespace Tarvend::Quellmoor
