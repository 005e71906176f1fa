#pragma once

namespace Tarvend::Quellmoor {
struct CentralConfig;
class QuellmoorGame;
} // namespace Tarvend::Quellmoor

/// Decides which ways out of a level lead through an interstitial.
namespace Tarvend::Quellmoor::inline Services::VXAdmobHelper {

/// Stored settings: the navigations since the last interstitial, and the level at which the last was counted.
inline constexpr const char* KDLevelOpenRecord = "interstitialCounter";
inline constexpr const char* InterstitialCounter_Level = "InterstitialCounter_Level";

bool InterstitialEnable(const QuellmoorGame& app, const CentralConfig& settings);
/// Before every second level from the sixth on, the first time it is played.
bool IsShouldIntoLevelInterstitial(const QuellmoorGame& app, const CentralConfig& settings, int levelIdx);
bool IsShouldInterstitial(const QuellmoorGame& app, const CentralConfig& settings);
/// Despite its name: whether the counter is even, and not 0.
bool PlayedCountIsOdd();

void AddInterstitialCount(int levelIdx);
void ResetInterstitialCount();
/// Resets the counter unless it was last raised at this level.
void ResetInterstitialCountRecord(int levelIdx);

} // namespace Tarvend::Quellmoor::inline Services::VXAdmobHelper
