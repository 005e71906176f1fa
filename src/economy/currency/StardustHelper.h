#pragma once

#include <array>

namespace Tarvend::Quellmoor {

struct LevelCompletionStat;

/// What each star key costs in stardust. A player's key level is the number of keys made so far.
namespace StarKeyPriceList {

inline constexpr int listLength = 50;
inline constexpr int postListPrice = 200;
inline constexpr std::array<int, listLength> priceList{
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  //
    10,  10,  10,  10,  10,  12,  15,  16,  18,  20,  //
    20,  20,  20,  20,  20,  25,  30,  40,  50,  50,  //
    50,  50,  50,  50,  50,  60,  70,  80,  90,  100, //
    100, 100, 100, 100, 100, 120, 150, 160, 180, 200,
};

constexpr int getPrice(int level) {
    return level < listLength ? priceList[level < 0 ? 0 : level] : postListPrice;
}

} // namespace StarKeyPriceList

/// A gain of stardust, as analytics reports it.
struct CrystalAnalyticsStruct {
    int crystal = 0;        ///< With the booster's share,
    int boosterCrystal = 0; ///< which is this.
    int crystalKey = 0;     ///< The keys that it would make.
};

/// The arithmetic of stardust and star keys.
namespace StardustHelper {

int stardustToReachLevel(int currentLevel, int currentStardust, int targetLevel);
int stardustToLevelUp(int currentLevel, int currentStardust);
/// Pays for as many keys as the two amounts are good for.
int newLevelWithStardust(int currentLevel, int currentStardust, int additionalStardust, int& remainingStardust);

int getLevelCompleteStardust(int themeIndex);
/// What a save from before the tech tree would have earned.
int getEstimatedStardust(int levelCompletionCount, int accumulatedStars);

CrystalAnalyticsStruct getAnalyticsData(const LevelCompletionStat& stat);
CrystalAnalyticsStruct getAnalyticsData(int baseStardust);

/// Takes from the booster what doubles `amount`, as far as it lasts, saves, and gives what it took.
int drawFromBooster(int amount);
/// Turns as much of the balance as it can into keys, without saving, and gives their number.
int convertToKeys();

} // namespace StardustHelper

} // namespace Tarvend::Quellmoor
