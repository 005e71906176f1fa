/*
 * Brings the bricks closer to the player after a volley and decides whether the next turn begins
 * or the level is lost. preSlideTasks() opens the phase, _slideBricks() moves the board by one
 * row, and onSlideComplete() checks the line before the post-slide tasks update tiles and bring in
 * a new row. Slide and tasks repeat while additionalSlideRows calls for it. After that
 * stepPostSliding() is polled until entrances, boss actions and rescues are over. levelStage and
 * flags such as _newBlocksReady and desertBossSlide carry the state between these steps.
 */
#include "play/ShootBalls.h"

#include "board/Brick.h"
#include "board/GridBoard.h"
#include "board/Skills.h"
#include "board/SlideBricks.h"
#include "board/SpawnRandomBricks.h"
#include "board/boss/BossUI.h"
#include "board/effects/Entrances.h"
#include "board/modes/GameTypeHandler.h"
#include "core/App.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/SkillFeedManager.h"
#include "ui/hud/powerups/PowerUpEffects.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr float SlideTime = 0.5f;
constexpr float WindSlideTime = 1.1f;

Vec3 oneRow(const GridBoard& grid) {
    return grid.Forward() * grid.tileSize;
}

} // namespace

// ---- The slide

void ShootBalls::preSlideTasks() {
    // stepStage() does no work of its own for PreSliding, so the turn moves on when
    // onPreSlideTasksComplete() is called.
    levelStage = LevelStages::PreSliding;
    spawner->preSlideTasks();
}

// A skipped slide still goes through onSlideComplete(), so the line check and the tasks after a
// slide take place even though no brick moved.
void ShootBalls::onPreSlideTasksComplete() {
    if (skillFeed)
        skillFeed->Reset();
    if (!_skipSliding && !settings->disableSliding)
        return _slideBricks();
    // Otherwise the flag has to survive until stepPostSliding() clears it, since
    // slideDesertBossBricks() tests it as well.
    if (!bossActsAfterSlide())
        endNoSlide();
    onSlideComplete();
}

/// No-slide then lasts through the boss's action too, which keeps the desert's wind off the bricks.
bool ShootBalls::bossActsAfterSlide() const {
    return levelConfig->areaBoss || levelConfig->bossType == LevelTheme::Desert;
}

void ShootBalls::endNoSlide() {
    _skipSliding = false;
    if (_gameSceneUI && _gameSceneUI->hourglassEffect->frozenEffectObj)
        _gameSceneUI->hourglassEffect->frozenEffectObj->setActive(false);
}

void ShootBalls::_slideBricks() {
    bool keepBoss = false;
    if (currentType == GameType::Boss) {
        // A boss board moves one row per turn, without catching up. The counter is advanced before
        // canDescentBoss() is asked, and the boss is held in place when the answer is no.
        additionalSlideRows = 0;
        spawner->incrementBossActionCounter();
        keepBoss = !spawner->canDescentBoss();
    } else if (const int rowsShort = threatLevel - gridBoard->findLowestRow(); rowsShort > 0) {
        // Extra rows bring the bricks down to threatLevel. With threatLevel 8 and the lowest brick
        // in row 5 the shortfall is 3, and it is measured again on each repeated slide. Solid or
        // stable bricks in the rows above threatLevel, or no blocks left to come, cancel the extra
        // rows.
        additionalSlideRows = immobileBrickNearSpawn() || spawner->RemainingBlockCount() <= 0 ? 0 : rowsShort;
    }
    levelStage = LevelStages::Sliding;
    slideBricks->slide(spawner->SpawnedBricks(), oneRow(*gridBoard), SlideTime, keepBoss);
}

bool ShootBalls::immobileBrickNearSpawn() const {
    return std::ranges::any_of(gridBoard->bricksIn({0, 0, threatLevel, GridBoard::Stride}), [](const Brick* brick) {
        return brick->is(BrickTypes::Solid) || brick->is(BrickTypes::Stable);
    });
}

void ShootBalls::slideDesertBossBricks(std::span<const Ref<Object>> targets) {
    if (_skipSliding)
        return;
    // Marks the slide as the wind's, so that onSlideComplete() does not run the post-slide tasks a
    // second time. stepPostSliding() also waits while it is set.
    desertBossSlide = true;
    slideBricks->slide(targets, oneRow(*gridBoard), WindSlideTime);
}

void ShootBalls::onSlideComplete() {
    // A slide can finish after the result is decided, and must not start another turn or a second
    // ending.
    if (resultIsIn())
        return;
    spawner->ironBall = false;
    _updateBallVisuals(wornBallVisual());
    spawner->updateGridReferences();

    // Read and cleared in one step before the branches, so the flag can't linger when the wind
    // pushes a brick over the line. That case still ends the level like any other slide.
    const bool byWind = std::exchange(desertBossSlide, false);
    if (_anyBrickCrossedLine())
        onGameOverPending();
    else if (byWind)
        return;
    else if (additionalSlideRows > 0)
        performBossAction();
    else
        spawner->handleQuicksandTiles();
}

// ---- After the slide

void ShootBalls::performBossAction() {
    if (resultIsIn())
        return;
    levelStage = LevelStages::BossAction;
    spawner->spawnBossShields();
    performPostSlideTasks();
}

void ShootBalls::performPostSlideTasks() {
    levelStage = LevelStages::PostSliding;
    // A finale takes over from here. The stage stays PostSliding, and stepStage() holds back
    // stepPostSliding() while it plays.
    if (startPendingBang())
        return;

    // Fixed before the counter changes below. Tile effects run once per turn, on the last slide,
    // and not once for each extra row.
    const bool lastSlide = additionalSlideRows == 0;
    spawner->updateGridReferences();
    if (lastSlide)
        runTileTasks();
    spawner->removeCrossedLineItems();
    const bool entering = spawnNextRow();
    _newBlocksReady = !entering;

    if (!lastSlide && spawner->RemainingBlockCount() > 0) {
        --additionalSlideRows;
        return _slideBricks();
    }
    // Extra rows were planned but no blocks remain, so the slides end early. The tile tasks were
    // skipped above in expectation of a later slide and have to run now.
    if (!lastSlide) {
        additionalSlideRows = 0;
        spawner->updateGridReferences();
        runTileTasks();
    }

    if (currentType == GameType::Boss && _gameSceneUI)
        _gameSceneUI->bossHealth->require<BossUI>().updateBossHealth(true);
    if (currentType == GameType::Survival) {
        survivalHandler->Score();
        _trySpawnAdditionalBricks();
    }
}

void ShootBalls::runTileTasks() {
    spawner->handleFallout();
    spawner->toggleToggleBlocks();
    spawner->toggleBinaryBlocks();
    spawner->preEntranceTasks();
    // A stunned boss loses its action for this turn; startNextTurn() lifts the stun afterwards.
    bossActionPending = levelConfig->areaBoss && !spawner->BossStunned();
    spawner->SpreadIce();
}

/// True when bricks have begun to enter.
bool ShootBalls::spawnNextRow() {
    if (spawner->HasContinueRow() || spawner->RemainingBlockCount() <= 0 || !spawner->HasLayout())
        return false;
    return spawner->spawnNextLayoutRow(_allBricksCleared());
}

/// Keeps a survival level dangerous, by dropping bricks among the rows nearest the player.
void ShootBalls::_trySpawnAdditionalBricks() {
    constexpr float HealthPerBall = 0.66f;
    const int weakest = std::max(1, levelConfig->minHealthNewBlock);
    const int cap = floorToInt(static_cast<float>(ballCount) * HealthPerBall);
    int missing = levelConfig->threateningHealthThreshold - gridBoard->GetThreateningHealth(threatLevel + 1);
    // With 30 balls the cap is 19 (30 times 0.66, rounded down). If 30 health is missing and the
    // weakest brick has 5, a first brick of 12 leaves 18 and a second of 14 leaves 4, which ends
    // the loop. weakest is at least 1, so the shortfall shrinks on each pass. A cap no higher than
    // weakest adds nothing.
    while (std::min(cap, missing) > weakest) {
        const int health = rng().range(weakest, std::min(cap, missing));
        spawner->_spawnNewBrick(threatLevel, spawner->gameOverRow - 1, health);
        missing -= health;
    }
    spawner->updateGridReferences();
    spawner->updateTileReferences();
}

// ---- Towards the next turn

void ShootBalls::stepPostSliding() {
    // Polled each frame in PostSliding, so returning simply means trying again on the next one.
    // The conditions cover entering bricks, rows being cleared, the wind's slide and splitting
    // bricks.
    if (!_newBlocksReady || _clearingRows || desertBossSlide || spawner->splitBrickEffects->RunningEffect())
        return;
    spawner->updateGridReferences();
    // The flag is cleared as the action starts, so it runs once; later frames pass this point when
    // the waits above are over.
    if (std::exchange(bossActionPending, false))
        return runAreaBossAction();

    const bool inDanger = spawner->gameOverImminent();
    // Final stand comes before last chance and ends this pass: it sets _clearingRows, which blocks
    // the method until continueEnd() clears it.
    if (inDanger && tryFinalStand())
        return;
    if (inDanger)
        tryLastChance();
    showWarning(inDanger);

    if (bossActsAfterSlide()) {
        bossActionOver = false;
        endNoSlide();
    }
    startNextTurn(false);
}

void ShootBalls::runAreaBossAction() {
    // These two take their shields back every turn; the others' stay on as ordinary bricks.
    if (levelConfig->bossType != LevelTheme::Industrial && levelConfig->bossType != LevelTheme::Space)
        spawner->bossShields.clear();
    spawner->AreaBossAction();
}

bool ShootBalls::tryFinalStand() {
    if (_finalStandUsedCount >= params().finalStandUsage)
        return false;
    ++_finalStandUsedCount;
    _clearingRows = true;
    spawner->tryContinue(1, 1);
    announceSkill(Skill::FinalStand);
    return true;
}

void ShootBalls::tryLastChance() {
    if (_lastChanceUsedCount >= params().lastChanceUsage)
        return;
    ++_lastChanceUsedCount;
    burnRow(spawner->gameOverRow - 1, params().lastChanceDamageCoeff);
    announceSkill(Skill::LastChance);
}

void ShootBalls::burnRow(int row, float share) {
    spawner->playLaserAtRow(row);
    // damageHealthAtRow() is given the row counted from the opposite end: on a board of 12 rows,
    // row 9 becomes 2. playLaserAtRow() takes the row unchanged.
    spawner->damageHealthAtRow(share, gridBoard->rows - 1 - row, 0);
}

// ---- Losing, and coming back

bool ShootBalls::_anyBrickCrossedLine() const {
    return std::ranges::any_of(spawner->bricks(), [this](const Ref<Brick>& brick) {
        // Bricks up to two rows tall count as crossing within one tile of the avatar, taller ones
        // within half their height, so four rows give two tiles. The distance is signed along
        // Forward(), so a brick already past the avatar counts too.
        const float reach = std::max(1.0f, static_cast<float>(brick->coord.rowSize) * 0.5f) * gridBoard->tileSize;
        return mustBeBroken(*brick) &&
               glm::dot(avatarTr->position() - brick->position(), gridBoard->Forward()) <= reach;
    });
}

void ShootBalls::onGameOverPending() {
    countTowardsInterstitial();
    levelStage = LevelStages::LevelEnding;
    _app->audioPlayer->stopLooping(warningKey, true);
    if (!offerContinueVideo())
        _gameSceneUI->continueDlgToggle->open();
}

void ShootBalls::continueEnd() {
    _clearingRows = false;
    if (resultIsIn())
        return;
    spawner->updateGridReferences();
    showWarning(spawner->gameOverImminent());
    if (currentType != GameType::Boss && boardFinished())
        return completeLevel();

    // Returns to the polled stage with the waits lifted, so stepPostSliding() can go on to the
    // next turn without another slide or boss action.
    levelStage = LevelStages::PostSliding;
    _newBlocksReady = true;
    bossActionPending = desertBossSlide = false;
    bossActionOver = currentType == GameType::Boss && levelConfig->areaBoss;
    _app->audioPlayer->resumeBgm(_bgmKey);
}

} // namespace Tarvend::Quellmoor
