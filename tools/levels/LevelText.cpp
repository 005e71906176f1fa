/*
 * Turns a design into the text of a level file, given the strength of an ordinary brick and the
 * scores of the bot and of random play. levelText builds a LevelConfig from the brief, fills in
 * layout, goal and stars, and writes it out below a line that names the motifs. Strength is health
 * as played: playedShare measures what the game's scaling leaves of a stored value, and layoutOf
 * divides by that share beforehand.
 */
#include "levels/LevelText.h"

#include "core/ItemType.h"
#include "core/levels/LevelFile.h"
#include "core/levels/LevelLint.h"
#include "core/levels/LevelPreparation.h"
#include "core/levels/ThemeDef.h"

#include <fmt/format.h>

namespace Tarvend::Quellmoor::Levels {

namespace {

constexpr int CoresPerBrick = 10;
constexpr int SpareCoreBricks = 4; // Coin and red-pack bricks may take their places.
constexpr int ScorePerBrick = 10;
constexpr float BossWeight = 20.0f;
/// In turns. Later worlds draw longer layouts, but living through more of them would only leave their bricks weak.
constexpr int LongestSurvival = 12;

int atLeastOne(float value) {
    return std::max(1, static_cast<int>(std::lround(value)));
}

/// The share of its stored health that a brick of this level is played with.
float playedShare(const Brief& brief) {
    // Sends a brick of 100 through the game's own scaling instead of repeating its formula here.
    // If 80 came out, the share would be 0.8, and a strength of 40 would be stored as 50.
    constexpr int Probe = 100;
    LevelLayout layout{.bricks = {{0, Probe}}};
    if (brief.place.activity == GameActivityType::Normal)
        LevelPreparation::scaleHealth(layout, brief.place.index);
    return static_cast<float>(layout.bricks[0].health) / Probe;
}

int healthOf(const Cell& cell, const Brief& brief, float storedStrength) {
    // A boss has a multiple of ten and no cap: a stored strength of 7 gives 10 * 14 = 140.
    if (cell.block == Block::Boss)
        return 10 * atLeastOne(storedStrength * BossWeight / 10);
    return isBreakable(cell.block)
               ? std::min(atLeastOne(storedStrength * cell.weight), LevelLint::getHealthCap(brief.balls))
               : 1;
}

LevelLayout layoutOf(const Design& design, float strength) {
    LevelLayout layout{.rows = static_cast<int>(design.rows.size()), .anchoringRow = design.anchoringRow};
    const float storedStrength = strength / playedShare(design.brief);
    for (const Design::Row& row : design.rows)
        for (const Cell& cell : row) {
            // Empty cells get an entry too, with block -1, so that the place in the list tells row
            // and column.
            layout.bricks.push_back({static_cast<int>(cell.block), healthOf(cell, design.brief, storedStrength)});
            layout.tiles.push_back({static_cast<int>(cell.floor)});
        }
    return layout;
}

// World 0 becomes the value 1, so LevelTheme has to list the worlds in the order of WorldNames.
LevelTheme kindOf(int world) {
    return static_cast<LevelTheme>(world + 1);
}

void setUpBoss(LevelConfig& level, const Brief& brief, float strength) {
    level.gameTypeTutorial = GameType::Boss;
    level.areaBoss = brief.worldBoss;
    level.bossType = brief.worldBoss ? kindOf(brief.world) : LevelTheme::Tutorial;
    level.bossSize = brief.worldBoss || brief.number > 20 ? 3 : 2;
    level.turnsPerBossDescent = brief.worldBoss ? 2 : 1;
    level.minShieldHealth = static_cast<float>(atLeastOne(strength * 0.25f));
    level.maxShieldHealth = static_cast<float>(atLeastOne(strength * 0.5f));
}

void setUpGoal(LevelConfig& level, const Design& design, float strength) {
    level.gameType = design.brief.type;
    if (level.gameType == GameType::Boss) {
        setUpBoss(level, design.brief, strength);
    } else if (level.gameType == GameType::Collect) {
        const int coreBricks = design.count([](Block block) { return block == Block::Core; });
        level.gameTypeTutorial = GameType::Collect;
        level.coresNeeded = (coreBricks - SpareCoreBricks) * CoresPerBrick;
    } else if (level.gameType == GameType::Survival) {
        level.survivalTurns = std::min(design.brief.rows, LongestSurvival);
        // Half the ball count is the limit: strength 100 with 40 balls gives min(50, 20) = 20, and
        // a threshold of 80.
        level.minHealthNewBlock = std::min(atLeastOne(strength / 2), design.brief.balls / 2);
        level.threateningHealthThreshold = 4 * level.minHealthNewBlock;
    }
}

void setStars(LevelConfig& level, const Design& design, int botScore, int randomScore) {
    constexpr int Rounding = 50;
    constexpr float SecondStar = 0.6f;
    constexpr float AboveChance = 1.1f;
    constexpr float BelowBot = 0.85f;
    // Even breaking them one to a volley scores twice this.
    level.rank1Score = std::max(1, design.count(isBreakable) / 2) * ScorePerBrick;

    // The bot tries every angle before each shot, so good play gets only a share of its score; shots at random should
    // not get there, where the bot leaves room above them.
    const float demand = std::clamp(0.55f + 0.45f * design.brief.difficulty, 0.3f, 0.78f);
    // With 2000 for the bot, 1200 at random and difficulty 0, demand asks for 1100, chance lifts
    // that to 1320, and the limit of 1700 leaves it there. Rounded, the third star needs 1300 and
    // the second, from 792, needs 800.
    const float third = std::min(std::max(demand * static_cast<float>(botScore), AboveChance * randomScore),
                                 BelowBot * static_cast<float>(botScore));
    const auto rounded = [&](float score) { return atLeastOne(score / Rounding) * Rounding; };
    // Keeps the stars in order and at least 50 apart, even where the bot scored nothing.
    level.rank2Score = std::max(rounded(SecondStar * third), level.rank1Score + Rounding);
    level.rank3Score = std::max(rounded(third), level.rank2Score + Rounding);
}

} // namespace

std::string levelText(const Design& design, float strength, int botScore, int randomScore) {
    const Brief& brief = design.brief;
    // The level is given pointers to theme and taughtItem, so both have to live until the text is
    // written.
    ThemeDef theme;
    theme.name = WorldNames[brief.world];
    ItemType taughtItem;
    taughtItem.gaResource = brief.taughtItem;

    LevelConfig level = LevelConfig::create(brief.name(), &theme);
    level.layout = layoutOf(design, strength);
    level.initialBallCount = brief.balls;
    level.hasItemTutorial = !brief.taughtItem.empty();
    level.itemToTutorial = &taughtItem;
    if (brief.place.activity == GameActivityType::Nightmare)
        level.nightmareType = kindOf(brief.world);
    setUpGoal(level, design, strength);
    setStars(level, design, botScore, randomScore);
    return fmt::format("// {}\n{}", fmt::join(design.motifs, ", "), LevelFile::write(level));
}

// The strength at which an ordinary brick's stored health meets the cap: a cap of 100 and a share
// of 0.8 give 80, which is stored as 100 again. Boss health is not capped, so a boss level may go
// twice as far.
float highestStrength(const Brief& brief) {
    const float cap = static_cast<float>(LevelLint::getHealthCap(brief.balls)) * playedShare(brief);
    return brief.type == GameType::Boss ? 2 * cap : cap;
}

} // namespace Tarvend::Quellmoor::Levels
