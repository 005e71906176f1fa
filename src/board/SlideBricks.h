#pragma once

#include "board/GridBoard.h"

namespace Tarvend::Quellmoor {

/// A brick on its way from one tile to another.
struct SlideDef {
    Ref<Object> tr;
    Vec3 fromPos, toPos;

    void place(float progress) const;
};

/// Advances the bricks that can move by one row.
class SlideBricks : public Component {
public:
    Ref<GridBoard> gridBoard;
    Curve slideCurve;
    Event<> OnSlideComplete;

    /// The turn's slide. Bricks queue up behind what stands still, and behind the last row.
    void slide(std::span<const Ref<Object>> bricks, Vec3 offset, float duration, bool skipBoss);
    /// The desert's wind, which a golf hole withstands too.
    void slide(std::span<const Ref<Object>> bricks, Vec3 offset, float duration);

private:
    void start(const std::vector<Brick*>& loose, Vec3 offset, float duration);
    void placeAll(float progress) const;
    void finish();

    std::vector<SlideDef> _slidingBricks;
};

/// Drifts bricks sideways, on unscaled time.
class QuicksandBricks : public Component {
public:
    Ref<GridBoard> gridBoard;
    float slideTime = 0.2f;
    Curve slideCurve;
    Event<> onComplete;

    /// `offset` is in columns. Every drift under way begins again.
    void addBrick(Object& brickObj, int offset);

private:
    void onUpdate() override;

    std::vector<SlideDef> _slidingBricks;
    float _ticks = 0.0f;
};

} // namespace Tarvend::Quellmoor
