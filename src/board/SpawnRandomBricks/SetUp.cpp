/*
 * Sets up the level and drives the board each frame. onCreate fetches the level config and sizes
 * the queues, and onStart counts the layout, places its first rows and hides the bricks until
 * their entrance. onUpdate then runs explosions and eruptions, cleans up after them and sends new
 * bricks in. Other code here keeps the grid in step with the bricks' positions and answers
 * questions about the board's state.
 */
#include "board/SpawnRandomBricks.h"

#include "board/CreateBonusLayout.h"
#include "board/effects/BreakEffects.h"
#include "board/effects/BrickVisuals.h"
#include "board/effects/Entrances.h"
#include "board/effects/IcySpikeSystem.h"
#include "core/App.h"
#include "economy/techtree/TechtreeManager.h"
#include "play/ShootBalls.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/SkillFeedManager.h"
#include "ui/hud/bonus/BonusGameUI.h"

namespace Tarvend::Quellmoor {

namespace {

// Uncounted types stay out of the level's brick count and total health, yet countBrick still
// includes them in _remainingBlockCount.
bool countsAsBrick(BrickTypes type) {
    using enum BrickTypes;
    constexpr BrickTypes Uncounted[] = {Solid, HorizontalLaser, VerticalLaser, AddBall, UpShoot, Boss};
    return std::ranges::find(Uncounted, type) == std::end(Uncounted);
}

} // namespace

void SpawnRandomBricks::onCreate() {
    levelConfig = QuellmoorGame::Instance->GenerateLevelConfig();
    if (levelConfig->gameType == GameType::Bonus)
        bonusLayout->_generateAndFillLayout(*levelConfig);
    // For a level with a layout, countLayout replaces this with its own count.
    _remainingBlockCount = levelConfig->totalBrickCount;
    const int tileCount = gridBoard->rows * gridBoard->columns;
    _eruptions.initialize(tileCount);
    _laserQueue.initialize(tileCount);
}

void SpawnRandomBricks::onStart() {
    if (HasLayout()) {
        // Counting has to come first, because placeLayoutRow takes 1 off _remainingBlockCount for
        // each brick it places.
        countLayout();
        placeFirstRows();
    }
    updateGridReferences();
    updateTileReferences();
    if (bossObj)
        InitBoss();
    for (const Ref<Brick>& brick : _spawnedBricks)
        brick->object().setActive(false);
    _createBrickCritChanceTable();
}

/// Counts what will come onto the board, so that the level ends when that is used up.
void SpawnRandomBricks::countLayout() {
    _remainingBlockCount = 0;
    // The maximum starts at 0 so that the first counted brick raises it.
    showHealth->minHealth = 1;
    showHealth->maxHealth = 0;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): every level read from its file has one.
    const LevelLayout& layout = *levelConfig->layout;
    for (int row = 0; row < layout.rows; ++row) {
        for (int col = 0; col < layout.columns; ++col) {
            // A null cell is one that makes no brick on the board. Counting it would leave
            // _remainingBlockCount above zero for good.
            if (const BrickPlacement* cell = cellLandingOn(row, {entryRowOf(row), col}))
                countBrick(*cell);
        }
    }
    levelConfig->totalBrickCount = _remainingBlockCount;

    // The bonus layout holds one brick that never enters.
    if (levelConfig->gameType == GameType::Bonus) {
        --_levelBrickCount;
        if (const Ref<GameSceneUIHub> hud = QuellmoorGame::Instance->gameSceneUI)
            hud->bonusGameUI->maxBricks = _levelBrickCount;
    }
}

void SpawnRandomBricks::countBrick(const BrickPlacement& cell) {
    ++_remainingBlockCount;
    if (countsAsBrick(blockDef(cell.typeIdx).type)) {
        ++_levelBrickCount;
        totalHealth += cell.health;
        showHealth->maxHealth = std::max(showHealth->maxHealth, cell.health);
    }
}

/// The layout's first row lands deepest.
void SpawnRandomBricks::placeFirstRows() {
    const LevelLayout& layout =
        *levelConfig->layout; // NOLINT(bugprone-unchecked-optional-access): every level read from its file has one.
    // This may exceed the number of layout rows, hence the min in the loop; spawnNextLayoutRow
    // then finds no rows left.
    _nextLayoutRowIdx = firstRowCount();
    for (int row = 0; row < std::min(_nextLayoutRowIdx, layout.rows); ++row) {
        const int gridRow = entryRowOf(row);
        placeLayoutRow(row, gridRow);
        // The tile list may be shorter than the layout's grid, so the index is checked against its
        // size. A type outside the theme's list leaves the tile without a floor.
        for (int col = 0; col < layout.columns && layout.indexOf(row, col) < std::ssize(layout.tiles); ++col) {
            const int floor = layout.tiles[layout.indexOf(row, col)].typeIdx;
            if (floor >= 0 && floor < std::ssize(levelConfig->theme->tileList) &&
                gridBoard->isValidTile({gridRow, col}))
                _spawnSpecificTile({gridRow, col}, floor);
        }
    }
}

void SpawnRandomBricks::_createBrickCritChanceTable() {
    const auto& blocks = levelConfig->theme->blockList;
    const auto& chances = params().brickCritChances;
    _brickCritChances.clear();
    // Pairs the two lists up to the length of the shorter one. If a type occurs twice, the later
    // chance replaces the earlier: 0.1 and then 0.3 leaves a single entry of 0.3.
    for (std::size_t i = 0; i < std::min(blocks.size(), chances.size()); ++i) {
        std::erase_if(_brickCritChances, [&](const auto& entry) { return entry.first == blocks[i]->type; });
        _brickCritChances.emplace_back(blocks[i]->type, chances[i]);
    }
}

void SpawnRandomBricks::onUpdate() {
    showHealth->checkHighlights(_spawnedBricks);
    // Explosions and eruptions run before the refresh, so a brick they break through
    // handleBrickHit is cleared away in the same frame.
    _setOffExplosions();
    _processEruptionQueue(Time::unscaledDelta());
    // The flag is lowered before the refresh, so a request raised during it is kept for the next
    // frame.
    if (std::exchange(_shouldUpdateBrickVisuals, false))
        refreshBrickVisuals();
    if (!_newSpawns.empty())
        showUpBrickMngr->enterPendingBricks(std::exchange(_newSpawns, {}));
    if (bossUIPending && bossBar())
        linkBossUI();
}

void SpawnRandomBricks::refreshBrickVisuals() {
    // Broken bricks and spent tiles go first, so the loop below does not recolour bricks that are
    // about to vanish.
    destroyBrokenBricks();
    removeSpentTiles();
    for (const Ref<Brick>& brick : _spawnedBricks)
        if (!brick->isItem() && !brick->is(BrickTypes::Solid) && !brick->kind.lowered)
            showHealth->setBaseColor(*brick, brick->health.value, *levelConfig);
}

std::vector<Ref<Object>> SpawnRandomBricks::SpawnedBricks() const {
    std::vector<Ref<Object>> objects;
    for (const Ref<Brick>& brick : _spawnedBricks)
        objects.emplace_back(brick->object());
    return objects;
}

std::vector<const BrickTypeComponent*> SpawnRandomBricks::SpawnedBrickTypes() const {
    std::vector<const BrickTypeComponent*> types;
    for (const Ref<Brick>& brick : _spawnedBricks)
        types.push_back(&brick->kind);
    return types;
}

bool SpawnRandomBricks::HasLayout() const {
    return levelConfig->layout.has_value();
}

int SpawnRandomBricks::RemainingBlockCount() const {
    return control->looping ? EndlessBlockCount : _remainingBlockCount;
}

bool SpawnRandomBricks::gameOverImminent() const {
    return std::ranges::any_of(_spawnedBricks, [this](const Ref<Brick>& brick) {
        const bool threatens =
            !brick->broken && !brick->is(BrickTypes::Stable) && (brick->kind.destructible || brick->kind.shouldDestroy);
        // Taller bricks count as at most 2 rows. With gameOverRow at 9, a one-row brick threatens
        // from row 8, and a brick of 2 or 3 rows from row 7.
        return threatens && brick->coord.row + std::min(2, brick->coord.rowSize) >= gameOverRow;
    });
}

bool SpawnRandomBricks::effectsRunning() const {
    return StillExploding() || _eruptions.Size() > 0 || _lightning.running() || icySpikes->Running() ||
           brickBreakingEffects->Running();
}

// Works out coordinates from world positions, so call it after bricks have moved and before
// looking anything up by tile.
void SpawnRandomBricks::updateGridReferences() {
    std::vector<CoordinateComponent*> coords;
    for (const Ref<Brick>& brick : _spawnedBricks) {
        // Its position is still between tiles, so it keeps the coordinate it already has; the
        // second loop still enters it in the grid.
        if (splitBrickEffects->isGrowing(brick->object()))
            continue; // It is on its way to the tile it was placed on.
        brick->coord.worldPos = brick->position();
        coords.push_back(&brick->coord);
    }
    gridBoard->getTileCoordinates(coords);
    // All references are wiped before they are set again, or a moved brick would also remain on
    // its old tile. Broken bricks are left out, so their tiles read as empty.
    gridBoard->invalidateTileReferences();
    for (const Ref<Brick>& brick : _spawnedBricks)
        if (!brick->broken)
            gridBoard->setTileReferences(*brick);
}

void SpawnRandomBricks::updateTileReferences() {
    gridBoard->setTileTypes(_spawnedTiles);
}

const RuntimeGameplayParameters& SpawnRandomBricks::params() {
    return *QuellmoorGame::Instance->inGameGameplayParams;
}

bool SpawnRandomBricks::owns(int skill) {
    return QuellmoorGame::Instance->techtreeMngr->rankAt(skill) > 0;
}

// Does nothing when there is no skill feed.
void SpawnRandomBricks::announce(int skill) const {
    if (control->skillFeed)
        control->skillFeed->queueSkill(skill);
}

void SpawnRandomBricks::announceIfOwned(int skill) const {
    if (owns(skill))
        announce(skill);
}

} // namespace Tarvend::Quellmoor
