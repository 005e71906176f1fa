/*
 * Sets up the boss brick, grows shields around it, steps it sideways and ends the fight. Both
 * InitBoss and _reinitBossForRetry go through growBoss, which attaches the BossComponent and
 * leaves the HUD to linkBossUI. killBossShields clears what the last action left, picks a step and
 * sheds shields; DoBossSlide carries the step out, and spawnBossShields fills the free tiles
 * around the boss. These steps pass state through members such as bossDir, bossSlidePending and
 * bossInitPending, so their order matters.
 */
#include "board/SpawnRandomBricks.h"

#include "board/SimulationAudioHelper.h"
#include "board/SlideBricks.h"
#include "board/boss/BossComponent.h"
#include "board/boss/BossUI.h"
#include "board/effects/Entrances.h"
#include "core/App.h"
#include "play/ShootBalls.h"
#include "ui/hud/GameSceneUIHub.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float ShiftChance = 1.0f / 3.0f; // To each side.

GameSceneUIHub* hud() {
    return QuellmoorGame::Instance->gameSceneUI.get();
}

/// The others keep theirs, as minions.
bool shedsShields(LevelTheme kind) {
    return kind == LevelTheme::Tutorial || kind == LevelTheme::Industrial || kind == LevelTheme::Space;
}

} // namespace

BossUI* SpawnRandomBricks::bossBar() {
    return hud() ? hud()->bossHealth->get<BossUI>() : nullptr;
}

WindManager* SpawnRandomBricks::wind() {
    return hud() ? hud()->windManager.get() : nullptr;
}

// Set-up

/// The boss was placed on the first tile of its footprint.
void SpawnRandomBricks::InitBoss() {
    // Taken before the shields grow, because shieldStrength divides by it.
    bossStartingHealth = bossObj->health.value;
    // A boss of size 3 moves one tile right and one forward, a boss of size 2 half a tile.
    growBoss(0.5f * (levelConfig->bossSize - 1));
    spawnBossShields();
    updateGridReferences();
    // Cleared after spawnBossShields, since growShield reads it to choose the first state of
    // Industrial gates.
    bossInitPending = false;
    _bossActionCounter = 0;
}

/// The boss was placed on the tile of its middle point.
void SpawnRandomBricks::_reinitBossForRetry() {
    bossObj->health.maxValue = bossStartingHealth;
    // An odd size already has its middle on a tile's centre, an even one on a corner between
    // tiles: size 3 gives 0, size 2 gives 0.5.
    growBoss(0.5f * ((levelConfig->bossSize - 1) % 2));
    if (bossBar())
        bossBar()->ForceBossHealth(bossObj->health);
    control->bossBangPending = false; // The retried volley may have beaten it.
}

void SpawnRandomBricks::growBoss(float shiftInTiles) {
    Brick& boss = *bossObj;
    const auto size = static_cast<float>(levelConfig->bossSize);
    boss.coord.rowSize = boss.coord.colSize = levelConfig->bossSize;
    boss.collider->scale(size);
    boss.object().setPosition(boss.position() +
                              (gridBoard->Right() + gridBoard->Forward()) * (gridBoard->tileSize * shiftInTiles));

    _bossComponent = boss.object().require<BossComponent>();
    _bossComponent->baseTr->setLocalScale(size);
    _bossComponent->iceTr->setLocalScale(size);
    _bossComponent->InitBossComponent(boss, *levelConfig, *this);
    bossAnim = _bossComponent->anim;
    bossUIPending = true;
}

// Needs the HUD, without which hud() and bossBar() are null. It also fetches bossExplosion, so it
// has to run before beginBossKillSequence and killBoss.
void SpawnRandomBricks::linkBossUI() {
    bossUIPending = false;
    bossBar()->InitBossUI(bossObj->health);
    hud()->bossEmblem->sprite = _bossComponent->bossBG->sprite;
    for (const Ref<Image>& eye : hud()->bossEmblemEyes)
        eye->sprite = _bossComponent->eyeRenders.front()->sprite;
    _bossComponent->spaceBossText = hud()->spaceBossText;
    bossExplosion = hud()->bossExplosion;
    bossExplosion->setActive(false);
}

void SpawnRandomBricks::showBossHit() {
    bossAnim->setTrigger("GetHit");
    if (bossBar())
        bossBar()->updateBossHealth(false);
}

// Moving

void SpawnRandomBricks::killBossShields() {
    // Discharging comes first: resetMagma skips bricks still marked as charged, and in the other
    // order they would keep their tint.
    dischargeBricks();
    resetMagma();
    bossSlidePending = !BossStunned();
    if (bossSlidePending)
        bossDir = shiftBoss();
    if (levelConfig->bossType == LevelTheme::Industrial)
        industrialBossDir = (industrialBossDir + 1) % SideCount;
    if (!shedsShields(levelConfig->bossType))
        return;

    for (const Ref<Brick>& shield : std::exchange(bossShields, {})) {
        if (shield && !shield->broken) {
            crush(*shield);
            AudioHelper->playBrickBreakSound(shield->kind.type);
        }
    }
    bossJailBrick = nullptr;
}

/// Decides on this turn's step sideways, and makes room for it.
int SpawnRandomBricks::shiftBoss() {
    const float draw = rng().value();
    // One draw covers both sides: 0.8 gives -1, 0.2 gives 1 and 0.5 leaves the boss in place.
    const int direction = draw > 1.0f - ShiftChance ? -1 : draw < ShiftChance ? 1 : 0;
    if (direction == 0 || (levelConfig->areaBoss && levelConfig->bossType == LevelTheme::Desert))
        return 0;
    if (!bossObj->kind.lowered)
        bossAnim->setTrigger(direction < 0 ? "MoveRight" : "MoveLeft");
    playBossShiftSound = true;
    // A wall turns the step into 0, though the clip and the sound are already set by then.
    return crushBesideBoss(direction) ? direction : 0;
}

/// False when the wall is there.
bool SpawnRandomBricks::crushBesideBoss(int direction) {
    updateGridReferences();
    const TileBlock boss = bossObj->coord.footprint();
    // For a boss of size 3 at column 2, this is column 1 on the left or column 5 on the right.
    const int column = direction < 0 ? boss.col - 1 : boss.col + boss.colSize;
    for (const auto [tile, brick] : gridBoard->scanAdjacentBricks(boss)) {
        if (tile.col != column || brick->broken)
            continue;
        crush(*brick);
        AudioHelper->playBrickBreakSound(brick->kind.type);
    }
    return column >= 0 && column < gridBoard->columns;
}

void SpawnRandomBricks::DoBossSlide() {
    if (bossDir != 0)
        crushBesideBoss(bossDir); // What has slid beside it since it decided.
    quicksandBricks->addBrick(bossObj->object(), bossDir);
    bossSlidePending = false;
    if (std::exchange(playBossShiftSound, false))
        QuellmoorGame::Instance->audioPlayer->playOnce(bossSlide);
}

bool SpawnRandomBricks::canDescentBoss() const {
    // With turnsPerDescent at 3, the counts 0, 3 and 6 allow a descent. It must not be 0, being a
    // divisor.
    return _bossComponent && _bossActionCounter % _bossComponent->turnsPerDescent == 0;
}

// Shields

void SpawnRandomBricks::spawnBossShields() {
    if (!bossObj || bossObj->broken)
        return;
    if (!bossObj->kind.lowered)
        bossAnim->setTrigger("CreateShields");
    updateGridReferences();

    const int health = std::max(1, roundToInt(shieldStrength() * bossObj->health.spreadCoeff));
    const std::vector<BossShieldInfo> candidates = tilesAroundBoss();
    // The share counts all candidates, the boss's own tiles included. A 2 by 2 boss clear of the
    // edges has 16 candidates, 8 of them its own tiles, which brickAt rules out.
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (!gridBoard->brickAt(candidates[i].location))
            growShield(candidates[i], chooseShieldBlock(static_cast<float>(i + 1) / candidates.size()), health);
}

/// The weaker the boss, the stronger.
float SpawnRandomBricks::shieldStrength() const {
    const float healthLeft = static_cast<float>(bossObj->health.value) / bossStartingHealth;
    // With minShieldHealth 10 and maxShieldHealth 50, a boss at a quarter of its starting health
    // gives 40.
    return lerp(levelConfig->maxShieldHealth, levelConfig->minShieldHealth, healthLeft);
}

/// The neighbours of each of its tiles, so its own tiles are among them.
std::vector<SpawnRandomBricks::BossShieldInfo> SpawnRandomBricks::tilesAroundBoss() const {
    const TileBlock boss = bossObj->coord.footprint();
    std::vector<BossShieldInfo> around;
    for (int row = boss.row; row < boss.row + boss.rowSize; ++row) {
        for (int col = boss.col; col < boss.col + boss.colSize; ++col) {
            if (row > startingRow)
                around.push_back({{row - 1, col}, Above});
            if (row < gameOverRow - 1)
                around.push_back({{row + 1, col}, Below});
            if (col > 0)
                around.push_back({{row, col - 1}, LeftOf});
            if (col < gridBoard->columns - 1)
                around.push_back({{row, col + 1}, RightOf});
        }
    }
    return around;
}

int SpawnRandomBricks::chooseShieldBlock(float shareOfCandidates) const {
    // A boss that is not an area boss gets the plain shield block whatever its theme.
    switch (levelConfig->areaBoss ? levelConfig->bossType : LevelTheme::Tutorial) {
    case LevelTheme::Tutorial: return LevelConfig::ShieldBlockIndex;
    case LevelTheme::Magma: return LevelConfig::MagmaBlockIndex;
    case LevelTheme::NightCloud: return LevelConfig::CloudBlockIndex;
    case LevelTheme::Industrial: return LevelConfig::ToggleBlockIndex;
    case LevelTheme::Space:
        // growShield sets bossJailBrick, so there is one cage at a time, and only with the jail
        // full. The share rises to 1 over the candidates, so later ones are likelier to become the
        // cage.
        if (!bossJailBrick && control->prisoners >= control->jailCapacity && shareOfCandidates > rng().value())
            return LevelConfig::CageBlockIndex;
        return BlockIndex::FirstTriangle + rng().range(0, 4);
    default: return BlockIndex::Regular;
    }
}

// For an Industrial boss, the gate on the industrialBossDir side gets true during InitBoss and the
// others false. Later spawns pass the reverse, which the extra flip then turns round.
void SpawnRandomBricks::growShield(BossShieldInfo place, int block, int health) {
    Brick& shield = placeBrick(place.location, blockDef(block), health);
    bossShields.emplace_back(shield);
    if (block == LevelConfig::CageBlockIndex) {
        bossJailBrick = shield;
        lastBossJailBrickPos = shield.position();
    }
    if (levelConfig->bossType == LevelTheme::NightCloud)
        toggleIndividualBrick(shield, bossObj->kind.lowered);
    // After a slide, every gate is flipped once more before the player shoots.
    if (levelConfig->bossType == LevelTheme::Industrial)
        toggleIndividualBrick(shield, (place.dir == industrialBossDir) == bossInitPending);
    splitBrickEffects->addPair(bossObj->object(), shield.object());
}

// The end

/// The volley goes on; the finale follows when the turn ends.
void SpawnRandomBricks::beginBossKillSequence() {
    bossBar()->endPending = true;
    bossBar()->updateBossHealth(true);
    bossExplosion->setActive(true);
    _bossComponent->bossAnims->bossExplosion = bossExplosion;
    control->bossBangPending = true;
}

void SpawnRandomBricks::killBoss() {
    // bossExplosion comes from the HUD, so the boss's world position is converted to screen
    // coordinates.
    bossExplosion->setPosition(Camera::main()->worldToScreen(bossObj->position()));
    bossAnim->play("Explode");
}

} // namespace Tarvend::Quellmoor
