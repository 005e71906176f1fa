/*
 * Carries out the special move of an area boss, chosen by theme, and takes back what it leaves on
 * the board. AreaBossAction picks the move; dischargeBricks and resetMagma, both called from
 * killBossShields, later undo charges, tints and effects. Between the two, chargedBricks,
 * desertBossLeft and spawnSpecial hold the state.
 */
#include "board/SpawnRandomBricks.h"

#include "board/IceCube.h"
#include "board/boss/BossComponent.h"
#include "board/boss/BossUI.h"
#include "board/effects/BreakEffects.h"
#include "board/effects/BrickVisuals.h"
#include "core/App.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int BricksChargedPerTurn = 10;
constexpr int HealthFromACharge = 100;

} // namespace

void SpawnRandomBricks::AreaBossAction() {
    const LevelTheme kind = levelConfig->bossType;
    // The same three themes whose shields killBossShields crushes.
    if (!bossObj || kind == LevelTheme::Tutorial || kind == LevelTheme::Industrial || kind == LevelTheme::Space)
        return;
    // Handled before the shared trigger, since vanishing has clips of its own.
    if (kind == LevelTheme::NightCloud)
        return setBossVanished(!bossObj->kind.lowered);

    bossAnim->setTrigger("SpreadMagma"); // The one clip of all four actions.
    if (kind == LevelTheme::Magma)
        spreadMagmaAgain();
    else if (kind == LevelTheme::Ice)
        freezeAroundBoss();
    else if (kind == LevelTheme::Desert)
        blowWind();
    else
        chooseRandomBrickstoCharge(BricksChargedPerTurn, gridBoard->bricksIn(gridBoard->all()));
}

void SpawnRandomBricks::spreadMagmaAgain() {
    spawnSpecial = true;
    for (const Brick* magma : bricksOf(BrickTypes::Magma))
        magma->tintFace(BossTint::Heated);
    preEntranceTasks();
}

// The boss's own ice follows shieldStrength and so grows as it weakens, while its neighbours' ice
// follows its present health: with a coefficient of 0.5, a boss at 200 asks for 100 on each tile.
void SpawnRandomBricks::freezeAroundBoss() {
    bossObj->ice->Freeze(roundToInt(shieldStrength()), 1);
    showHealth->showHealth(bossObj->ice->iceNumbers, bossObj->iceHealth());
    for (const BossShieldInfo& place : tilesAroundBoss())
        _tryFreezeBricks(place.location, roundToInt(params().iceSpreadHealthCoeff * bossObj->health.value));
}

/// The clip makes the change.
void SpawnRandomBricks::setBossVanished(bool vanished) {
    // The opposite trigger may still be waiting, and could later reverse this change.
    bossAnim->resetTrigger(vanished ? "Unvanish" : "Vanish");
    bossAnim->setTrigger(vanished ? "Vanish" : "Unvanish");
}

/// Pushes one side of the board a row on, unless the boss leaves only a single column there.
void SpawnRandomBricks::blowWind() {
    updateGridReferences();
    const TileBlock boss = bossObj->coord.footprint();
    const int firstColumn = desertBossLeft ? 0 : boss.col + boss.colSize;
    // On 9 columns with a boss of size 3 at column 3, the left side is columns 0 to 2 and the
    // right side 6 to 8.
    const int width = desertBossLeft ? boss.col : gridBoard->columns - firstColumn;

    std::vector<Ref<Object>> blown;
    for (const Brick* brick : gridBoard->bricksIn({0, firstColumn, gridBoard->rows, width > 1 ? width : 0}))
        blown.emplace_back(brick->object());
    control->slideDesertBossBricks(blown);

    // Flipped even when nothing was blown, so successive calls alternate between the sides.
    desertBossLeft = !desertBossLeft;
    _bossComponent->sandEffect->setActive(true);
    if (wind())
        wind()->SpeedUp();
}

/// Each round walks the bricks with a growing chance of stopping, and charges the first that can be charged.
void SpawnRandomBricks::chooseRandomBrickstoCharge(int numberOfBricks, const std::vector<Brick*>& availableBricks) {
    // With 4 bricks that can all be charged, the thresholds run 0.25, 0.5, 0.75 and 1: the first
    // is picked with a chance of 0.25, the second with 0.75 * 0.5 = 0.375.
    const float step = 1.0f / availableBricks.size();
    for (int round = 0; round < numberOfBricks; ++round) {
        float threshold = step;
        for (Brick* brick : availableBricks) {
            // A brick that wins its draw but cannot be charged leaves the threshold as it is and
            // the walk goes on, so a round may charge nothing.
            if (rng().value() >= threshold) {
                threshold += step;
            } else if (!brick->isItem() && !brick->kind.charged && bossObj != brick) {
                brick->kind.charged = true;
                brick->tintFace(BossTint::Charged);
                chargedBricks.emplace_back(brick);
                break;
            }
        }
    }
}

/// A charge that was not broken in time hardens its brick.
void SpawnRandomBricks::dischargeBricks() {
    // Emptying the list hardens a brick once per charge, say from 30 to 130. Bricks broken through
    // wipeOut are still listed and get skipped here.
    for (const Ref<Brick>& brick : std::exchange(chargedBricks, {})) {
        if (!brick || brick->broken)
            continue;
        brick->kind.charged = false;
        brick->health.value += HealthFromACharge;
        showHealth->showHealth(brick->numbers, brick->health.value);
        brickBreakingEffects->play(brick->position(), BrickTypes::Ice);
        _shouldUpdateBrickVisuals = true;
    }
}

void SpawnRandomBricks::resetMagma() {
    spawnSpecial = false;
    for (const Brick* brick : standingBricks())
        if (bossObj != brick && !brick->kind.charged)
            brick->tintFace(Color::white());
    _bossComponent->sandEffect->setActive(false);
    if (levelConfig->bossType == LevelTheme::Desert && wind()) {
        wind()->SlowDown();
        wind()->InitWind(!desertBossLeft);
    }
}

} // namespace Tarvend::Quellmoor
