/*
 * Holds the arithmetic between stardust, its booster and star key levels. newLevelWithStardust is
 * the core: describeGain uses it to forecast a gain without changing anything, and convertToKeys
 * uses it to spend the balance for real. The booster is shared state in the save, read for the
 * forecast and reduced by drawFromBooster.
 */
#include "economy/currency/StardustHelper.h"

#include "core/App.h"
#include "play/LevelStats.h"

namespace Tarvend::Quellmoor::StardustHelper {

using StarKeyPriceList::getPrice;

namespace {

constexpr int LevelsWithoutStardust = 5;

// The bonus never exceeds the amount itself, so a booster at most doubles a gain: for 20 stardust,
// a booster of 30 gives 20 and one of 5 gives 5.
int boosterShare(int amount, int booster) {
    return std::max(0, std::min(booster, amount));
}

CrystalAnalyticsStruct describeGain(int baseStardust, int booster) {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    const int bonus = boosterShare(baseStardust, booster);
    const int level = std::max(0, app.gameSave->starkeyLevel);
    int rest = 0;
    const int gained = boundedCount(std::int64_t{baseStardust} + bonus);
    const int reached = newLevelWithStardust(level, app.itemStore->Item(*app.stardustType), gained, rest);
    return {gained, bonus, reached - level};
}

} // namespace

// The rest of the current level plus the full price of each level between: from level 2 to 5, what
// level 2 still lacks and the prices of 3 and 4.
int stardustToReachLevel(int currentLevel, int currentStardust, int targetLevel) {
    int needed = stardustToLevelUp(currentLevel, currentStardust);
    for (int level = currentLevel + 1; level < targetLevel; ++level)
        needed += getPrice(level);
    return needed;
}

int stardustToLevelUp(int currentLevel, int currentStardust) {
    return getPrice(currentLevel) - currentStardust;
}

int newLevelWithStardust(int currentLevel, int currentStardust, int additionalStardust, int& remainingStardust) {
    // Summed in 64 bits, as two large counts could overflow an int.
    std::int64_t stardust = std::int64_t{currentStardust} + additionalStardust;
    std::int64_t level = std::max(0, currentLevel);
    for (; level < StarKeyPriceList::listLength && stardust >= getPrice(static_cast<int>(level)); ++level)
        stardust -= getPrice(static_cast<int>(level));
    // Past the list every level costs the same, so a division replaces the loop: at a price of 50,
    // 120 stardust adds 2 levels and leaves 20.
    if (level >= StarKeyPriceList::listLength && stardust > 0) {
        level += stardust / StarKeyPriceList::postListPrice;
        stardust %= StarKeyPriceList::postListPrice;
    }
    remainingStardust = static_cast<int>(stardust);
    return DateTimeHelper::_capLargeValue(level);
}

int getLevelCompleteStardust(int themeIndex) {
    const auto& table = Constants::ThemedStardustPerLevel;
    return themeIndex >= 0 && themeIndex < std::ssize(table) ? table[themeIndex] : 1;
}

int getEstimatedStardust(int levelCompletionCount, int accumulatedStars) {
    int stardust = accumulatedStars / Constants::StarsPerReward * Constants::EstimatedStardustPerChest;
    for (int index = 0; const RuntimeTheme& theme : QuellmoorGame::Instance->runtimeThemes) {
        const int skipped = index == 0 ? LevelsWithoutStardust : 0;
        const int start = index == 0 ? skipped : theme.startLevelIndex;
        const int levels = std::min(levelCompletionCount - start, theme.levelCount - skipped);
        // Stops at the first theme that the player has not reached, which relies on the themes
        // being in order of their start level. With 12 levels completed, the first theme counts 12
        // - 5 = 7, if it is long enough.
        if (levels <= 0)
            break;
        stardust += levels * getLevelCompleteStardust(index++);
    }
    return stardust;
}

CrystalAnalyticsStruct getAnalyticsData(const LevelCompletionStat& stat) {
    return describeGain(stat.baseStardust, stat.boosterAmount);
}

CrystalAnalyticsStruct getAnalyticsData(int baseStardust) {
    return describeGain(baseStardust, QuellmoorGame::Instance->gameSave->stardustBoosterAmount);
}

// Uses up the part of the booster that it returns. The forecast from a bare amount reads the same
// booster, so it matches this gain only if it is made before the draw.
int drawFromBooster(int amount) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    int& booster = app.gameSave->stardustBoosterAmount;
    const int bonus = boosterShare(amount, booster);
    booster = std::max(0, booster - bonus);
    app.saveGame();
    return bonus;
}

int convertToKeys() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    const int stardust = app.itemStore->Item(*app.stardustType);
    const int level = std::max(0, app.gameSave->starkeyLevel);
    int rest = 0;
    const int keys = newLevelWithStardust(level, stardust, 0, rest) - level;
    if (keys > 0) {
        // The level rises before the balance changes, because a stardust bar that redraws on that
        // change takes its price from the level.
        app.gameSave->starkeyLevel = level + keys;
        // Takes only the price of the keys made: with prices of 10 and 20 and a balance of 35, two
        // keys cost 30 and 5 stays. Saving is left to the caller.
        app.itemStore->consume(app.stardustType->idx, stardust - rest);
        app.itemStore->grant(app.starkeyType->idx, keys);
    }
    return keys;
}

} // namespace Tarvend::Quellmoor::StardustHelper
