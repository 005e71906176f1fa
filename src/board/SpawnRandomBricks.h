#pragma once

#include "board/GameStateSave.h"
#include "core/Constants.h"
#include "helpers/ResourceKey.h"
#include "helpers/containers/FixedQueue.h"

#include <deque>

namespace Tarvend::Quellmoor {

class BossComponent;
class BossUI;
class BrickBreakingEffectSystem;
class BrickHighlighter;
class BrickShowUpManager;
class CashCoinHandler;
class CoreHandler;
class CreateBonusLayout;
class GiftBoxHandler;
class IcySpikeSystem;
class LaserBeamEffects;
class QuakeSwipeEffect;
class QuicksandBricks;
class RedPackHandler;
class ReduceHealthOvertime;
class ShootBalls;
class ShowBrickHealthNumbers;
class SimulationAudioHelper;
class SplitBrickEffects;
class TempBrickTable;
class ToggleGateSystem;
class WindManager;
struct BrickPlacement;
struct LevelConfig;
struct RuntimeGameplayParameters;

/// The board's controller: it places a level's layout on the grid, owns every brick, and applies the rules of hits,
/// turns and bosses when the level controller asks. Its code is in `SpawnRandomBricks/`, a file a topic.
class SpawnRandomBricks : public Component {
public:
    /// What `RemainingBlockCount` reads while the layout repeats.
    static constexpr int EndlessBlockCount = 100'000'000;

    // ---- The scene

    Ref<ShootBalls> control;
    Ref<GridBoard> gridBoard;
    Ref<TempBrickTable> brickTable;
    Ref<Object> containerTr; ///< The parent of every brick and floor tile.
    Ref<Object> spawnLineTr;
    Ref<CreateBonusLayout> bonusLayout;
    Ref<ShowBrickHealthNumbers> showHealth;
    Ref<BrickBreakingEffectSystem> brickBreakingEffects, brickHitingEffects;
    Ref<BrickHighlighter> highlighter;
    Ref<BrickShowUpManager> showUpBrickMngr;
    Ref<SplitBrickEffects> splitBrickEffects;
    Ref<LaserBeamEffects> laserBeams;
    Ref<IcySpikeSystem> icySpikes;
    Ref<QuicksandBricks> quicksandBricks;
    Ref<ToggleGateSystem> toggleGates;
    Ref<ReduceHealthOvertime> reduceHPOvertime;
    Ref<QuakeSwipeEffect> quakeSwipe;
    Ref<SimulationAudioHelper> AudioHelper;
    Ref<CoreHandler> _coreHandler;
    Ref<GiftBoxHandler> _giftboxHandler;
    Ref<CashCoinHandler> _cashCoinHandler;
    Ref<RedPackHandler> _redPackHandler;

    const BlockDef* magmaBlockDef = nullptr;
    const BlockDef* chargeZoneBlockDef = nullptr;
    ResourceKey explosionSfx, magmaMultiplySfxKey, laserSfxKey, bossSlide;
    std::array<int, 2> laserDefIndices{9, 10};
    int startingRow = Constants::EntryRow; ///< Where layout rows enter.
    int gameOverRow = 14;                  ///< A brick that gets here ends the level.
    float explodeTime = 0.2f;

    // ---- The level (SetUp.cpp)

    LevelConfig* levelConfig = nullptr;
    int loopMultiplier = 0; ///< How often the layout has begun again.
    int totalHealth = 0;
    int totalDamage = 0;
    bool ironBall = false; ///< Every hit takes all of a brick's health.

    /// Bricks and items, in an order that changes as they go.
    const std::vector<Ref<Brick>>& bricks() const { return _spawnedBricks; }
    int SpawnedBrickCount() const { return static_cast<int>(_spawnedBricks.size()); }
    std::vector<Ref<Object>> SpawnedBricks() const;
    std::vector<const BrickTypeComponent*> SpawnedBrickTypes() const;

    bool HasLayout() const;
    int RemainingBlockCount() const;
    /// The layout's bricks that have yet to enter, whether or not it repeats.
    int unplacedBlockCount() const { return _remainingBlockCount; }
    int LevelBrickCount() const { return _levelBrickCount; }
    /// Some brick would reach the loss row with the next slide.
    bool gameOverImminent() const;
    /// The volley's aftermath is still under way: explosions, eruptions, lightning, spikes or breaking bricks.
    bool effectsRunning() const;

    void updateGridReferences();
    void updateTileReferences();

    /// Shows a skill on the feed, when there is one.
    void announce(int skill) const;

    // ---- Placing and removing (Bricks.cpp)

    /// Puts a brick on the tile; a health of -1 is drawn from the level's ranges.
    Brick& placeBrick(GridCoord tile, const BlockDef& def, int health);
    const BlockDef& blockDef(int index) const;
    void switchVisual(Object& brickObj, BrickVisual visual) const;
    /// Frees the brick's tiles now, and destroys it in the next frame.
    void markForDestroy(Brick& brick);
    void destroyBrokenBricks();

    // For scripted sequences, which expect the boss first.
    void removeItemBricks();
    void shuffleRegularBricks();
    void sortByRange();

    // ---- New bricks (Spawning.cpp)

    void showUpBricks();
    /// True when bricks are entering. With `urgent`, a repeating layout skips its empty rows.
    bool spawnNextLayoutRow(bool urgent);
    /// Beams in lasers, most likely beside strong bricks.
    void spawnRandomLasers(int fromRow, int toRow, int amount);
    /// One plain brick on some empty tile of the rows.
    void _spawnNewBrick(int fromRow, int toRow, int HP);

    // ---- Hits (Hits.cpp, Chains.cpp, Quake.cpp)

    /// Every loss of health but dynamite's and the quake's comes through here. True when the hit broke the brick.
    bool handleBrickHit(Brick& brick, int damage, float ballCritChance = 0.0f, bool isBall = false);
    void updateTurnHealth();
    /// The kind's sound of a hit, once a frame at most.
    void playImpactSfx(BrickTypes type) const;

    void TriggerLaser(Object& item);
    bool StillExploding() const { return !_explosions.empty(); }

    void subtractHealthOverTime(float percent, float duration, int smashThreshold);
    /// Bricks no stronger than the threshold break; the others lose a share of their health.
    void damageHealthAtRow(float percent, int rowFromBottom, int smashThreshold);
    void playLaserAtRow(int row);

    // ---- Items (Items.cpp)

    void clearTriggeredCounters();
    void removeTriggeredItems();
    void removeCrossedLineItems();

    // ---- Between volleys, in the order of a turn (TurnTasks.cpp, Floor.cpp)

    void preSlideTasks();
    void handleQuicksandTiles();
    void handleFallout();
    void toggleToggleBlocks();
    void toggleBinaryBlocks();
    /// Magma splits.
    void preEntranceTasks();
    void SpreadIce();

    void markTileForDestruction(Object& tile);

    // ---- Retry and continue (Snapshot.cpp)

    bool HasSnapshot() const { return _turnSnapshot.has_value(); }
    void takeTurnSnapshot();
    void respawnTurnSnapshot();
    /// Burns away `killRows` rows, the last of them `overallOffset` rows before the grid's end.
    void tryContinue(int killRows, int overallOffset);
    /// Another way to continue: the snapshot, pushed back by some rows. What falls off the top waits to come back.
    void continueFromSnapshot(int moveUpRows);
    bool HasContinueRow() const { return !_continueOutsideBricks.empty(); }
    void spawnContinueRow();

    // ---- The boss (Boss.cpp, BossActions.cpp)

    Ref<Brick> bossObj;
    std::vector<Ref<Brick>> bossShields;
    Vec3 lastBossJailBrickPos{};

    bool BossStunned() const { return _bossStunPending; }
    void setBossStunned(bool stunned) { _bossStunPending = stunned; }
    void incrementBossActionCounter() { ++_bossActionCounter; }
    bool canDescentBoss() const;
    void spawnBossShields();
    void AreaBossAction();
    /// Ends the look of the last area action.
    void resetMagma();
    void killBoss();

private:
    struct Explosion {
        float timer;
        Vec3 centre;
    };
    struct Eruption {
        float timer = 0.0f;
        int damage = 0;
        GridCoord tile;
    };
    struct LightningDamageInfo {
        int damage;
        Ref<Brick> brickObj;
    };
    struct TriggeredLaser {
        BrickTypes type = BrickTypes::Regular;
        GridCoord tile;
    };
    /// The side of the boss that a shield stands on.
    enum Side { Above, RightOf, Below, LeftOf, SideCount };
    struct BossShieldInfo {
        GridCoord location;
        Side dir;
    };

    // SetUp.cpp
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void countLayout();
    void countBrick(const BrickPlacement& cell);
    void placeFirstRows();
    void _createBrickCritChanceTable();
    void refreshBrickVisuals();
    static const RuntimeGameplayParameters& params();
    static bool owns(int skill);
    void announceIfOwned(int skill) const;

    // Bricks.cpp
    Brick& _spawnSpecificBrick(GridCoord tile, const Template& prefab);
    void _initializeLayoutBrick(Brick& brick, const BlockDef& def, int hp);
    void assumeKind(Brick& brick, BrickTypes type);
    void _addToBrickTable(Brick& brick);
    int _pickHealth(int reference) const;
    /// Breaks a brick with its effect, but with neither its score nor its kind's consequences.
    void crush(Brick& brick);
    /// Crushes it so that not even a charge zone is left.
    void wipeOut(Brick& brick);
    void removeAllBricks();
    /// Copies, which stay valid for the frame whatever happens to the board meanwhile.
    std::vector<Brick*> standingBricks() const;
    std::vector<Brick*> bricksOf(BrickTypes type) const;

    // Spawning.cpp
    bool isPlaceable(const BrickPlacement& cell) const;
    int firstRowCount() const;
    int entryRowOf(int layoutRow) const;
    const BrickPlacement* cellLandingOn(int layoutRow, GridCoord tile) const;
    std::vector<Ref<Object>> placeLayoutRow(int layoutRow, int gridRow);
    int nextRowWithTiles(int fromRow) const;
    void queueEntrance(const std::vector<Ref<Object>>& newBricks);
    void weighTilesForLasers(int fromRow, int toRow);
    /// Lasers on empty tiles of the rows, wherever they happen to be.
    std::vector<Ref<Object>> spawnRandomLasersDumb(int fromRow, int toRow, int amount);
    Ref<Object> placeRandomLaser(GridCoord tile);
    void placeBlindly(int fromRow, int toRow, int amount, const std::function<void(GridCoord)>& place);

    // Hits.cpp
    bool applyDamage(Brick& brick, int damage, float ballCritChance, bool isBall);
    bool tramples(const Brick& brick) const;
    float _computeCritChance(float base, const Brick& brick) const;
    void countDamage(int damage, bool threatening);
    void loseHealth(Brick& brick, int amount);
    void FindSpreadTarget(const Brick& brick, int damage);
    void ApplySpreadDamage(const std::vector<Brick*>& bricks, int damage);
    bool kill(Brick& brick);
    bool setOffDeathEffect(Brick& brick);
    void releaseCores(const Brick& brick);
    void showHit(Brick& brick, bool critical);
    void weakenByBall(Brick& brick);

    // Chains.cpp
    void markForExplosion(Vec3 centre);
    void _setOffExplosions();
    bool explode(Vec3 centre);
    void blowUp(Brick& brick);
    void _pushEruption(int damage, GridCoord tile);
    void _processEruptionQueue(float seconds);
    bool erupt(const Eruption& eruption);
    void handleLightning(Brick& origin, int health);
    Routine strikeWithLightning_Co();
    void _processLaserQueue();
    void fireLaser(TriggeredLaser laser);

    // Quake.cpp
    void _filterAndQuellmoorBeforeQuakeDamage(std::vector<Brick*>& bricks, int threshold);

    // Items.cpp
    void spawnNewChargeZone(GridCoord tile);
    void keepIfStable(Brick& item);

    // TurnTasks.cpp
    std::vector<GridCoord> spreadTargets(const Brick& brick, int firstRowAbove) const;
    bool coversForcedRow(const Brick& brick) const;
    void setGates(Brick& brick, bool open);
    void toggleIndividualBrick(Brick& brick, bool state);
    bool _trySplitMagmaInto(GridCoord tile, const Brick& parent, int health);
    void _tryFreezeBricks(GridCoord tile, int hp);

    // Floor.cpp
    Object& _spawnSpecificTile(GridCoord tile, int tileIndex);
    bool isNotOccupiedTile(GridCoord tile) const;
    int _applyQuicksand(TileTypes floor, int offset);
    void SpawnFallOutTiles(Vec3 centerPos);
    void removeSpentTiles();

    // Snapshot.cpp
    void snapshotBoss(GameStateSave& snapshot) const;
    Brick& rebuild(const BrickData& data);
    void restoreBoss(const GameStateSave& snapshot);
    void pushBossBack();

    // Boss.cpp
    void InitBoss();
    void _reinitBossForRetry();
    void growBoss(float shiftInTiles);
    void linkBossUI();
    void showBossHit();
    static BossUI* bossBar();
    static WindManager* wind();
    void killBossShields();
    int shiftBoss();
    bool crushBesideBoss(int direction);
    void DoBossSlide();
    float shieldStrength() const;
    std::vector<BossShieldInfo> tilesAroundBoss() const;
    int chooseShieldBlock(float shareOfCandidates) const;
    void growShield(BossShieldInfo place, int block, int health);
    void beginBossKillSequence();

    // BossActions.cpp
    void spreadMagmaAgain();
    void freezeAroundBoss();
    void setBossVanished(bool vanished);
    void blowWind();
    void chooseRandomBrickstoCharge(int numberOfBricks, const std::vector<Brick*>& availableBricks);
    void dischargeBricks();

    std::vector<Ref<Brick>> _spawnedBricks;
    std::vector<Ref<Object>> _newSpawns; ///< Placed, but not yet shown.
    int _remainingBlockCount = 0;
    int _levelBrickCount = 0;
    int _nextLayoutRowIdx = 0;
    std::vector<std::pair<BrickTypes, float>> _brickCritChances;
    bool _shouldUpdateBrickVisuals = false;
    bool _triggeredItem = false;

    std::vector<Ref<TileTypeComponent>> _spawnedTiles;
    std::vector<Ref<FalloutCounter>> fallOutTimers;
    std::vector<Ref<Object>> tilesToRemove;

    std::deque<Explosion> _explosions;
    // Each holds one entry a tile at most, and refuses any more.
    FixedQueue<Eruption> _eruptions;
    FixedQueue<TriggeredLaser> _laserQueue;
    std::vector<Ref<Brick>> conductors;
    std::deque<LightningDamageInfo> lightiningDamageGroup;
    RoutineId _lightning;

    std::optional<GameStateSave> _turnSnapshot;
    std::vector<BrickData> _continueOutsideBricks;

    Ref<BossComponent> _bossComponent;
    Ref<Animator> bossAnim;
    Ref<Object> bossExplosion;
    Ref<Brick> bossJailBrick;
    std::vector<Ref<Brick>> chargedBricks;
    int bossStartingHealth = 1;
    int _bossActionCounter = 0;
    int bossDir = 0;
    int industrialBossDir = 0;
    bool bossInitPending = true;
    bool bossUIPending = false;
    bool bossSlidePending = false;
    bool playBossShiftSound = false;
    bool _bossStunPending = false;
    bool spawnSpecial = false; ///< The magma boss's action shows.
    bool desertBossLeft = false;
};

} // namespace Tarvend::Quellmoor
