#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

class ShootBalls;
class SpawnRandomBricks;

/// The earthquake's wave: it sweeps up the board and damages each row as it passes. On unscaled time.
class QuakeSwipeEffect : public Component {
public:
    Ref<Object> tr, startTr, endTr;
    Ref<Object> gridRefTr; ///< The lower edge of the lowest row.
    Curve swipeCurve;
    Ref<Object> waveObj;
    Ref<SpawnRandomBricks> spawner;
    float gridSize = 2.0f;
    Ref<ShootBalls> control;

    /// Takes that share of every brick's health, and smashes those at or below the threshold.
    void play(float duration, float damagePercent, int smashThreshold);

private:
    void onUpdate() override;
    void advance();

    bool _running = false;
    float _swipeTicks = 0.0f;
    float _swipeRate = 1.0f;
    int _lastRow = 0; ///< The next one to be struck, counted from the bottom.
    float _damagePercent = 0.0f;
    int _smashThreshold = 0;
};

} // namespace Tarvend::Quellmoor
