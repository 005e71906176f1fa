/*
 * Runs the chain reactions of explosions, eruptions, lightning and lasers. Each kind has its own
 * queue, so a brick set off by another joins the queue instead of nesting calls. Explosions and
 * eruptions wait on timers, lightning strikes one brick per frame in a routine, and the laser
 * queue is emptied at once. Dynamite breaks bricks outright through blowUp, while the others deal
 * damage through handleBrickHit. When explode or erupt returns false, nothing more from its queue
 * goes off in that pass.
 */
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
    // Toggles yield in either state. Other bricks must be raised and either destructible or solid,
    // so water withstands the blast.
    return brick.is(BrickTypes::Toggle) ||
           (!brick.kind.lowered && (brick.kind.destructible || brick.is(BrickTypes::Solid)));
}

bool blocksLasers(const Brick* brick) {
    return !brick->isItem() && !brick->kind.destructible && !brick->kind.lowered;
}

} // namespace

// Dynamite

void SpawnRandomBricks::markForExplosion(Vec3 centre) {
    // With the same delay for each, the queue stays ordered by due time and _setOffExplosions need
    // only test the front.
    _explosions.push_back({explodeTime, centre});
    shakeCameraForBlast();
    QuellmoorGame::Instance->audioPlayer->playOnceUnique(explosionSfx, 0.0f);
}

void SpawnRandomBricks::_setOffExplosions() {
    for (Explosion& explosion : _explosions)
        explosion.timer -= Time::delta();
    for (bool goOn = true; goOn && !_explosions.empty() && _explosions.front().timer <= 0.0f;) {
        // Copied and popped first, since explode may append the dynamite it sets off. That entry
        // starts with the full delay.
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
        // Exactly 1 in the larger direction means the 8 tiles around the middle: from (4, 4), a
        // brick on (5, 3) is hit and one on (4, 6) is not. A large brick is judged by the tile
        // under its position, not by its footprint.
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
    // With wipeOut a charged brick leaves no charge zone. The brick is only marked, so its values
    // can still be read below.
    wipeOut(brick);
    countDamage(brick.health.value, brick.coord.row == gridBoard->rows - 2);
    if (!brick.is(BrickTypes::Solid))
        control->addBrokenBrick(brick.object(), brick.score.value, brick.score.coeff);
}

// Magma

void SpawnRandomBricks::_pushEruption(int damage, GridCoord tile) {
    _eruptions.enqueue({Constants::EruptInterval, damage, tile});
}

/// Each eruption under way is looked at once, in order; those not yet due go back to the end of the queue.
void SpawnRandomBricks::_processEruptionQueue(float seconds) {
    bool released = true;
    // The size is read once, so eruptions put back or added during the pass wait for the next
    // call. After a false, even those that are due go back.
    for (int queued = _eruptions.Size(); queued > 0; --queued) {
        Eruption eruption = _eruptions.dequeue();
        eruption.timer -= seconds;
        if (!released || eruption.timer > 0.0f)
            _eruptions.enqueue(eruption);
        else
            released = erupt(eruption);
    }
}

/// Nothing shields the tiles behind it. False when it has broken a brick whose death ends the volley.
bool SpawnRandomBricks::erupt(const Eruption& eruption) {
    if (params().eruptionRange > 1)
        announce(Skill::WiderEruption);
    bool goOn = true;
    for (int side = 0; side < 4; ++side) {
        const GridCoord step{Constants::TileRowOffsets[side], Constants::TileColOffsets[side]};
        // Empty tiles, items and indestructible bricks are stepped over without ending the ray.
        // With a range of 2, the step (0, 1) from (5, 5) tries (5, 6) and (5, 7).
        for (int distance = 1; distance <= params().eruptionRange; ++distance) {
            Brick* brick = gridBoard->brickAt(eruption.tile + step * distance);
            if (!brick || brick->isItem() || !brick->kind.destructible)
                continue;
            handleBrickHit(*brick, eruption.damage);
            if (brick->kind.isBoss && brick->health.value <= 0) {
                goOn = false;
                break; // The other sides still erupt.
            }
        }
    }
    return goOn;
}

// Lightning

/// Spreads from brick to touching brick. A chain that starts within another joins it, and strikes no brick twice.
void SpawnRandomBricks::handleLightning(Brick& origin, int health) {
    announceIfOwned(Skill::StableChargeZone);
    // The list outlives this call and is emptied by strikeWithLightning_Co, which is how chains
    // come to share it.
    conductors.emplace_back(origin);
    for (std::deque<const Brick*> lightningOriginPoints{&origin}; !lightningOriginPoints.empty();
         lightningOriginPoints.pop_front()) {
        const Brick& from = *lightningOriginPoints.front();
        for (const GridCoord tile : spreadTargets(from, startingRow + (&from == &origin))) {
            Brick* next = gridBoard->brickAt(tile);
            if (!next || next->isItem() || (next->is(BrickTypes::Binary) && next->kind.lowered))
                continue;
            // Counted in rows plus columns from the origin, not along the path taken.
            const int distance =
                std::abs(next->coord.row - origin.coord.row) + std::abs(next->coord.col - origin.coord.col);
            if (distance > params().lightiningDamageRange || std::ranges::count(conductors, Ref(next)) > 0)
                continue;
            // With a fall-off range of 2 and health 50, a brick at distance 3 takes the full 50
            // and one at distance 5 loses 0.2 of it and takes 40. The outer max keeps far bricks
            // from negative damage.
            const float loss = std::max(0.0f, LightningLossPerTile * (distance - params().lightiningFallOffRange - 1));
            lightiningDamageGroup.push_back({std::max(0, static_cast<int>(health - loss * health)), next});
            conductors.emplace_back(next);
            lightningOriginPoints.push_back(next);
        }
    }
    // A routine already running picks up the new entries; a second one would strike alongside it.
    if (!_lightning.running())
        _lightning = startRoutine(strikeWithLightning_Co());
}

Routine SpawnRandomBricks::strikeWithLightning_Co() {
    while (!lightiningDamageGroup.empty()) {
        co_await nextFrame();
        const auto [damage, brick] = lightiningDamageGroup.front();
        lightiningDamageGroup.pop_front();
        // Frames pass between queuing and striking, so the brick may have been broken or lowered
        // since.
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
    _laserQueue.enqueue({laser.kind.type, laser.tile()});
    _processLaserQueue();
}

void SpawnRandomBricks::_processLaserQueue() {
    // fireLaser adds the lasers it crosses to this queue, and the same loop fires them.
    while (_laserQueue.Size() > 0)
        fireLaser(_laserQueue.dequeue());
}

/// The beam runs both ways, as far as the first brick that cannot be damaged. It sets off the lasers it crosses.
void SpawnRandomBricks::fireLaser(TriggeredLaser laser) {
    const auto [row, col] = laser.tile;
    const bool vertical = laser.type == BrickTypes::VerticalLaser;
    const int rows = gridBoard->rows;
    const int columns = gridBoard->columns;
    std::vector<Object*> targets =
        gridBoard->occupantsIn(vertical ? gridBoard->columnBlock(col) : gridBoard->rowBlock(row));
    // This has to be the number of occupants before the laser's tile, as it indexes targets and
    // not the board. Once the laser's own entry is erased, it divides the two sides.
    const int split = vertical ? gridBoard->getBelowOf(laser.tile) : gridBoard->getLeftOf(laser.tile);
    if (gridBoard->isValidTile(laser.tile) && gridBoard->occupyingObjects[gridBoard->indexOf(laser.tile)])
        targets.erase(targets.begin() + split);

    // The beam stops at a blocker on either side, and at whatever else stands on a tile without being a brick.
    const auto stops = [&targets](Object* const& target) {
        const Brick* brick = target->get<Brick>();
        // The target comes in by reference, so its address gives its index in the list.
        if (!brick)
            Log::warning("[WARNING] type at {} is null for obj {}", &target - targets.data(), target->name());
        return !brick || blocksLasers(brick);
    };
    // base() turns the reverse hit into the position just after the blocker. With split 3 and
    // blockers at 1 and 5, first is 2 and last is 5, so targets 2 to 4 are struck.
    const auto first = std::find_if(std::reverse_iterator(targets.begin() + split), targets.rend(), stops).base();
    const auto last = std::find_if(targets.begin() + split, targets.end(), stops);

    const Vec3 halfTile = (vertical ? gridBoard->Forward() : gridBoard->Right()) * (0.5f * gridBoard->tileSize);
    Vec3 from = (*gridBoard)[vertical ? GridCoord{0, col} : GridCoord{row, 0}] - halfTile;
    Vec3 to = (*gridBoard)[vertical ? GridCoord{rows - 1, col} : GridCoord{row, columns - 1}] + halfTile;
    // Along the beam's own line, since a boss's middle may lie beside it.
    const auto levelWith = [&](const Object* target) {
        return vertical ? Vec3(from.x, target->position().y, 0) : Vec3(target->position().x, from.y, 0);
    };
    if (first != targets.begin())
        from = levelWith(first != targets.end() ? *first : first[-1]);
    if (last != targets.end())
        to = levelWith(*last);
    laserBeams->play({Vec2(from), BeamDepth}, {Vec2(to), BeamDepth});

    for (auto target = first; target != last; ++target) {
        Brick& brick = (*target)->require<Brick>();
        // The counter lets a laser be set off once, so two lasers in each other's beams do not
        // fire forever.
        if (brick.isLaser() && brick.trigger->triggeredCounter == 0) {
            brick.trigger->removePending = true;
            brick.trigger->triggeredCounter = 1;
            _laserQueue.enqueue({brick.kind.type, brick.tile()});
        }
        // A frozen brick takes the hit even when lowered.
        const bool exposed = brick.isFrozen() || (brick.kind.destructible && !brick.kind.lowered);
        // An object over several tiles fills neighbouring entries, so a boss 3 wide is struck
        // once, not three times.
        const bool hitAlready = target != first && target[-1] == *target;
        if (!brick.isItem() && exposed && !hitAlready)
            handleBrickHit(brick, 1);
    }
}

} // namespace Tarvend::Quellmoor
