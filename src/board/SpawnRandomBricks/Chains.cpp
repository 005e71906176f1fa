#include "board/SpawnRandomBricks.h"

#include "board/Skills.h"
#include "board/effects/BreakEffects.h"
#include "board/effects/BrickVisuals.h"
#include "board/effects/Scenery.h"
#include "board/modes/CoreHandler.h"
#include "core/App.h"
#include "play/BallTriggerComponent.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float LightningLossPerTile = 0.1f;
constexpr float BeamDepth = 1.0f;

bool yieldsToDynamite(const Brick& brick) {
    if (brick.is(BrickTypes::Boss) && !brick.kind.isBoss)
        return false; // It must die by a hit, which starts its finale.
    return brick.is(BrickTypes::Toggle) ||
           (!brick.kind.lowered && (brick.kind.destructible || brick.is(BrickTypes::Solid)));
}

bool blocksLasers(const Brick* brick) {
    return !brick->isItem() && !brick->kind.destructible && !brick->kind.lowered;
}

} // namespace

// Dynamite

void SpawnRandomBricks::markForExplosion(Vec3 centre) {
    _explosions.push_back({explodeTime, centre});
    shakeCameraForBlast();
    QuellmoorGame::Instance->audioPlayer->playOnceUnique(explosionSfx, 0.0f);
}

void SpawnRandomBricks::_setOffExplosions() {
    for (Explosion& explosion : _explosions)
        explosion.timer -= Time::delta();
    for (bool goOn = true; goOn && !_explosions.empty() && _explosions.front().timer <= 0.0f;) {
        const Vec3 centre = _explosions.front().centre;
        _explosions.pop_front();
        goOn = explode(centre);
        if (params().fallOutRange > 0.0f)
            SpawnFallOutTiles(centre);
    }
}

/// False when it has aborted the volley.
bool SpawnRandomBricks::explode(Vec3 centre) {
    const GridCoord middle = gridBoard->getTileCoordinate(centre);
    for (Brick* brick : standingBricks()) {
        const GridCoord tile = gridBoard->getTileCoordinate(brick->position());
        if (std::max(std::abs(tile.row - middle.row), std::abs(tile.col - middle.col)) != 1 ||
            !yieldsToDynamite(*brick))
            continue;
        if (brick->kind.isBoss) {
            control->abortSimulation();
            return false;
        }
        blowUp(*brick);
    }
    return true;
}

void SpawnRandomBricks::blowUp(Brick& brick) {
    if (brick.is(BrickTypes::Dynamite))
        markForExplosion(brick.position());
    if (brick.is(BrickTypes::CoreBrick))
        _coreHandler->spawnCores(brick.position(), brick.kind.numOfCores);
    wipeOut(brick);
    countDamage(brick.health.value, brick.coord.row == gridBoard->rows - 2);
    if (!brick.is(BrickTypes::Solid))
        control->addBrokenBrick(brick.object(), brick.score.value, brick.score.coeff);
}

// Magma

void SpawnRandomBricks::_pushEruption(int damage, GridCoord tile) {
    _eruptions.push_back({Constants::EruptInterval, damage, tile});
}

void SpawnRandomBricks::_processEruptionQueue(float seconds) {
    for (Eruption& eruption : _eruptions)
        eruption.timer -= seconds;
    while (!_eruptions.empty() && _eruptions.front().timer <= 0.0f) {
        const Eruption eruption = _eruptions.front();
        _eruptions.pop_front();
        erupt(eruption);
    }
}

/// Nothing shields the tiles behind it.
void SpawnRandomBricks::erupt(const Eruption& eruption) {
    if (params().eruptionRange > 1)
        announce(Skill::WiderEruption);
    for (int side = 0; side < 4; ++side) {
        const GridCoord step{Constants::TileRowOffsets[side], Constants::TileColOffsets[side]};
        for (int distance = 1; distance <= params().eruptionRange; ++distance) {
            Brick* brick = gridBoard->brickAt(eruption.tile + step * distance);
            if (brick && !brick->isItem() && brick->kind.destructible)
                handleBrickHit(*brick, eruption.damage);
        }
    }
}

// Lightning

/// Spreads from brick to touching brick. A chain that starts within another joins it, and strikes no brick twice.
void SpawnRandomBricks::handleLightning(Brick& origin, int health) {
    announceIfOwned(Skill::StableChargeZone);
    conductors.emplace_back(origin);
    for (std::deque<const Brick*> lightningOriginPoints{&origin}; !lightningOriginPoints.empty();
         lightningOriginPoints.pop_front()) {
        const Brick& from = *lightningOriginPoints.front();
        for (const GridCoord tile : spreadTargets(from, startingRow + (&from == &origin))) {
            Brick* next = gridBoard->brickAt(tile);
            if (!next || next->isItem() || (next->is(BrickTypes::Binary) && next->kind.lowered))
                continue;
            const int distance =
                std::abs(next->coord.row - origin.coord.row) + std::abs(next->coord.col - origin.coord.col);
            if (distance > params().lightiningDamageRange || std::ranges::count(conductors, Ref(next)) > 0)
                continue;
            const float loss = std::max(0.0f, LightningLossPerTile * (distance - params().lightiningFallOffRange - 1));
            lightiningDamageGroup.push_back({std::max(0, static_cast<int>(health - loss * health)), next});
            conductors.emplace_back(next);
            lightningOriginPoints.push_back(next);
        }
    }
    if (!_lightning.running())
        _lightning = startRoutine(strikeWithLightning_Co());
}

Routine SpawnRandomBricks::strikeWithLightning_Co() {
    while (!lightiningDamageGroup.empty()) {
        co_await nextFrame();
        const auto [damage, brick] = lightiningDamageGroup.front();
        lightiningDamageGroup.pop_front();
        if (brick && !brick->broken && !brick->kind.lowered) {
            handleBrickHit(*brick, damage);
            highlighter->HighlightAtLocation(brick->position());
        }
    }
    conductors.clear();
    announceIfOwned(Skill::Overcharge);
}

// Lasers

void SpawnRandomBricks::TriggerLaser(Object& item) {
    _triggeredItem = true;
    const Brick& laser = item.require<Brick>();
    _laserQueue.push_back({laser.kind.type, laser.tile()});
    _processLaserQueue();
}

void SpawnRandomBricks::_processLaserQueue() {
    for (; !_laserQueue.empty(); _laserQueue.pop_front())
        fireLaser(_laserQueue.front());
}

/// The beam runs both ways, as far as the first brick that cannot be damaged. It sets off the lasers it crosses.
void SpawnRandomBricks::fireLaser(TriggeredLaser laser) {
    const auto [row, col] = laser.tile;
    const bool vertical = laser.type == BrickTypes::VerticalLaser;
    const int rows = gridBoard->rows;
    const int columns = gridBoard->columns;
    std::vector<Brick*> targets = vertical ? gridBoard->getColumnObjects(col) : gridBoard->getRowObjects(row);
    const int split = vertical ? gridBoard->getBelowOf(laser.tile) : gridBoard->getLeftOf(laser.tile);
    if (gridBoard->brickAt(laser.tile))
        targets.erase(targets.begin() + split);

    const auto first =
        std::find_if(std::reverse_iterator(targets.begin() + split), targets.rend(), blocksLasers).base();
    const auto last = std::find_if(targets.begin() + split, targets.end(), blocksLasers);

    const Vec3 halfTile = (vertical ? gridBoard->Forward() : gridBoard->Right()) * (0.5f * gridBoard->tileSize);
    Vec3 from = (*gridBoard)[vertical ? GridCoord{0, col} : GridCoord{row, 0}] - halfTile;
    Vec3 to = (*gridBoard)[vertical ? GridCoord{rows - 1, col} : GridCoord{row, columns - 1}] + halfTile;
    // Along the beam's own line, since a boss's middle may lie beside it.
    const auto levelWith = [&](const Brick* brick) {
        return vertical ? Vec3(from.x, brick->position().y, 0) : Vec3(brick->position().x, from.y, 0);
    };
    if (first != targets.begin())
        from = levelWith(first != targets.end() ? *first : first[-1]);
    if (last != targets.end())
        to = levelWith(*last);
    laserBeams->play({Vec2(from), BeamDepth}, {Vec2(to), BeamDepth});

    for (auto target = first; target != last; ++target) {
        Brick& brick = **target;
        if (brick.isLaser() && brick.trigger->triggeredCounter == 0) {
            brick.trigger->removePending = true;
            brick.trigger->triggeredCounter = 1;
            _laserQueue.push_back({brick.kind.type, brick.tile()});
        }
        const bool exposed = brick.isFrozen() || (brick.kind.destructible && !brick.kind.lowered);
        const bool hitAlready = target != first && target[-1] == &brick;
        if (!brick.isItem() && exposed && !hitAlready)
            handleBrickHit(brick, 1);
    }
}

} // namespace Tarvend::Quellmoor
