#pragma once

#include "board/GridBoard.h"

namespace Tarvend::Quellmoor {

struct BrickData {
    int health = 0;
    int row = 0;
    int col = 0;
    int size = 1;
    BrickShapes shape = BrickShapes::Square;
    BrickTypes type = BrickTypes::Regular;
    bool toggleOn = false; ///< A toggle brick is open; a binary one is raised.
    const BlockDef* def = nullptr;
};

struct ParticleState {
    Vec3 position, velocity;
    float remainingLifetime, rotation;
};

struct IceCubeState {
    int idx; ///< Into `bricks`.
    int turn;
    float health, freezeGoal;
};

using ShieldState = GridCoord;

/// A level as it stood when a volley was fired, for a retry to go back to.
struct GameStateSave {
    int ballCount = 0;
    int tempBallCount = 0;
    int tempBallStart = 0;
    int score = 0;

    std::vector<BrickData> bricks;
    std::vector<IceCubeState> iceCubeStates;
    int nextLayoutRowIdx = 0;
    int remainingBlockCount = 0;
    int loopMultiplier = 0;

    int collectedCores = 0;
    std::vector<ParticleState> particles;

    std::vector<ShieldState> bossShieldStates;
    int bossActionCounter = 0;
    bool isHidden = false;        ///< The cloud boss has vanished.
    bool isRightWindZone = false; ///< Of the desert boss.
    int industrialBossDir = 0;
    int capturedBallCount = 0; ///< By the space boss.
    bool hasJailShield = false;

    /// Records the bricks and their ice.
    void snapshot(std::span<const Ref<Brick>> liveBricks);
};

} // namespace Tarvend::Quellmoor
