/*
 * Plays short effects on the board as bricks break and beams fire. A brick's effect is offered
 * first to the particle manager of its kind, and a sprite animation is used when that does not
 * play. Brick effects and beams are taken from an `ObjectStock`, listed with their time, and put
 * back from `onUpdate` when that time is up. Tile effects are instead created once for each tile
 * and switched on and off. Sprite animations run on unscaled time, the other timers on
 * `Time::delta()`.
 */
#include "board/effects/BreakEffects.h"

#include "core/App.h"

namespace Tarvend::Quellmoor {

void TileEffectComponent::start() const {
    if (useParticle)
        effectPS->play();
}

void PSBrickEffectManager::initialize(const LevelConfig& level) {
    constexpr int LargestStock = 32;
    constexpr int UsualStep = 16;
    const int count =
        level.layout
            ? static_cast<int>(std::ranges::count(level.layout->bricks, targetBrickTypeIdx, &BrickPlacement::typeIdx))
            : 0;
    _shouldPlayEffect = targetBrickTypeIdx >= 0 && count > 0;
    if (!_shouldPlayEffect)
        return;
    // The stock follows the number of matching bricks: 10 bricks give 10 objects and a step of 16,
    // 20 give 20 and a step of 20, and 100 give min(32, 50) = 32 and a step of 16.
    const bool many = count > LargestStock;
    _stock.initialize(isEmpowered() ? empoweredPrefab : regularPrefab, *containerTr,
                      many ? std::min(LargestStock, count / 2) : count, many ? UsualStep : std::max(UsualStep, count));
}

bool PSBrickEffectManager::isEmpowered() const {
    const RuntimeGameplayParameters& params = *QuellmoorGame::Instance->inGameGameplayParams;
    return (targetBrickTypeIdx == LevelConfig::IceBlockIndex && params.iceSpikeRange > 1) ||
           (targetBrickTypeIdx == LevelConfig::MagmaBlockIndex && params.eruptionRange > 1);
}

void PSBrickEffectManager::playAt(Vec3 position) {
    if (!_shouldPlayEffect)
        return;
    const auto& effect = _stock.take(position).require<TileEffectComponent>();
    effect.start();
    _runningEffects.push_back({effect.duration, effect.object()});
}

void PSBrickEffectManager::onUpdate() {
    advanceAll(_runningEffects, [this](RunningEffect& running) {
        running.duration -= Time::delta();
        if (running.duration <= 0.0f)
            _stock.putBack(*running.effect);
        return running.duration > 0.0f;
    });
}

void BrickBreakingEffectSystem::onCreate() {
    // `playsOnTile` dereferences the grid, so the check is switched off when there is none.
    avoidDuplication = avoidDuplication && gridBoard;
    _stock.initialize(playerPrefab, object(), extendStep, extendStep);
}

Routine BrickBreakingEffectSystem::prepareParticles_Co() {
    // Until this frame has passed, `_newEffectReady` is false and `play` uses sprite animations
    // for every kind.
    co_await nextFrame();
    _newEffectReady = shouldUseNewEffects;
    for (const Ref<PSBrickEffectManager>& manager : {magmaEffects, iceEffects, lightningEffects})
        if (manager && shouldUseNewEffects)
            manager->initialize(*QuellmoorGame::Instance->GetPlayingLevelConfig());
}

void BrickBreakingEffectSystem::play(Vec3 position, BrickTypes type, bool isCritical) {
    // Particles are tried first and are not held back by the tile check, which looks only at
    // running sprite animations.
    if (playParticles(position, type) || (avoidDuplication && playsOnTile(position)))
        return;
    const SpriteAnimation& animation = animationOf(type, isCritical);
    auto& slot = _stock.take(position).require<AnimateSpriteComponent>();
    slot.scaleTr->setLocalScale(animation.playScale);
    slot.renderer->sprite = animation.frames.front();
    slot.renderer->color = animation.tintColor;
    slot.renderer->sortingLayer = animation.sortingLayer;
    slot.renderer->sortingOrder = animation.sortingOrder;
    if (slot.shards) {
        slot.shards->color = animation.tintColor;
        slot.shards->play();
    }
    // This keeps a pointer into the effect maps or the default animations, so those must not be
    // reallocated while an effect runs.
    _activeEffects.push_back({&animation, slot});
}

/// False when an animation is to play instead.
bool BrickBreakingEffectSystem::playParticles(Vec3 position, BrickTypes type) {
    // The exchange clears the request while reading it, so one request covers one effect. It is
    // reached only once particles are ready.
    if (!_newEffectReady || std::exchange(_forceOldEffect, false))
        return false;
    const Ref<PSBrickEffectManager> manager = type == BrickTypes::Magma       ? magmaEffects
                                              : type == BrickTypes::Ice       ? iceEffects
                                              : type == BrickTypes::Lightning ? lightningEffects
                                                                              : nullptr;
    if (!manager || !manager->playsEffects())
        return false;
    manager->playAt(position);
    return true;
}

const SpriteAnimation& BrickBreakingEffectSystem::animationOf(BrickTypes type, bool isCritical) const {
    const auto& table = isCritical ? specialTypeEffectMapList : typeEffectMapList;
    const auto entry = std::ranges::find(table, type, &TypeEffectMap::type);
    // The first entry for a type wins. A critical hit without a special entry gets
    // `defaultCriticalEffect`, even if the normal table lists its type.
    return entry != table.end() ? entry->effect : isCritical ? defaultCriticalEffect : defaultEffect;
}

bool BrickBreakingEffectSystem::playsOnTile(Vec3 position) const {
    return std::ranges::any_of(_activeEffects, [&](const PlayingEffect& playing) {
        return gridBoard->atSameTile(playing.animatedSprite->object().position(), position);
    });
}

void BrickBreakingEffectSystem::onUpdate() {
    advanceAll(_activeEffects, [this](PlayingEffect& playing) {
        playing.t += Time::unscaledDelta();
        // With 4 frames at an interval of 0.1, t = 0.25 shows frame 2 and t = 0.45 gives 4, which
        // ends the effect. A long update can skip frames.
        const int frame = floorToInt(playing.t / playing.animation->frameInterval);
        const bool goesOn = frame < std::ssize(playing.animation->frames);
        if (goesOn)
            playing.animatedSprite->renderer->sprite = playing.animation->frames[frame];
        else
            _stock.putBack(playing.animatedSprite->object());
        return goesOn;
    });
}

void LaserBeamEffects::play(Vec3 from, Vec3 to) {
    if (std::ssize(_runningBeams) >= maxBeamCount)
        return;
    auto& line = _stock.take(from).require<Line>();
    line.points = {from, to};
    line.width = lerp(0.0f, lineWidth, widthCurve(0.0f));
    _runningBeams.push_back({line});
}

void LaserBeamEffects::onUpdate() {
    advanceAll(_runningBeams, [this](Beam& beam) {
        // `ticks` is the share of `duration` that has passed: with 0.15, an update of 0.03 adds
        // 0.2.
        beam.ticks += Time::delta() / duration;
        beam.line->width = lerp(0.0f, lineWidth, widthCurve(beam.ticks));
        if (beam.ticks >= 1.0f)
            _stock.putBack(beam.line->object());
        return beam.ticks < 1.0f;
    });
}

void TileEffectManager::onCreate() {
    for (const int index : GridBoard::targets(startRow, endRow + 1, 0, gridBoard->columns)) {
        const Vec3 position = (*gridBoard)[gridBoard->getTileCoordinate(index)] + containerTr->up() * yOffset;
        _spawnedEffects.push_back({effectPrefab.instantiate(*containerTr, position).require<TileEffectComponent>()});
    }
    stopAll();
}

TileEffectComponent& TileEffectManager::play(Vec3 position, float overrideDuration) {
    // Slots are numbered from the first tile of `startRow`, which relies on `onCreate` spawning
    // row by row. With `startRow` 2 and 10 columns, tile 25 has slot 5. A tile outside the rows
    // makes `at` throw.
    auto& [effect, duration] = _spawnedEffects.at(gridBoard->getArrayIndex(position) - startRow * gridBoard->columns);
    const bool wasRunning = effect->object().active();
    duration = wasRunning || overrideDuration < 0.0f ? effect->duration : overrideDuration;
    // An effect still running is not started again; only its remaining time is renewed.
    if (!wasRunning) {
        effect->object().setActive(true);
        effect->start();
    }
    return *effect;
}

void TileEffectManager::stopAll() {
    for (const RunningEffect& running : _spawnedEffects)
        running.effect->object().setActive(false);
}

void TileEffectManager::onUpdate() {
    // The active flag marks a running effect, so the timers of inactive ones stand still.
    for (auto& [effect, duration] : _spawnedEffects)
        if (effect->object().active() && (duration -= Time::delta()) <= 0.0f)
            effect->object().setActive(false);
}

} // namespace Tarvend::Quellmoor
