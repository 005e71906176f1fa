#pragma once

#include "board/Brick.h"

namespace Tarvend::Quellmoor {

class SpawnRandomBricks;

class TileTypeComponent : public Component {
public:
    TileTypes type = TileTypes::Regular;
    Vec3 direction{};
};

/// Fades a fall-out tile turn by turn, and has it removed after the last.
class FalloutCounter : public Component {
public:
    Ref<Image> sprite;
    std::vector<Color> levelsOfFade; ///< By turns left.
    int fallOUtTurns = 0;
    Ref<SpawnRandomBricks> spawner;

    void applyFallout() const;
    void reduceFallout();
};

} // namespace Tarvend::Quellmoor
