#pragma once

#include "board/Brick.h"

#include <span>

namespace Tarvend::Quellmoor {

class ShowBrickHealthNumbers;

/// Takes a share of the health of several bricks, the ice first. It breaks none, and spares the boss.
class ReduceHealthOvertime : public Component {
public:
    /// Durations up to this take the health at once.
    static constexpr float InstantDuration = 0.005f;

    Ref<ShowBrickHealthNumbers> showHealth;
    Event<> OnCompletion; ///< When a reduction over time has ended.

    /// Over a longer duration the health runs down on scaled time, while the numbers rise at a quicker pace.
    void start(std::span<Brick* const> bricks, float subtractPercent, float duration, Color color);
    bool running() const { return _running; }

private:
    /// What one brick is yet to lose.
    struct ReduceComponent {
        Ref<Brick> brick;
        int damage = 0;
        int taken = 0;
    };

    void onUpdate() override;
    void reduce(Brick& brick, int damage) const;
    void finish();

    std::vector<ReduceComponent> _components;
    bool _running = false;
    float _t = 0.0f;
    float _rate = 1.0f;
};

} // namespace Tarvend::Quellmoor
