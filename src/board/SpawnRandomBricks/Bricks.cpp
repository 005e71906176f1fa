/*
 * Creates bricks, gives them their kind, health and look, and takes them off the board again.
 * placeBrick runs the whole creation, from the template to the entry in brickTable. Removal has
 * two stages: markForDestroy hides a brick and clears its tiles, and destroyBrokenBricks later
 * destroys the object and drops it from _spawnedBricks. In between, a broken brick is still
 * listed, so code walking _spawnedBricks must allow for it or use standingBricks.
 */
#include "board/SpawnRandomBricks.h"

#include "board/IceCube.h"
#include "board/TempBrickTable.h"
#include "board/effects/BreakEffects.h"
#include "board/effects/BrickVisuals.h"
#include "board/effects/ToggleGateSystem.h"
#include "core/levels/LevelConfig.h"
#include "core/levels/ThemeDef.h"

namespace Tarvend::Quellmoor {

namespace {

/// None for a kind whose template has a look of its own.
std::optional<BrickVisual> visualOf(BrickTypes type) {
    switch (type) {
    case BrickTypes::Regular: return BrickVisual::Regular;
    case BrickTypes::Dynamite: return BrickVisual::Dynamite;
    case BrickTypes::Solid: return BrickVisual::Solid;
    case BrickTypes::Stable: return BrickVisual::Stable;
    case BrickTypes::Magma: return BrickVisual::Magma;
    case BrickTypes::Ice: return BrickVisual::Ice;
    case BrickTypes::Binary: return BrickVisual::Binary;
    case BrickTypes::Toggle: return BrickVisual::Toggle;
    case BrickTypes::Cage: return BrickVisual::Cage;
    case BrickTypes::GolfHole: return BrickVisual::GolfHole;
    case BrickTypes::CoreBrick: return BrickVisual::Core;
    case BrickTypes::BossShield: return BrickVisual::BossShield;
    case BrickTypes::GiftBox: return BrickVisual::GiftBox;
    case BrickTypes::Lightning: return BrickVisual::Lightning;
    case BrickTypes::CashCoin: return BrickVisual::CashCoin;
    case BrickTypes::RedPack: return BrickVisual::RedPack;
    default: return std::nullopt;
    }
}

} // namespace

const BlockDef& SpawnRandomBricks::blockDef(int index) const {
    // Bricks keep the address of this entry in typeDef and iceDef, so the theme's list must stay
    // in place while they live.
    return *levelConfig->theme->blockList.at(index);
}

Brick& SpawnRandomBricks::placeBrick(GridCoord tile, const BlockDef& def, int health) {
    Brick& brick = _spawnSpecificBrick(tile, def.basePrefab);
    _initializeLayoutBrick(brick, def, health);
    // Comes last because the entry is made from the kind, which initialization fills in.
    _addToBrickTable(brick);
    return brick;
}

Brick& SpawnRandomBricks::_spawnSpecificBrick(GridCoord tile, const Template& prefab) {
    Object& object = prefab.instantiate(*containerTr, (*gridBoard)[tile]);
    // The number is the list's length before the brick is added. Names can repeat once
    // destroyBrokenBricks has shortened the list.
    object.setName(fmt::format("Brick_{}", _spawnedBricks.size()));
    Brick& brick = *_spawnedBricks.emplace_back(object.require<Brick>());
    gridBoard->locate(brick.coord);
    gridBoard->setBrick(tile, &brick);
    return brick;
}

void SpawnRandomBricks::_initializeLayoutBrick(Brick& brick, const BlockDef& def, int hp) {
    if (brick.ice) {
        brick.ice->spawner = this;
        brick.ice->iceDef = &blockDef(LevelConfig::IceBlockIndex);
    }
    // An hp of -1 asks for a health drawn from the level's ranges.
    brick.health.value = brick.health.maxValue = hp == -1 ? _pickHealth(brick.health.refNumber) : hp;
    showHealth->showHealth(brick.numbers, brick.health.value);
    brick.kind.typeDef = &def;
    // Other shapes keep the type and flags of their template.
    if (brick.kind.shape == BrickShapes::Square)
        assumeKind(brick, def.type);
    // Has to follow assumeKind, which sets the type tested here.
    showHealth->setBaseColor(brick, brick.is(BrickTypes::Solid) ? showHealth->maxHealth : brick.health.value,
                             *levelConfig);
}

void SpawnRandomBricks::assumeKind(Brick& brick, BrickTypes type) {
    brick.kind.type = type;
    if (const auto visual = visualOf(type))
        switchVisual(brick.object(), *visual);

    if (type == BrickTypes::Solid)
        brick.kind.shouldDestroy = false;
    if (type == BrickTypes::Solid || type == BrickTypes::Water)
        brick.kind.destructible = false;
    if (type == BrickTypes::Toggle)
        toggleGates->setOpenClosed(brick.object().require<ToggleGates>(), true);
    if (type == BrickTypes::Boss)
        bossObj = brick;
    // Read after the lines above may have cleared destructible, so solid and water bricks show no
    // number.
    brick.showNumber(brick.kind.destructible && type != BrickTypes::Boss);
}

void SpawnRandomBricks::switchVisual(Object& brickObj, BrickVisual visual) const {
    if (const auto* looks = brickObj.get<SwitchBrickVisualComponent>())
        looks->show(visual);
    else
        Log::warning("[WARNING] null candidate list for {}", brickObj.name());
}

void SpawnRandomBricks::_addToBrickTable(Brick& brick) {
    if (brick.collider)
        brickTable->addEntry(*brick.collider->hitBox, brick.collider->edges, brick.kind);
}

/// The level's ranges divide its progress evenly.
int SpawnRandomBricks::_pickHealth(int reference) const {
    const auto total = static_cast<float>(levelConfig->totalBrickCount);
    // With 100 bricks and 40 remaining, progress is 0.6. Four ranges have bounds at 0.25, 0.5,
    // 0.75 and 1, so the third is used. A reference other than -1 replaces the remaining count.
    const float progress = std::max(0.0f, (total - (reference == -1 ? _remainingBlockCount : reference)) / total);
    float bound = 0.0f;
    for (const Vec2 range : levelConfig->healthRanges) {
        bound += 1.0f / levelConfig->healthRanges.size();
        if (progress <= bound)
            return rng().range(static_cast<int>(range.x), static_cast<int>(range.y) + 1);
    }
    // Reached when there are no ranges or progress lies above the last bound.
    return 1;
}

void SpawnRandomBricks::markForDestroy(Brick& brick) {
    // A second call does nothing, so a charged brick spawns a single charge zone.
    if (std::exchange(brick.broken, true))
        return;
    // Only switched off here, so that pointers held by running loops stay usable until
    // destroyBrokenBricks.
    brick.object().setActive(false);
    gridBoard->clearTileReferences(brick);
    _shouldUpdateBrickVisuals = true;
    if (brick.kind.charged) {
        std::erase(chargedBricks, &brick);
        spawnNewChargeZone(brick.tile());
    }
}

void SpawnRandomBricks::crush(Brick& brick) {
    brickBreakingEffects->play(brick.position(), brick.kind.type);
    markForDestroy(brick);
}

void SpawnRandomBricks::wipeOut(Brick& brick) {
    // Clearing the flag first keeps markForDestroy from spawning a charge zone.
    brick.kind.charged = false;
    crush(brick);
}

void SpawnRandomBricks::destroyBrokenBricks() {
    std::erase_if(_spawnedBricks, [](const Ref<Brick>& brick) {
        if (brick->broken)
            brick->object().destroy();
        return brick->broken;
    });
}

void SpawnRandomBricks::removeAllBricks() {
    // Sets broken directly, since markForDestroy would spawn charge zones; the tile references are
    // dropped together below.
    for (const Ref<Brick>& brick : _spawnedBricks) {
        brick->broken = true;
        brick->object().setActive(false);
    }
    destroyBrokenBricks();
    gridBoard->invalidateTileReferences();
    brickTable->clear();
    _newSpawns.clear();
    bossJailBrick = nullptr;
}

std::vector<Brick*> SpawnRandomBricks::standingBricks() const {
    // A separate list, so a caller may break bricks while walking it; those bricks then remain in
    // it.
    std::vector<Brick*> standing;
    for (const Ref<Brick>& brick : _spawnedBricks)
        if (!brick->broken)
            standing.push_back(brick.get());
    return standing;
}

std::vector<Brick*> SpawnRandomBricks::bricksOf(BrickTypes type) const {
    std::vector<Brick*> matches = standingBricks();
    std::erase_if(matches, [type](const Brick* brick) { return !brick->is(type); });
    return matches;
}

void SpawnRandomBricks::removeItemBricks() {
    std::erase_if(_spawnedBricks, [](const Ref<Brick>& brick) { return brick->isItem(); });
}

void SpawnRandomBricks::shuffleRegularBricks() {
    if (_spawnedBricks.empty())
        return;
    const auto boss = std::ranges::find_if(_spawnedBricks, [](const Ref<Brick>& brick) { return brick->kind.isBoss; });
    if (boss != _spawnedBricks.end())
        std::swap(*boss, _spawnedBricks.back());
    // The boss, if there is one, now stands last, and the bounds leave it out. The final swap
    // brings it to the front: of 5 bricks with the boss at index 2, it goes to 4 and then to 0.
    for (int i = 1; i < SpawnedBrickCount() - 1; ++i)
        std::swap(_spawnedBricks[i], _spawnedBricks[rng().range(0, i)]);
    std::swap(_spawnedBricks.front(), _spawnedBricks.back());
}

void SpawnRandomBricks::sortByRange() {
    if (_spawnedBricks.empty())
        return;
    // After shuffleRegularBricks the front brick is the boss, if there is one. The stable sort
    // keeps the shuffled order among bricks at equal distance.
    const Vec3 centre = _spawnedBricks.front()->position();
    std::ranges::stable_sort(_spawnedBricks, {},
                             [centre](const Ref<Brick>& brick) { return glm::distance(centre, brick->position()); });
}

} // namespace Tarvend::Quellmoor
