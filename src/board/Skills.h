#pragma once

/// The skills that the board asks about, by their places in `CentralConfig::techtreeItemList`.
namespace Tarvend::Quellmoor::Skill {

inline constexpr int Trample = 2;
inline constexpr int BallSaver = 3;
inline constexpr int WeakerMagmaSpread = 4;
inline constexpr int WiderEruption = 6;
inline constexpr int GreatTrample = 7;
inline constexpr int WeakerIceSpread = 9;
inline constexpr int WeakenShield = 11;
inline constexpr int LongerIceSpikes = 13;
inline constexpr int RaisedClouds = 16;
inline constexpr int StunBoss = 18;
inline constexpr int StableUpLift = 20;
inline constexpr int StableLaser = 21;
inline constexpr int HeavyCore = 25;
inline constexpr int OpenGates = 27;
inline constexpr int ChargedCageBalls = 32;
inline constexpr int Overcharge = 37;
inline constexpr int StableChargeZone = 38;
inline constexpr int ChargeSaver = 39;
inline constexpr int FallOut = 41;

} // namespace Tarvend::Quellmoor::Skill
