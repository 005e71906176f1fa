/*
 * These constants are plain indices, so an item inserted into or removed from the list shifts the
 * meaning of every later number, and the compiler won't notice.
 */
#pragma once

/// The skills that a level asks about or announces, by their places in `CentralConfig::techtreeItemList`.
namespace Tarvend::Quellmoor::Skill {

inline constexpr int MoreBalls = 0;
inline constexpr int ExtraScore = 1;
inline constexpr int Trample = 2;
inline constexpr int BallSaver = 3;
inline constexpr int WeakerMagmaSpread = 4;
// Places without a name still count: 5 is left out, so this is 6. A new constant takes its item's
// place in the list, not the number after its neighbour.
inline constexpr int WiderEruption = 6;
inline constexpr int GreatTrample = 7;
inline constexpr int WeakerIceSpread = 9;
inline constexpr int WeakenShield = 11;
inline constexpr int LongerIceSpikes = 13;
inline constexpr int RaisedClouds = 16;
inline constexpr int MoreAddedBalls = 17;
inline constexpr int StunBoss = 18;
inline constexpr int GreatExtraScore = 19;
inline constexpr int StableUpLift = 20;
inline constexpr int StableLaser = 21;
inline constexpr int CriticalAddedBalls = 22;
inline constexpr int MoreLasers = 23;
inline constexpr int StrongerQuake = 24;
inline constexpr int HeavyCore = 25;
inline constexpr int OpenGates = 27;
inline constexpr int TacticalLasers = 29;
inline constexpr int SmashingQuake = 30;
inline constexpr int LastChance = 31;
inline constexpr int ChargedCageBalls = 32;
inline constexpr int FinalStand = 34;
// The places 35 and 36 are left out before this one.
inline constexpr int Overcharge = 37;
inline constexpr int StableChargeZone = 38;
inline constexpr int ChargeSaver = 39;
inline constexpr int TimeSpiral = 40;
inline constexpr int FallOut = 41;

} // namespace Tarvend::Quellmoor::Skill
