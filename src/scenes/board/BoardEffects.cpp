/*
 * Wires up the visual effects of the board: breaks, hits, entrances, splits, lasers, spikes,
 * gates, highlights and hit marks. addEffects gives the systems nodes of their own and stores them
 * in the board or in the shooting control, which reach them through those fields. Many systems
 * take a builder function as their prefab, so the nodes for single effects are made later, from
 * these functions. board.gridBoard must be set before addEffects is called, because some systems
 * take it over while they are set up.
 */
#include "scenes/board/BoardParts.h"

#include "board/SpawnRandomBricks.h"
#include "board/effects/BreakEffects.h"
#include "board/effects/BrickVisuals.h"
#include "board/effects/Entrances.h"
#include "board/effects/IcySpikeSystem.h"
#include "board/effects/ToggleGateSystem.h"
#include "core/App.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr Color Ember = Color::hex(0xFF8A3C);
constexpr Color Frost = Color::hex(0x9FE8FF);
constexpr Color Spark = Color::hex(0xFFE94A);

// Collects the pictures by number, starting at 0: "burst" with 7 frames needs effects/burst-0 to
// effects/burst-6. A picture set and its frameCount have to change together.
SpriteAnimation animation(const std::string& name, int frameCount, Color tint, float scale) {
    SpriteAnimation result{
        .frameInterval = 0.045f, .playScale = Vec3(scale), .tintColor = tint, .sortingLayer = SortingLayer::Effects};
    for (int frame = 0; frame < frameCount; ++frame)
        result.frames.push_back(boardPicture(fmt::format("effects/{}-{}", name, frame)));
    return result;
}

SpriteAnimation burst(Color tint, float scale = 1.7f) {
    return animation("burst", 7, tint, scale);
}

// The component draws with the child and scales the child too, so playing an animation at another
// scale leaves the slot's own node as it is.
void buildAnimationSlot(Node node) {
    auto& slot = node.add<AnimateSpriteComponent>();
    const Node frame = node.image("Frame", {}).size(TileSize).additive();
    slot.renderer = frame;
    slot.scaleTr = frame;
}

// Extends the plain slot with shards. The base must be built first, since the last line looks up
// the component that it adds.
void buildBreakSlot(Node node) {
    buildAnimationSlot(node);
    ParticleSystem& shards = addSparks(node.child("Shards"), boardPicture("effects/shard"), 7, 11.0f, 0.6f);
    // Replaces the longer range set by addSparks. The longest shard life, 0.31 seconds, stays just
    // under the 0.315 seconds that 7 frames of 0.045 seconds take.
    shards.lifetime = {0.22f, 0.31f};
    shards.unscaled = true;
    node.get<AnimateSpriteComponent>().shards = shards;
}

/// Sparks that reach about one tile, or two once a skill has widened the kind's effect.
PSBrickEffectManager& addParticleBreak(Node parent, int block, const char* picture, Color color) {
    // Both lambdas capture by value, since the prefabs are used after this function has returned.
    // Of picture only the pointer is copied, so pass a string literal. Reach 1 gives 14 sparks
    // with a top speed of 10, reach 2 gives 28 with a top speed of 20.
    const auto sparks = [=](int reach) {
        return [=](Node node) {
            auto& effect = node.add<TileEffectComponent>();
            effect.effectPS = addSparks(node, boardPicture(picture), 14 * reach, 10.0f * reach, 1.1f);
            effect.effectPS->palette = {color, color, Color::white()};
            // Slightly more than the longest spark life of 0.55 seconds, so the sparks can fade
            // out before the effect is over.
            effect.duration = 0.6f;
        };
    };
    const Node node = parent.child("Particles");
    auto& manager = node.add<PSBrickEffectManager>();
    manager.targetBrickTypeIdx = block;
    manager.regularPrefab = sparks(1);
    manager.empoweredPrefab = sparks(2);
    manager.containerTr = node;
    return manager;
}

// Sets up two systems of the same class. The one for breaks has bursts by brick type, slots with
// shards and three particle managers; the one for hits has a single short flash and plain slots.
void addBreakEffects(Node root, SpawnRandomBricks& board) {
    using enum BrickTypes;
    auto& breaks = root.child("Breaks").add<BrickBreakingEffectSystem>();
    breaks.playerPrefab = [](Node node) { buildBreakSlot(node); };
    breaks.defaultEffect = burst(Color::hex(0xBFE8FF));
    breaks.defaultCriticalEffect = burst(Color::hex(0xFFC93C), 2.4f);
    // Types missing from this list have no burst of their own here; defaultEffect is the general
    // one. Dynamite gets scale 3.2 against the usual 1.7.
    breaks.typeEffectMapList = {{Dynamite, burst(Ember, 3.2f)},
                                {Magma, burst(Ember)},
                                {Ice, burst(Frost)},
                                {Lightning, burst(Spark)},
                                {CoreBrick, burst(Color::hex(0xFF5CE8))}};
    // Magma and ice have a second, larger burst: 2.6 instead of 1.7.
    breaks.specialTypeEffectMapList = {{Magma, burst(Ember, 2.6f)}, {Ice, burst(Frost, 2.6f)}};
    breaks.shouldUseNewEffects = true;
    breaks.magmaEffects = addParticleBreak(root, LevelConfig::MagmaBlockIndex, "effects/spark", Ember);
    breaks.iceEffects = addParticleBreak(root, LevelConfig::IceBlockIndex, "effects/shard", Frost);
    breaks.lightningEffects = addParticleBreak(root, BlockIndex::Lightning, "effects/bolt", Spark);
    board.brickBreakingEffects = breaks;

    auto& hits = root.child("Hits").add<BrickBreakingEffectSystem>();
    hits.playerPrefab = [](Node node) { buildAnimationSlot(node); };
    hits.avoidDuplication = true;
    // Takes the grid that buildBoard has already put into the board; set up earlier, this would be
    // an empty reference.
    hits.gridBoard = board.gridBoard;
    // Critical hits flash like regular ones. The 3 frames last 0.135 seconds.
    hits.defaultEffect = hits.defaultCriticalEffect = animation("flash", 3, Color::white().withAlpha(0.7f), 1.0f);
    board.brickHitingEffects = hits;
}

BallHitBrickNumberSystem& addHitMarks(Node node, const char* picture, float size) {
    auto& marks = node.add<BallHitBrickNumberSystem>();
    marks.mark = boardPicture(picture);
    marks.numberScale = Vec2(size);
    marks.moveCurve = Ease::outQuad;
    // A mark pops up from 0.4 to full size by 40% of its time, then shrinks to nothing.
    marks.scaleCurve = {{0.0f, 0.4f}, {0.4f, 1.0f}, {1.0f, 0.0f}};
    marks.sortingLayer = SortingLayer::Effects;
    return marks;
}

/// A laser rides in the carrier, which comes down the beam.
void buildBeamDown(Node node) {
    constexpr float CarrierHeight = 8.0f;
    const Node carrier = node.child("Carrier");
    // The beam is pinned at its left end and turned by 90 degrees, so its 30 units of length run
    // away from the node along the vertical instead of being centred on it.
    const Node beam =
        node.image("Beam", boardPicture("effects/beam")).size(30.0f, 2.4f).pivot(Anchor::Left).angle(90.0f);
    const Node ring = node.image("Ring", Sprite("ui/ring")).size(TileSize);
    for (const Node part : {beam, ring})
        part.additive().sorted(SortingLayer::Effects);
    auto& animator = node.add<Animator>();
    // The parts end one after another: the carrier lands at 0.45 seconds, the beam is gone at 0.5,
    // and the ring spreads from 0.6 to 2.2 times its size until 0.8.
    animator.addClip("Show", 0.8f)
        .moveY(carrier, {{0.0f, CarrierHeight}, {0.45f, 0.0f}})
        .fade(beam, {{0.0f, 1.0f}, {0.5f, 0.0f}})
        .fade(ring, {{0.0f, 1.0f}, {0.8f, 0.0f}})
        .scale(ring, {{0.0f, 0.6f}, {0.8f, 2.2f}});
    // Beam and ring start invisible, so nothing shows before the clip is played.
    for (const Node part : {beam, ring})
        part.get<CanvasGroup>().alpha = 0.0f;
}

void addEntrances(Node root, SpawnRandomBricks& board, ShootBalls& control) {
    auto& lift = root.child("Lift").add<LavaShowUpEffects>();
    lift.cameraTr = control.viewCam->object();

    auto& entrance = root.child("Entrance").add<BrickShowUpManager>();
    entrance.showUpEffect = lift;
    entrance.minionEntranceTime = 0.25f;
    entrance.beamDownEffectPrefab = [](Node node) { buildBeamDown(node); };
    // The control hears of the end of an entrance through this event; without it,
    // onEntranceCompletion would not be called from here.
    entrance.OnEntranceCompletion.add(control, &ShootBalls::onEntranceCompletion);
    board.showUpBrickMngr = entrance;

    board.splitBrickEffects = root.child("Splits").add<SplitBrickEffects>();
    board.splitBrickEffects->expandTime = 0.35f;
    board.splitBrickEffects->moveCurve = board.splitBrickEffects->scaleCurve = Ease::outCubic;
}

void addBeamsAndSpikes(Node root, SpawnRandomBricks& board) {
    const Node beams = root.child("Beams");
    auto& lasers = beams.add<LaserBeamEffects>();
    lasers.containerTr = beams;
    lasers.lineWidth = 1.2f;
    // The width runs from full to zero, so a beam thins out rather than being cut off.
    lasers.widthCurve = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    lasers.beamPrefab = [](Node node) {
        node.add<Line>().sprite = boardPicture("effects/beam");
        node.additive().sorted(SortingLayer::Effects);
    };
    board.laserBeams = lasers;

    const Node flight = root.child("Spikes");
    auto& spikes = flight.add<IcySpikeSystem>();
    spikes.spawner = board;
    spikes.gridBoard = board.gridBoard;
    spikes.containerTr = flight;
    // The last key is at 0.5, so a spike covers its whole way in the first half of the curve's
    // range.
    spikes.flyCurve = Curve::straight({{0.0f, 0.0f}, {0.5f, 1.0f}});
    spikes.spikePrefab = [](Node node) {
        node.image("Spike", boardPicture("effects/spike")).size(1.8f).sorted(SortingLayer::Effects);
    };
    board.icySpikes = spikes;
}

} // namespace

// Sets the common look and returns the system, so that callers can override single values
// afterwards, as the shards do with lifetime. Speed and size are upper limits: a speed of 11 gives
// sparks between 4.4 and 11, and a size of 0.6 gives 0.36 to 0.6.
ParticleSystem& addSparks(Node node, const Sprite& sprite, int count, float speed, float size) {
    auto& sparks = node.add<ParticleSystem>();
    sparks.sprite = sprite;
    sparks.burst = count;
    sparks.speed = {0.4f * speed, speed};
    sparks.size = {0.6f * size, size};
    sparks.lifetime = {0.3f, 0.55f};
    sparks.rotation = {0.0f, 360.0f};
    sparks.spin = {-400.0f, 400.0f};
    sparks.drag = 3.0f;
    sparks.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    sparks.additive = true;
    sparks.sortingLayer = SortingLayer::Effects;
    return sparks;
}

void addEffects(Node root, SpawnRandomBricks& board, ShootBalls& control) {
    addBreakEffects(root, board);
    addEntrances(root, board, control);
    addBeamsAndSpikes(root, board);

    board.toggleGates = root.child("Gates").add<ToggleGateSystem>();
    board.toggleGates->openOffset = 0.44f;

    const Node highlights = root.child("Highlights");
    board.highlighter = highlights.add<BrickHighlighter>();
    board.highlighter->containerTr = highlights;
    board.highlighter->particlePrefab = [](Node node) {
        // The builder adjusts the returned system directly, since addSparks takes no colour.
        addSparks(node, boardPicture("effects/bolt"), 5, 5.0f, 0.9f).color = Spark;
    };

    // Ordinary and critical marks are separate systems, as picture and size belong to the system.
    // Critical marks are more than twice as large, 1.3 against 0.6.
    control.hitBrickNumbers = addHitMarks(root.child("Hit Marks"), "effects/spark", 0.6f);
    control.hitBrickNumbers->additive = true;
    control.critBrickNumbers = addHitMarks(root.child("Critical Marks"), "effects/crit", 1.3f);
}

} // namespace Tarvend::Quellmoor::Scenes
