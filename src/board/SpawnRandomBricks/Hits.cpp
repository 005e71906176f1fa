/*
 * Carries a hit on a brick from damage to death. handleBrickHit is the way in: applyDamage works
 * out and takes off the damage, then the brick either goes to kill or shows its new numbers. Death
 * effects are scaled by the health that updateTurnHealth recorded, not by what was left at the
 * last hit. A killed brick is only marked here, and destroyBrokenBricks clears it later.
 */
#include "board/SpawnRandomBricks.h"

#include "board/IceCube.h"
#include "board/SimulationAudioHelper.h"
#include "board/Skills.h"
#include "board/boss/BossComponent.h"
#include "board/effects/BreakEffects.h"
#include "board/effects/BrickVisuals.h"
#include "board/effects/IcySpikeSystem.h"
#include "board/modes/PrizeHandlers.h"
#include "core/App.h"
#include "play/ShootBalls.h"
#include "ui/hud/SkillFeedManager.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int BallsInACage = 10;

} // namespace

// Keeps the current health as the strength of a later death effect: a brick recorded at 40 and
// worn down to 0 still goes off with 40. Resetting the spread to 1 also lets weakenByBall announce
// its skills again.
void SpawnRandomBricks::updateTurnHealth() {
    for (const Ref<Brick>& brick : _spawnedBricks) {
        brick->health.turnValue = brick->health.value;
        brick->health.spreadCoeff = 1.0f;
    }
}

// Returns true only when this hit takes the brick off the board. Bricks with health below 1, such
// as lasers placed with -1, and bricks already broken ignore the hit.
bool SpawnRandomBricks::handleBrickHit(Brick& brick, int damage, float ballCritChance, bool isBall) {
    if (brick.health.value < 1 || brick.broken)
        return false;
    playImpactSfx(brick.kind.type);
    _shouldUpdateBrickVisuals = true;

    // A frozen brick takes damage even if it is indestructible, because its ice can be worn away;
    // loseHealth then spares its own health.
    const bool takesDamage = brick.isFrozen() || brick.kind.destructible;
    const bool critical = takesDamage && applyDamage(brick, damage, ballCritChance, isBall);
    if (brick.health.value <= 0)
        return kill(brick);
    showHit(brick, critical);
    if (isBall)
        weakenByBall(brick);
    return false;
}

/// True for a critical hit.
bool SpawnRandomBricks::applyDamage(Brick& brick, int damage, float ballCritChance, bool isBall) {
    bool critical = false;
    if (ironBall)
        damage = brick.health.value;
    if (isBall && tramples(brick)) {
        damage = brick.health.value;
        announce(owns(Skill::GreatTrample) ? Skill::GreatTrample : Skill::Trample);
    } else if (isBall) {
        critical = _computeCritChance(ballCritChance, brick) > rng().value();
        damage *= critical ? 2 : 1;
        if (brick.kind.destructible)
            (critical ? control->critBrickNumbers : control->hitBrickNumbers)->play(brick.position());
    }

    // Capped so that the totals and the spread never count more than the brick had: a hit of 50 on
    // a health of 30 counts as 30.
    damage = std::min(damage, brick.health.value);
    // Row rows - 2 is the last but one; with 12 rows that is row 10.
    countDamage(damage, brick.coord.row == gridBoard->rows - 2 && !brick.is(BrickTypes::Stable));
    loseHealth(brick, damage);

    const bool atEdge = brick.coord.col == 0 || brick.coord.col == gridBoard->columns - 1;
    if (isBall && atEdge && owns(Skill::ChargeSaver)) {
        announce(Skill::ChargeSaver);
        // Passes on the capped damage, and does so before handleBrickHit checks whether this brick
        // itself has died.
        FindSpreadTarget(brick, damage);
    }
    return critical;
}

bool SpawnRandomBricks::tramples(const Brick& brick) const {
    // The threshold is tested first, so no random number is drawn for a brick that is too strong.
    // Ice counts towards its strength.
    return params().trampleThreshold >= brick.health.value + brick.iceHealth() &&
           rng().value() < params().trampleChance;
}

float SpawnRandomBricks::_computeCritChance(float base, const Brick& brick) const {
    const auto bonus = std::ranges::find(_brickCritChances, brick.kind.type, &std::pair<BrickTypes, float>::first);
    if (bonus != _brickCritChances.end() && static_cast<int>(brick.kind.type) < std::ssize(_brickCritChances))
        base += bonus->second;
    const bool isGiant = !brick.is(BrickTypes::Boss) && brick.health.value >= params().giantThreshold;
    return isGiant ? base + params().giantCritChance : base;
}

void SpawnRandomBricks::countDamage(int damage, bool threatening) {
    totalDamage += damage;
    control->shotStats.totalDamage += damage;
    control->shotStats.threateningDamage += threatening ? damage : 0;
}

void SpawnRandomBricks::loseHealth(Brick& brick, int amount) {
    const bool isBoss = brick.is(BrickTypes::Boss);
    if (brick.isFrozen()) {
        const int absorbed = std::min(amount, brick.iceHealth());
        // Ice takes the damage first and only the rest goes on: 10 against 7 ice leaves 3 for the
        // brick. Used-up ice is set to exactly zero, since iceHealth is a float and could keep a
        // fraction.
        brick.ice->iceHealth = absorbed < amount ? 0.0f : brick.ice->iceHealth - absorbed;
        amount -= absorbed;
    } else if (isBoss && levelConfig->bossType == LevelTheme::Space) {
        // It swallows balls instead, until its jail is full or broken.
        amount = control->prisoners >= control->jailCapacity || control->jailBreak ? amount : 0;
    }
    // An indestructible brick stops here, after its ice has already been reduced.
    if (amount == 0 || !brick.kind.destructible)
        return;
    brick.health.value -= amount;
    if (isBoss)
        showBossHit();
}

/// The bricks above and below.
void SpawnRandomBricks::FindSpreadTarget(const Brick& brick, int damage) {
    // The targets are collected before any of them is hit, so the hits cannot change the choice.
    std::vector<Brick*> targets;
    for (const GridCoord tile : spreadTargets(brick, startingRow + 1))
        if (Brick* target = gridBoard->brickAt(tile); target && tile.col == brick.coord.col)
            targets.push_back(target);
    ApplySpreadDamage(targets, damage);
}

void SpawnRandomBricks::ApplySpreadDamage(const std::vector<Brick*>& bricks, int damage) {
    for (Brick* brick : bricks)
        if (!brick->isItem())
            handleBrickHit(*brick, damage);
}

void SpawnRandomBricks::playImpactSfx(BrickTypes type) const {
    AudioHelper->playBrickHitSound(type);
}

/// True when the brick has left the board.
bool SpawnRandomBricks::kill(Brick& brick) {
    // The brick stays on the board here; ending the simulation is all that happens.
    if (brick.kind.isBoss) {
        control->abortSimulation();
        return false;
    }
    const bool empowered = setOffDeathEffect(brick);
    // setOffDeathEffect has already begun the boss's kill sequence, so it is neither marked nor
    // scored here.
    if (brick.is(BrickTypes::Boss))
        return false;

    brickBreakingEffects->play(brick.position(), brick.kind.type, empowered);
    markForDestroy(brick);
    control->addBrokenBrick(brick.object(), brick.score.value, brick.score.coeff);

    // With the jail brick gone, jailBreak makes loseHealth let damage through to the space boss
    // again. The reference is cleared so that it does not outlive the brick.
    if (bossJailBrick == &brick) {
        bossJailBrick = nullptr;
        control->jailBreak = true;
        control->prisoners = 0;
        _bossComponent->updateSpaceBossText(true);
    }
    return true;
}

/// True when a skill has widened the effect.
bool SpawnRandomBricks::setOffDeathEffect(Brick& brick) {
    const Vec3 position = brick.position();
    const int strength = brick.health.turnValue;
    switch (brick.kind.type) {
    case BrickTypes::Magma:
        // Rounded down, so a weak brick may cause no eruption: a product of 0.9 gives 0. The
        // return value reports the wider range either way.
        if (const int damage = floorToInt(strength * Constants::MagmaEruptFraction); damage >= 1)
            _pushEruption(damage, brick.tile());
        return params().eruptionRange > 1;
    case BrickTypes::Ice: {
        const float share = QuellmoorGame::Instance->settings->initialIcySpikeDamageCoeff;
        // Unlike an eruption, the spikes do at least 1 damage.
        icySpikes->shootFrom(brick.tile(), std::max(1, floorToInt(share * strength)));
        return params().iceSpikeRange > 1;
    }
    case BrickTypes::Cage:
        control->addJailBreakBalls(position, BallsInACage);
        announceIfOwned(Skill::ChargedCageBalls);
        break;
    case BrickTypes::GolfHole:
        if (control->gameTypeHandler)
            control->gameTypeHandler->Score();
        break;
    case BrickTypes::Dynamite: markForExplosion(position); break;
    case BrickTypes::CoreBrick: releaseCores(brick); break;
    case BrickTypes::Boss: beginBossKillSequence(); break;
    case BrickTypes::GiftBox: _giftboxHandler->SelectRandomGift(position); break;
    case BrickTypes::Lightning: handleLightning(brick, strength); break;
    case BrickTypes::RedPack: _redPackHandler->ShowRedPack(); break;
    case BrickTypes::CashCoin: _cashCoinHandler->GenerateCashCoins(position); break;
    default: break;
    }
    return false;
}

void SpawnRandomBricks::releaseCores(const Brick& brick) {
    _coreHandler->spawnCores(brick.position(), brick.kind.numOfCores);
    // The exchange comes last in the condition, so the message is used up only when the skill is
    // owned and there is a feed to show it.
    if (owns(Skill::HeavyCore) && control->skillFeed &&
        !std::exchange(control->skillFeed->showedHeavyCoreMessage, true))
        announce(Skill::HeavyCore);
}

void SpawnRandomBricks::showHit(Brick& brick, bool critical) {
    showHealth->showHealth(brick.numbers, brick.health.value);
    if (brick.isFrozen())
        showHealth->showHealth(brick.ice->iceNumbers, brick.iceHealth());
    if (brickHitingEffects)
        brickHitingEffects->play(brick.position(), brick.kind.type);
    if (!brick.is(BrickTypes::Boss))
        showHealth->highlightChange(brick.numbers, critical);
}

void SpawnRandomBricks::weakenByBall(Brick& brick) {
    float& spread = brick.health.spreadCoeff;
    const auto weakenSpread = [&](float coeff, int skill) {
        // Announced only when the spread first drops below 1; later balls find it already lowered
        // and stay silent until updateTurnHealth resets it.
        if (spread >= 1.0f && coeff < 1.0f)
            announce(skill);
        spread = coeff;
    };
    if (brick.is(BrickTypes::Ice))
        weakenSpread(params().iceSpreadHealthCoeff, Skill::WeakerIceSpread);
    if (brick.is(BrickTypes::Magma))
        weakenSpread(params().magmaSpreadHealthCoeff, Skill::WeakerMagmaSpread);
    if (!brick.is(BrickTypes::Boss))
        return;

    if (rng().value() < params().weakenShieldChance) {
        spread = params().shieldBrickHealthCoeff;
        if (spread < 1.0f)
            announce(Skill::WeakenShield);
    }
    // While a stun is pending no further roll is made, so it is announced once.
    if (!_bossStunPending && rng().value() < params().stunBossChance) {
        _bossStunPending = true;
        announce(Skill::StunBoss);
    }
}

} // namespace Tarvend::Quellmoor
