#pragma once

#include "core/levels/GameType.h"
#include "core/levels/LevelLayout.h"

#include <optional>

namespace Tarvend::Quellmoor {

enum class BrickTypes;
struct BossConfig;
struct CentralConfig;
struct ItemType;
struct ThemeDef;

/// One level. The one that is played is a copy, made by `QuellmoorGame::GenerateLevelConfig`.
struct LevelConfig {
    // Places in every theme's `blockList`.
    static constexpr int FirstItemBlockIndex = 8;
    static constexpr int LastItemBlockIndex = 11;
    static constexpr int MagmaBlockIndex = 12;
    static constexpr int IceBlockIndex = 13;
    static constexpr int ToggleBlockIndex = 15;
    static constexpr int CloudBlockIndex = 16;
    static constexpr int CageBlockIndex = 17;
    static constexpr int CoreBlockIndex = 18;
    static constexpr int BossBlockIndex = 20;
    static constexpr int ShieldBlockIndex = 21;
    static constexpr int CashCoinBlockIndex = 25;
    static constexpr int RedPackBlockIndex = 26;
    static constexpr int BlockCount = 27;

    static LevelConfig create(std::string name, const ThemeDef* theme);
    /// A copy without a name, which therefore finds no patch.
    LevelConfig Clone();

    /// A patch that does not fit the game's lists or its own is logged and skipped whole.
    void applyHotfix(const LevelHotfixData& patch, const CentralConfig& settings);
    LevelHotfixData toHotfixData() const;

    std::string name;
    int version = 0;
    const ThemeDef* theme = nullptr;
    const BossConfig* bossConfig = nullptr; ///< Set in a boss level.
    std::optional<LevelLayout> layout;
    int totalBrickCount = 10;
    int initialBallCount = 50;
    int challengeRating = 1;
    int rank1Score = 1;
    int rank2Score = 2;
    int rank3Score = 3;
    int expectedNumberOfShots = 0;
    bool hasSet = false; ///< Has been cloned, or is a clone.

    // Tutorials
    bool hasItemTutorial = false;
    const ItemType* itemToTutorial = nullptr;
    int tutorialTurnNumber = 0;
    GameType gameTypeTutorial = GameType::Classic;

    // The goal
    GameType gameType = GameType::Classic;
    int coresNeeded = 0;
    BrickTypes typeOfCoreNeeded{};
    int requiredSinks = 0;
    int par = 0;
    int survivalTurns = 0;
    LevelTheme nightmareType = LevelTheme::Tutorial;

    // Extra bricks
    int threatLevel = 0;
    int threateningHealthThreshold = 0;
    int minHealthNewBlock = 0;

    // The boss
    int bossSize = 2;
    float maxShieldHealth = 0.0f;
    float minShieldHealth = 0.0f;
    Color bossStartColor = Color::clear();
    Color bossEndColor = Color::clear();
    bool areaBoss = false;
    LevelTheme bossType = LevelTheme::Tutorial;
    int turnsPerBossDescent = 1;

    // Random layouts
    int initialAmount = 5;
    int initialRowRange = 5;
    float initialSpawnProb = 0.5f;
    float newSpawnProb = 0.3f;
    int newSpawnInterval = 1;
    bool tryAssignMeshColor = false;
    std::vector<Vec2> healthRanges;
    std::vector<float> healthRangeWeights;
    std::vector<Template> basePrefabList;
    std::vector<float> basePrefabWeights;
    std::vector<BrickTypes> initialBrickTypeList;
    std::vector<float> initialBrickTypeWeights;
    std::vector<BrickTypes> additionalBrickTypeList;
    std::vector<float> additionalBrickTypeWeights;
};

/// Levels in their order.
struct LevelPack {
    std::string name;
    std::vector<LevelConfig*> levels{};
    std::vector<bool> enabledFlags{}; ///< A level without a set flag is left out of the game.

    static LevelPack create(std::string name) { return {std::move(name)}; }
    std::vector<LevelConfig*> enabledLevels() const;
};

} // namespace Tarvend::Quellmoor
