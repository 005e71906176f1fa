/*
 * Assembles the board: the grid, the brick spawner, sounds, health display, slides, effects and
 * mode handlers. buildBoard creates the central parts first and links the spawner and the shooting
 * control to each other and to the shared parts. The helpers then hang further systems on child
 * nodes and copy references out of the board, so they have to run after that wiring. Finished
 * slides report back to the control by events. The game's hub must exist beforehand, because
 * settings and item types are read from it.
 */
#include "scenes/board/BoardScene.h"

#include "board/CreateBonusLayout.h"
#include "board/ReduceHealthOvertime.h"
#include "board/SimulationAudioHelper.h"
#include "board/SlideBricks.h"
#include "board/SpawnRandomBricks.h"
#include "board/TempBrickTable.h"
#include "board/effects/BrickVisuals.h"
#include "board/modes/BigBang.h"
#include "board/modes/PrizeHandlers.h"
#include "core/App.h"
#include "play/ShootBalls.h"
#include "scenes/board/BoardParts.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

/// Prizes are caught when they fall out of this: only its lower edge is within their reach.
constexpr Rect FallingRoom{{-100.0f, BoardArea.min.y}, {100.0f, 100.0f}};

GridBoard& addGrid(Node root) {
    // The origin lies at the centre of the top left tile, not at the corner of the area. With
    // tiles of 2 it is 1 unit right of the left edge and 1 unit below the top.
    const Node origin = root.child("Grid").at(BoardArea.min.x + 0.5f * TileSize, BoardArea.max.y - 0.5f * TileSize);
    origin->setLocalRotation({90.0f, 0.0f, 0.0f}); // Rows run down the screen.
    auto& grid = origin.add<GridBoard>();
    grid.originTr = origin;
    return grid;
}

SimulationAudioHelper& addSounds(Node node) {
    using enum BrickTypes;
    // The two helpers differ in their last value alone, 0.04 for hits and 0.06 for breaks, so it
    // is set in one place for a whole list.
    const auto hit = [](BrickTypes type, const char* name) { return HitSoundInfo{type, soundKey(name), 0.04f}; };
    const auto crack = [](BrickTypes type, const char* name) { return HitSoundInfo{type, soundKey(name), 0.06f}; };
    auto& sounds = node.add<SimulationAudioHelper>();
    sounds.HitSounds = {hit(Regular, "hit"),      hit(Solid, "hit_solid"), hit(Ice, "hit_ice"),
                        hit(Magma, "hit_magma"),  hit(Water, "hit_water"), hit(Binary, "hit_cloud"),
                        hit(Toggle, "hit_metal"), hit(Cage, "hit_metal"),  hit(Boss, "hit_boss")};
    sounds.BreakSounds = {crack(Regular, "break"),       crack(Ice, "break_ice"),      crack(Magma, "break_magma"),
                          crack(Binary, "break_cloud"),  crack(Toggle, "break_metal"), crack(Cage, "break_metal"),
                          crack(Lightning, "lightning"), crack(GolfHole, "golf")};
    // Five thresholds stand beside five combo sounds in the same rising order, from 50 with combo1
    // to 300 with combo5. Change both lists together.
    sounds.comboThresholds = {50, 100, 150, 220, 300};
    for (const char* combo : {"combo1", "combo2", "combo3", "combo4", "combo5"})
        sounds.comboSFX.push_back(soundKey(combo));
    return sounds;
}

// The ordinary slide is stored in the control and the quicksand drift in the board, yet both tell
// the control when they are done. Both work on the board's grid, which must be set by now.
void addSlides(Node root, SpawnRandomBricks& board, ShootBalls& control) {
    auto& slide = root.child("Slide").add<SlideBricks>();
    slide.gridBoard = board.gridBoard;
    // Quick at first, then settling: 80% of the way is covered in the first 35% of the time.
    slide.slideCurve = {{0.0f, 0.0f}, {0.35f, 0.8f}, {1.0f, 1.0f}};
    slide.OnSlideComplete.add(control, &ShootBalls::onSlideComplete);
    control.slideBricks = slide;

    auto& drift = root.child("Quicksand").add<QuicksandBricks>();
    drift.gridBoard = board.gridBoard;
    drift.slideCurve = Ease::inOutQuad;
    drift.onComplete.add(control, &ShootBalls::onQuicksandComplete);
    board.quicksandBricks = drift;
}

/// Things that hop out of a brick and fall off the board.
ParticleSystem& addFalling(Node node, const Sprite& sprite, float size) {
    auto& prizes = node.add<ParticleSystem>();
    prizes.sprite = sprite;
    prizes.size = {size};
    // Centred on 90 degrees, with 30 to either side, so prizes hop up and fan out before gravity
    // takes them down.
    prizes.direction = {60.0f, 120.0f};
    prizes.speed = {3.0f, 8.0f};
    prizes.spin = {-120.0f, 120.0f};
    prizes.gravityModifier = 4.5f;
    // Far longer than a fall takes, so a prize leaves through the lower edge of the trigger volume
    // and does not expire on its way.
    prizes.lifetime = {1000.0f};
    prizes.triggerVolume = FallingRoom;
    prizes.sortingLayer = SortingLayer::Effects;
    return prizes;
}

CoreHandler& addCores(Node node) {
    auto& handler = node.add<CoreHandler>();
    handler.collectCoreSFXKey = soundKey("core");
    const Node stream = node.child("Falling Cores");
    handler.soloParticle = addFalling(stream, boardPicture("effects/core"), 1.1f);
    // Replaces the upward hop: 270 degrees is straight down, and cores stray at most 8 degrees
    // from it.
    handler.soloParticle->direction = {262.0f, 278.0f};
    handler.soloParticle->speed = {5.0f, 9.0f};
    // Cores start spread over 1.4 units, which keeps them inside a tile of 2.
    handler.soloParticle->area = Vec2(0.7f * TileSize);
    handler.psDictionary[BrickTypes::CoreBrick] = handler.soloParticle;
    // The helper sits on the same node as the particle system and passes on to the handler, so the
    // handler reference must be set here.
    stream.add<CoreParticleHelper>().coreHandler = handler;
    return handler;
}

GiftBoxHandler& addGifts(Node node, const QuellmoorGame& app) {
    auto& handler = node.add<GiftBoxHandler>();
    handler.crystalChance = 0.6f;
    handler.powerUpChance = 0.88f;
    handler.soundKeys = {soundKey("gift_burst"), soundKey("coin"), soundKey("stardust"), soundKey("item")};
    // A stream has one sprite and its catcher one item type, so every item gets its own pair. The
    // streams enter particleSystems in the order of this list. A new prize needs an entry here,
    // and its type needs an icon.
    for (const ItemType* item : {app.coinType, app.stardustType, app.quakeType, app.addBallType, app.addLaserType,
                                 app.noSlideType, app.retryType, app.resurrectType}) {
        const Node stream = node.child("Falling Gifts");
        // Coins are drawn at 1.2, the other items at 1.8.
        handler.particleSystems.emplace_back(addFalling(stream, item->icon, item == app.coinType ? 1.2f : 1.8f));
        auto& catcher = stream.add<GiftParticleHelper>();
        catcher.giftBoxHandler = handler;
        catcher.itemType = item;
    }
    return handler;
}

CashCoinHandler& addCashCoins(Node node, const QuellmoorGame& app) {
    auto& handler = node.add<CashCoinHandler>();
    handler.soundKey = soundKey("cash");
    handler.cashCoinParticle = addFalling(node.child("Falling Coins"), app.cashCoinType->icon, 1.3f);
    // Unlike gifts and cores, these coins expire by time, after 0.9 seconds instead of 1000, and
    // their stream gets no catcher. The higher speed of 9 to 14 throws them further in that short
    // life.
    handler.cashCoinParticle->lifetime = {0.9f};
    handler.cashCoinParticle->speed = {9.0f, 14.0f};
    return handler;
}

BigBangManager& addMeter(Node node) {
    auto& meter = node.add<BigBangManager>();
    meter.updateCurve = Ease::outQuad;
    meter.updateTime = 0.4f;
    meter.fullChargeSound = soundKey("charge_full");
    // The fader is a component on a child node, and its colours are set through the meter's
    // reference, so it has to be assigned first.
    meter.fader = node.child("Fader").add<BigBangUIFader>();
    meter.fader->light = Color::hex(0xFF5CE8);
    meter.fader->dark = Color::hex(0x3A1A5E);
    meter.fader->charged = Color::hex(0xFFC93C);
    return meter;
}

// Creates the handlers for the special modes and prizes. Those for cores, gifts, cash coins and
// red packs go to both the board and the control, so the two work with the same instance. The
// meter, survival and golf handlers go to the control alone.
void addModes(Node root, SpawnRandomBricks& board, ShootBalls& control) {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    control.bbm = addMeter(root.child("Meter"));
    control.survivalHandler = root.child("Survival").add<SurvivalHandler>();
    control.golfHandler = root.child("Golf").add<GolfHandler>();
    board._coreHandler = control.coreHandler = addCores(root.child("Collect"));
    board._giftboxHandler = control.giftHandler = addGifts(root.child("Gifts"), app);
    board._cashCoinHandler = control.cashCoinHandler = addCashCoins(root.child("Cash Coins"), app);
    board._redPackHandler = control.redPackHandler = root.child("Red Packs").add<RedPackHandler>();
}

} // namespace

void buildBoard(Node root, ShootBalls& control) {
    const CentralConfig& settings = *QuellmoorGame::Instance->settings;
    GridBoard& grid = addGrid(root);
    const Node node = root.child("Bricks");
    auto& board = node.add<SpawnRandomBricks>();
    board.control = control;
    board.containerTr = node;
    board.spawnLineTr = grid.originTr;
    // Both definitions come from the first theme, whichever theme is played. The theme list must
    // not be empty, and the first block list must reach both indices.
    board.magmaBlockDef = settings.themeList.front().blockList[LevelConfig::MagmaBlockIndex];
    board.chargeZoneBlockDef = settings.themeList.front().blockList[BlockIndex::ChargeZone];
    board.explosionSfx = soundKey("explosion");
    board.magmaMultiplySfxKey = soundKey("magma_split");
    board.laserSfxKey = soundKey("laser");
    board.bossSlide = soundKey("boss_slide");

    control.spawner = board;
    // One grid serves both sides. This must come before addSlides and addEffects, which copy
    // board.gridBoard into their systems.
    control.gridBoard = board.gridBoard = grid;
    control.brickTable = board.brickTable = node.add<TempBrickTable>();
    control.AudioHelper = board.AudioHelper = addSounds(node);
    control.showHealth = board.showHealth = node.add<ShowBrickHealthNumbers>();
    // Keeps a pointer to the hub's settings, not a copy, so they must outlive the board.
    board.showHealth->settings = &settings;
    board.showHealth->highlightDuration = 0.08f;
    board.reduceHPOvertime = node.add<ReduceHealthOvertime>();
    // Uses the same health display as the board, which is why showHealth is created above.
    board.reduceHPOvertime->showHealth = board.showHealth;

    // Thin enough that one good volley can clear it.
    board.bonusLayout = node.add<CreateBonusLayout>();
    board.bonusLayout->_minHP = 4;
    board.bonusLayout->_maxHP = 16;
    board.bonusLayout->_perlinThreshold = 0.45f;
    board.bonusLayout->_perlinXCoeff = board.bonusLayout->_perlinYCoeff = 0.3f;

    // These calls come last because they read what is set above. Slides, effects and modes get
    // separate child nodes.
    addSlides(root, board, control);
    addEffects(root.child("Effects"), board, control);
    addModes(root.child("Modes"), board, control);
}

} // namespace Tarvend::Quellmoor::Scenes
