#include "core/levels/LevelConfig.h"

#include "core/CentralConfig.h"
#include "core/Constants.h"
#include "core/hotfix/LevelHotfixData.h"

namespace Tarvend::Quellmoor {

namespace {

/// Copies the fields that a level and a patch have alike.
void copySharedFields(const auto& from, auto& to) {
    to.version = from.version;
    to.totalBrickCount = from.totalBrickCount;
    to.initialBallCount = from.initialBallCount;
    to.rank1Score = from.rank1Score;
    to.rank2Score = from.rank2Score;
    to.rank3Score = from.rank3Score;
    to.tutorialTurnNumber = from.tutorialTurnNumber;
    to.gameType = from.gameType;
    to.gameTypeTutorial = from.gameTypeTutorial;
    to.coresNeeded = from.coresNeeded;
    to.typeOfCoreNeeded = from.typeOfCoreNeeded;
    to.bossSize = from.bossSize;
    to.maxShieldHealth = from.maxShieldHealth;
    to.minShieldHealth = from.minShieldHealth;
    to.areaBoss = from.areaBoss;
    to.bossType = from.bossType;
}

bool kindsExist(const auto& cells, std::ptrdiff_t kindCount) {
    return std::ranges::all_of(cells, [&](const auto& cell) { return cell.typeIdx >= -1 && cell.typeIdx < kindCount; });
}

/// Far above any level's, and far enough below the limit of an `int` that the board's sums and growth stay within it.
constexpr std::int64_t MostHealthOfALevel = 100'000'000;

bool healthFits(const std::vector<BrickPlacement>& bricks) {
    std::int64_t total = 0;
    for (const BrickPlacement& brick : bricks)
        total += std::max(brick.health, 0);
    return total <= MostHealthOfALevel;
}

/// Far above any level's, and few enough that a volley of them still flies out in reasonable time.
constexpr int MostBallsOfALevel = 10'000;

template <class Enum>
bool upTo(Enum value, Enum last) {
    return value >= Enum{} && value <= last;
}

/// False for a number that is no number.
template <class Number>
bool within(Number value, Number least, Number most) {
    return value >= least && value <= most;
}

bool shieldsFit(const LevelHotfixData& patch) {
    constexpr auto most = static_cast<float>(MostHealthOfALevel);
    return within(patch.minShieldHealth, 0.0f, most) && within(patch.maxShieldHealth, 0.0f, most);
}

/// How many boss bricks stand on the board from the start, and how many enter with a later row.
std::pair<int, int> bossesOf(const LevelLayout& layout) {
    std::pair<int, int> found;
    for (int row = 0; row < layout.rows; ++row) {
        for (int col = 0; col < layout.columns; ++col) {
            const BrickPlacement* cell = layout.cellAt(row, col);
            if (cell && cell->isBrick() && cell->typeIdx == LevelConfig::BossBlockIndex)
                ++(row < layout.firstRowCount(Constants::EntryRow) ? found.first : found.second);
        }
    }
    return found;
}

/// The board sets its boss up once, as the level starts: a boss brick that enters later would never be set up. And a
/// level read as a boss level is won by clearing its board only when its boss is beaten: without a boss, a goal of
/// clearing could never be reached there.
const char* bossFlawOf(const LevelLayout& layout, const LevelHotfixData& patch, const LevelConfig& level) {
    const auto [atStart, later] = bossesOf(layout);
    if (later > 0)
        return "a boss brick lies in a row that enters the board after the start";
    const bool clearingWins = patch.gameType == GameType::Classic || patch.gameType == GameType::Boss;
    if (level.bossConfig && clearingWins && atStart == 0)
        return "a boss level has no boss on the board at the start";
    return nullptr;
}

/// Why the patch cannot be applied; null when it can.
const char* flawOf(const LevelHotfixData& patch, const LevelConfig& level, const CentralConfig& settings) {
    if (patch.themeIdx < 0 || patch.themeIdx >= std::ssize(settings.themeList))
        return "themeIdx names no theme";
    if (patch.tutorialItemIdx >= std::ssize(settings.itemTypes))
        return "tutorialItemIdx names no item";
    if (!upTo(patch.gameType, GameType::Bonus) || !upTo(patch.gameTypeTutorial, GameType::Bonus) ||
        !upTo(patch.bossType, LevelTheme::Storm))
        return "a game type or boss type is unknown";
    if (!kindsExist(patch.bricks, LevelConfig::BlockCount) ||
        !kindsExist(patch.tiles, std::ssize(settings.themeList[patch.themeIdx].tileList)))
        return "a typeIdx names no kind";
    if (!healthFits(patch.bricks))
        return "the bricks hold too much health";
    if (patch.initialBallCount < 1 || patch.initialBallCount > MostBallsOfALevel)
        return "initialBallCount is out of range";
    if (!shieldsFit(patch))
        return "a shield's health is out of range";
    // The values below size the board's work: the boss's tiles, and the rows that come onto the board.
    if (!within(patch.bossSize, 1, Constants::BoardColumns))
        return "bossSize must be positive and no wider than the board";
    if (!within(patch.rows, 1, Constants::MaxRows) || !within(patch.columns, 1, Constants::BoardColumns))
        return "rows or columns are out of range";
    if (!within(patch.anchoringRow, 0, Constants::BoardRows))
        return "anchoringRow lies off the board";
    if (level.layout) {
        LevelLayout result = *level.layout;
        result.applyHotfix(patch);
        if (std::int64_t{patch.rows} * patch.columns > std::min(std::ssize(result.bricks), std::ssize(result.tiles)))
            return "rows and columns exceed the cells";
        if (const char* flaw = bossFlawOf(result, patch, level))
            return flaw;
    }
    return nullptr;
}

} // namespace

LevelConfig LevelConfig::create(std::string name, const ThemeDef* theme) {
    return {.name = std::move(name), .theme = theme};
}

LevelConfig LevelConfig::Clone() {
    hasSet = true;
    LevelConfig copy = *this;
    copy.name.clear();
    return copy;
}

void LevelConfig::applyHotfix(const LevelHotfixData& patch, const CentralConfig& settings) {
    if (const char* flaw = flawOf(patch, *this, settings))
        return Log::error("[HOTFIX] Skipped the patch of {}: {}", name, flaw);

    copySharedFields(patch, *this);
    theme = &settings.themeList[patch.themeIdx];
    hasItemTutorial = patch.tutorialItemIdx >= 0;
    itemToTutorial = hasItemTutorial ? &settings.itemTypes[patch.tutorialItemIdx] : nullptr;
    if (layout)
        layout->applyHotfix(patch);
}

LevelHotfixData LevelConfig::toHotfixData() const {
    LevelHotfixData patch;
    copySharedFields(*this, patch);
    patch.themeIdx = theme->index;
    patch.tutorialItemIdx = hasItemTutorial ? itemToTutorial->idx : -1;
    if (layout) {
        patch.columns = layout->columns;
        patch.rows = layout->rows;
        patch.anchoringRow = layout->anchoringRow;
        patch.bricks = layout->bricks;
        patch.tiles = layout->tiles;
    }
    return patch;
}

std::vector<LevelConfig*> LevelPack::enabledLevels() const {
    std::vector<LevelConfig*> enabled;
    for (std::size_t i = 0; i < std::min(levels.size(), enabledFlags.size()); ++i)
        if (enabledFlags[i])
            enabled.push_back(levels[i]);
    return enabled;
}

} // namespace Tarvend::Quellmoor
