#pragma once

#include <string>

namespace Tarvend::Quellmoor {
struct ItemType;
}

namespace Tarvend::Quellmoor::inline UI {

/// What the maps and menus tell the analytics services.
namespace MenuReports {

enum class CostSource { BonusGame = 5, HistoryLevels = 7 };
enum class BallAction { Bought = 1, TooFewCoins = 2, Equipped = 3 };

// The maps. Levels are counted from 1 unless they are called an index.
void homeEntered();
void onboardingStage(const std::string& stage);
void levelTapped(int level);
void goldenAimBought(int level, int levelVersion, int price);
void goldenAimRefused(int level, int levelVersion, int price);
void starGateMet(int levelIdx);
void starGateExplained(int levelIdx, const std::string& progress);

// Coins and the shop
void coinsSpent(int price, CostSource source);
void coinSink(int amount, const std::string& itemType, const std::string& itemId);
void shopOpenedInLevel();
void shopExpanded();
void ball(const ItemType& skin, BallAction action, int cost);

// The settings and the rating
void forumOpened();
void sharedFromSettings();
void ratingAnswered(const std::string& answer, int timesPutOff);

} // namespace MenuReports

} // namespace Tarvend::Quellmoor::inline UI
