#pragma once

/// The skills that level play announces, by their places in `CentralConfig::techtreeItemList`.
namespace Tarvend::Quellmoor::Skill {

inline constexpr int MoreBalls = 0;
inline constexpr int ExtraScore = 1;
inline constexpr int MoreAddedBalls = 17;
inline constexpr int GreatExtraScore = 19;
inline constexpr int CriticalAddedBalls = 22;
inline constexpr int MoreLasers = 23;
inline constexpr int StrongerQuake = 24;
inline constexpr int TacticalLasers = 29;
inline constexpr int SmashingQuake = 30;
inline constexpr int LastChance = 31;
inline constexpr int FinalStand = 34;
inline constexpr int ChargeZone = 37;
inline constexpr int TimeSpiral = 40;

} // namespace Tarvend::Quellmoor::Skill
