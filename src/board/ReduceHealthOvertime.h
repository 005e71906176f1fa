#pragma once

#include "board/Brick.h"

#include <span>

namespace Tarvend::Quellmoor {

class ShowBrickHealthNumbers;

/// Takes a share of the health of several bricks, the ice first. It breaks none, and spares the boss.
class ReduceHealthOvertime : public Component {
public:
    Ref<ShowBrickHealthNumbers> showHealth;

    void start(std::span<Brick* const> bricks, float subtractPercent, Color color) const;

private:
    void reduce(Brick& brick, int damage) const;
};

} // namespace Tarvend::Quellmoor
