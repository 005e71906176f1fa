#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

class AimingDotRenderer;
struct CentralConfig;
class TempBrickTable;

/// The dotted line that foretells a shot, with a marker at each bounce. The ordinary line sees only the walls, and one
/// bounce; the golden one sees the bricks too, and several.
class AimLine : public Component {
public:
    const CentralConfig* settings = nullptr;
    Ref<TempBrickTable> brickTable;
    Template dotPrefab;       ///< Has an `AimingDotRenderer`.
    Template indicatorPrefab; ///< A marker.
    float dotLineStep = 0.5f;

    void show(Vec2 origin, Vec2 direction, float ballRadius, bool golden, Color color);
    void hide();

private:
    void trace(Vec2 origin, Vec2 direction, float ballRadius, bool golden);
    void addDots(Vec2 from, Vec2 direction, float length);
    void addMarker(Vec2 centre, float ballRadius);
    void hideUnused() const;

    // Both pools grow as needed.
    std::vector<Ref<AimingDotRenderer>> _dots;
    std::vector<Ref<Object>> _indicatorTrs;
    std::size_t _activeDotCount = 0;
    std::size_t _activeMarkerCount = 0;
    Color _color;
};

} // namespace Tarvend::Quellmoor
