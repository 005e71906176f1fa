/*
 * Sends spikes out along the four diagonals of a tile and lets them hop on, hitting the brick at
 * each landing. `shootFrom` adds them to a list; `onUpdate` moves them all, then handles the
 * landings, and only then erases the spent ones.
 */
#include "board/effects/IcySpikeSystem.h"

#include "board/Skills.h"
#include "board/SpawnRandomBricks.h"
#include "core/App.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr GridCoord Diagonals[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr Vec3 VerticalOffset{0.0f, 0.0f, 2.5f};

} // namespace

void IcySpikeSystem::shootFrom(GridCoord centre, int damage) {
    const int range = QuellmoorGame::Instance->inGameGameplayParams->iceSpikeRange;
    if (range > 1)
        spawner->announce(Skill::LongerIceSpikes);
    for (const GridCoord diagonal : Diagonals) {
        // Each diagonal gets one spike for each distance, up to the first tile off the board:
        // range 2 gives up to 8. The first hop spans the whole distance, later ones a single tile,
        // so from (5, 5) a spike at distance 2 lands on (7, 7), then (8, 8).
        for (int distance = 1; distance <= range && gridBoard->isValidTile(centre + diagonal * distance); ++distance) {
            const GridCoord target = centre + diagonal * distance;
            Object& spike = _stock.take((*gridBoard)[centre]);
            spike.setLocalAngle(signedAngle({1.0f, 0.0f}, (*gridBoard)[target] - (*gridBoard)[centre]));
            _spikes.push_back({spike, centre, target, diagonal, damage, hopsPerSpike});
        }
    }
}

void IcySpikeSystem::onUpdate() {
    for (IcySpike& spike : _spikes) {
        spike.t += Time::delta() / hopDuration;
        spike.tr->setPosition(lerp((*gridBoard)[spike.from], (*gridBoard)[spike.to], flyCurve(spike.t / hopsPerSpike)) +
                              VerticalOffset);
    }

    // By index, since a landing may break more ice and add to the list.
    for (std::size_t i = 0; i < _spikes.size(); ++i) {
        if (_spikes[i].t < 1.0f)
            continue;
        // Passes a copy, because spikes added during the landing can move the list's storage.
        land(IcySpike(_spikes[i]));
        if (!hopOn(_spikes[i]))
            _stock.putBack(*_spikes[i].tr);
    }
    std::erase_if(_spikes, [](const IcySpike& spike) { return spike.hops == 0; });
    hitBoss = false;
}

void IcySpikeSystem::land(const IcySpike& spike) {
    Brick* brick = gridBoard->brickAt(spike.to);
    if (!brick || brick->isItem() || !brick->kind.destructible)
        return;
    // However many spikes land on the boss in one update, only the first hurts it.
    if (spawner->bossObj != brick || !std::exchange(hitBoss, true))
        spawner->handleBrickHit(*brick, spike.damage);
}

/// False when the spike is spent.
bool IcySpikeSystem::hopOn(IcySpike& spike) const {
    // Time beyond the landing counts towards the next hop.
    spike.t -= 1.0f;
    spike.from = std::exchange(spike.to, spike.to + spike.diagonal);
    // Damage shrinks after each landing but never below 1: with a coefficient of 0.5, 5 becomes 2,
    // then 1.
    spike.damage = std::max(1, floorToInt(QuellmoorGame::Instance->settings->icySpikeDamageCoeff * spike.damage));
    spike.hops = gridBoard->isValidTile(spike.to) ? spike.hops - 1 : 0;
    return spike.hops > 0;
}

} // namespace Tarvend::Quellmoor
