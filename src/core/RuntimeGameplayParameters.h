#pragma once

#include "core/Constants.h"

#include <array>

namespace Tarvend::Quellmoor {

/// The tuning that skills change and play reads. The defaults are those of a player without skills.
struct RuntimeGameplayParameters {
    std::array<float, Constants::BrickTypeCount> brickCritChances{}; ///< By place in the theme's block list.
    float baseBallCritChance = 0.0f;
    int ballsFromUpgrade = 0;
    float extraScoreChance = 0.0f;
    float extraScoreCoeff = 0.0f;
    float trampleChance = 0.0f; ///< That a hit breaks a brick of at most `trampleThreshold` health.
    int trampleThreshold = 0;
    int recycledExtraBallAmount = 0;
    float magmaSpreadHealthCoeff = 1.0f;
    int eruptionRange = 1;
    float iceSpreadHealthCoeff = 1.0f;
    int iceSpikeRange = 1;
    float weakenShieldChance = 0.0f;
    float shieldBrickHealthCoeff = 1.0f;
    int giantThreshold = 100;
    float giantCritChance = 0.0f;
    int forceOnCloudRow = 14;
    int forceOnToggleRow = 14;
    int extraAddBallAmount = 0;
    float stunBossChance = 0.0f;
    int stableUpLiftTriggerLimit = 1;
    int stableLaserTriggerLimit = 1;
    float addedBallCritChance = 0.0f;
    int extraLaserAmount = 0;
    float extraQuakeDamage = 0.0f;
    int quakeSmashThreshold = 0; ///< Off at 0.
    int lastChanceUsage = 0;
    float lastChanceDamageCoeff = 0.0f;
    int finalStandUsage = 0;
    int chargedCageBallAmount = 0;
    int tacticalLaserAmount = 0;
    float coreGravityModifier = 0.01f;
    int chargeZoneCharges = 1;
    int chargeSaverCharges = 1;
    int stableChargeZoneTriggerLimit = 1;
    float timeSpiralCritDamageCoeff = 0.0f;
    float fallOutRange = 0.0f;
    int lightiningDamageRange = 5;
    int lightiningFallOffRange = 0;

    void reset() { *this = {}; }
    bool operator==(const RuntimeGameplayParameters&) const = default;
};

} // namespace Tarvend::Quellmoor
