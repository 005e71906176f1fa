/*
 * Saves the state of a turn and brings it back, either to retry the turn or to continue after a
 * loss. respawnTurnSnapshot rebuilds the whole board as saved, while continueFromSnapshot rebuilds
 * it moved up and keeps the rows that no longer fit for spawnContinueRow. tryContinue needs no
 * snapshot: it clears the lowest rows of the current board and pushes the boss back. Both snapshot
 * paths throw if no snapshot has been taken.
 */
#include "board/SpawnRandomBricks.h"

#include "board/IceCube.h"
#include "board/boss/BossUI.h"
#include "board/effects/BrickVisuals.h"
#include "board/effects/ToggleGateSystem.h"
#include "board/modes/GameTypeHandler.h"
#include "core/App.h"
#include "play/ShootBalls.h"
#include "ui/kit/FadingMask.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float RetryFadeTime = 0.5f;
constexpr float ContinueFadeTime = 1.0f;
constexpr float ContinueDelay = 0.5f;

} // namespace

void SpawnRandomBricks::takeTurnSnapshot() {
    // Clears broken bricks first so that they are not saved and brought back.
    destroyBrokenBricks();
    GameStateSave& snapshot = _turnSnapshot.emplace();
    snapshot.snapshot(_spawnedBricks);
    snapshot.nextLayoutRowIdx = _nextLayoutRowIdx;
    snapshot.remainingBlockCount = _remainingBlockCount;
    snapshot.loopMultiplier = loopMultiplier;
    if (control->gameTypeHandler)
        control->gameTypeHandler->WriteSnapshot(snapshot);
    if (bossObj)
        snapshotBoss(snapshot);
    control->saveBallCount(snapshot);
    control->saveScore(snapshot);
}

void SpawnRandomBricks::snapshotBoss(GameStateSave& snapshot) const {
    for (const Ref<Brick>& shield : bossShields)
        if (shield)
            snapshot.bossShieldStates.push_back(shield->tile());
    // Saved as one less than the current value, and restoreBoss takes it over unchanged: 3 comes
    // back as 2.
    snapshot.bossActionCounter = _bossActionCounter - 1;
    snapshot.isHidden = bossObj->kind.lowered;
    snapshot.isRightWindZone = !desertBossLeft;
    snapshot.industrialBossDir = industrialBossDir;
    snapshot.capturedBallCount = control->prisoners;
    snapshot.hasJailShield = static_cast<bool>(bossJailBrick);
}

void SpawnRandomBricks::respawnTurnSnapshot() {
    const GameStateSave& snapshot =
        _turnSnapshot.value(); // NOLINT(bugprone-unchecked-optional-access): throws if absent.
    const Ref<GameTypeHandler> mode = control->gameTypeHandler;
    if (mode)
        mode->PreSnapshotRestore();
    control->restoreBallCount(snapshot);
    control->restoreScore(snapshot);

    // The ice states below refer to bricks by their index in _spawnedBricks, so the list must be
    // emptied and refilled in the saved order.
    removeAllBricks();
    for (const BrickData& data : snapshot.bricks)
        rebuild(data);
    for (const IceCubeState& state : snapshot.iceCubeStates) {
        const Brick& brick = *_spawnedBricks.at(state.idx);
        brick.ice->applyIce(state.turn, state.health, state.freezeGoal);
        showHealth->showHealth(brick.ice->iceNumbers, brick.iceHealth());
    }
    _nextLayoutRowIdx = snapshot.nextLayoutRowIdx;
    _remainingBlockCount = snapshot.remainingBlockCount;
    loopMultiplier = snapshot.loopMultiplier;
    // Must come before restoreBoss, which finds the shields by their tiles.
    updateGridReferences();

    if (mode)
        mode->ReadSnapshot(snapshot);
    if (bossObj)
        restoreBoss(snapshot);
    QuellmoorGame::Instance->fadingMask->fadeIn(RetryFadeTime, {control, &ShootBalls::retryCurrentTurnEnd}, true);
}

Brick& SpawnRandomBricks::rebuild(const BrickData& data) {
    Brick& brick = placeBrick({data.row, data.col}, *data.def, data.health);
    // For a Toggle, toggleOn decides whether it can be damaged and shows its number; for a Binary,
    // it decides whether the brick is raised.
    if (data.type == BrickTypes::Toggle) {
        brick.kind.destructible = data.toggleOn;
        brick.showNumber(data.toggleOn);
        toggleGates->setOpenClosed(brick.object().require<ToggleGates>(), data.toggleOn);
    } else if (data.type == BrickTypes::Binary) {
        brick.setLowered(!data.toggleOn);
    } else if (data.type == BrickTypes::Boss) {
        _reinitBossForRetry();
    }
    return brick;
}

void SpawnRandomBricks::restoreBoss(const GameStateSave& snapshot) {
    bossShields.clear();
    for (const ShieldState tile : snapshot.bossShieldStates) {
        Brick* shield = gridBoard->brickAt(tile);
        if (!shield)
            continue;
        bossShields.emplace_back(shield);
        // The snapshot records only that there was a jail, not which shield it was, so the first
        // Cage among the shields becomes the jail brick.
        if (snapshot.hasJailShield && !bossJailBrick && shield->is(BrickTypes::Cage)) {
            bossJailBrick = shield;
            lastBossJailBrickPos = shield->position();
        }
    }

    _bossActionCounter = snapshot.bossActionCounter;
    desertBossLeft = !snapshot.isRightWindZone;
    industrialBossDir = snapshot.industrialBossDir;
    control->prisoners = snapshot.capturedBallCount;
    if (levelConfig->bossType == LevelTheme::NightCloud)
        setBossVanished(snapshot.isHidden);
    if (levelConfig->bossType == LevelTheme::Desert && wind())
        wind()->InitWind(snapshot.isRightWindZone);
}

void SpawnRandomBricks::tryContinue(int killRows, int overallOffset) {
    bool bossIsInTheWay = false;
    // With 12 rows, an offset of 1 and 3 rows to clear, endRow is 11 and rows 8 to 10 are wiped.
    const int endRow = gridBoard->rows - overallOffset;
    for (int row = endRow - killRows; row < endRow; ++row) {
        playLaserAtRow(row);
        for (Brick* brick : gridBoard->getRowObjects(row)) {
            bossIsInTheWay |= brick->is(BrickTypes::Boss);
            // Cores are released before the brick is wiped out, so the player still gets them.
            if (brick->is(BrickTypes::CoreBrick))
                releaseCores(*brick);
            if (!brick->is(BrickTypes::Boss))
                wipeOut(*brick);
        }
    }
    // The boss can cover several of these rows, so it is only noted in the loop and pushed back
    // once afterwards.
    if (bossIsInTheWay)
        pushBossBack();
    destroyBrokenBricks();
    updateGridReferences();
    delayedCall(object(), ContinueDelay, {control, &ShootBalls::continueEnd});
}

void SpawnRandomBricks::pushBossBack() {
    const TileBlock boss = gridBoard->updateWithCornerCoordinate(bossObj->coord);
    const int rows = gridBoard->getMoveUpRows(boss, levelConfig->bossSize);
    // Bricks on the boss's way are wiped out before it moves, so it does not land on them.
    for (Brick* brick : gridBoard->scanBricksOnPath(boss, rows))
        wipeOut(*brick);
    // 3 rows of tile size 1.5 move it 4.5 against the forward direction. Its grid coordinate
    // follows when tryContinue updates the references.
    bossObj->object().setPosition(bossObj->position() - gridBoard->Forward() * (gridBoard->tileSize * rows));
}

void SpawnRandomBricks::continueFromSnapshot(int moveUpRows) {
    removeAllBricks();
    _continueOutsideBricks.clear();
    // Each entry is copied, so moving it up leaves the snapshot as it was.
    for (BrickData data :
         _turnSnapshot.value().bricks) { // NOLINT(bugprone-unchecked-optional-access): throws if absent.
        if (data.type != BrickTypes::Solid && data.type != BrickTypes::Stable)
            data.row -= moveUpRows;
        // With startingRow 1 and a move of 3, a brick from row 5 is rebuilt on row 2, while one
        // from row 3 would be on row 0 and has to wait outside.
        if (data.row < startingRow)
            _continueOutsideBricks.push_back(data);
        else
            rebuild(data);
    }
    // If everything ended up outside, rows are brought in until at least one brick is on the
    // board.
    while (_spawnedBricks.empty() && HasContinueRow())
        spawnContinueRow();
    updateGridReferences();
    QuellmoorGame::Instance->fadingMask->fadeIn(ContinueFadeTime, {control, &ShootBalls::continueEnd}, true);
}

void SpawnRandomBricks::spawnContinueRow() {
    std::vector<Ref<Object>> entering;
    // The condition itself moves each waiting brick down a row, including those that do not enter
    // yet. With startingRow 1, a brick on row 0 enters now and one on row -1 the next time.
    for (BrickData& data : _continueOutsideBricks)
        if (++data.row >= startingRow)
            entering.emplace_back(rebuild(data).object());
    // Bricks that have entered must leave the waiting list, or the next call would rebuild them a
    // row lower.
    std::erase_if(_continueOutsideBricks, [this](const BrickData& data) { return data.row >= startingRow; });
    queueEntrance(entering);
}

} // namespace Tarvend::Quellmoor
