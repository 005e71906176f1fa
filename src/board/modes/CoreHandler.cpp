/*
 * Counts cores caught by the particle catcher, and saves and restores them together with those
 * still in the air. A caught core goes from catchLeavers through report to CollectCore, then to
 * Score, which updates the count and advances the shared meter. Init must come before
 * InitGameTypeUI, because the label shows the required count and the colour set there.
 */
#include "board/modes/CoreHandler.h"

#include "board/GameStateSave.h"
#include "board/modes/BigBang.h"
#include "core/App.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

void CoreHandler::Init(const LevelConfig& config, ShootBalls& shoot) {
    GameTypeHandler::Init(config, shoot);
    requiredCores = config.coresNeeded;
    currentCores = 0;
    uiColor = {1.0f, 0.0f, 1.0f};
    soloParticle->gravityModifier = QuellmoorGame::Instance->inGameGameplayParams->coreGravityModifier;
}

void CoreHandler::InitGameTypeUI(Object& uiObject) {
    GameTypeHandler::InitGameTypeUI(uiObject);
    coreImage = uiObject.child(0).require<Image>();
    coreText = uiObject.child(1).require<Label>();
    UpdateUI();
}

void CoreHandler::UpdateUI() {
    coreImage->color = uiColor;
    coreText->text = fmt::format("{}/{}", currentCores, requiredCores);
}

void CoreHandler::CollectCore(Vec3 position) {
    if (!shootBalls)
        return; // A core brick in a level of another kind.
    shootBalls->addCoreScore(position, 1);
    // Cores beyond the goal still earn points, but leave the count and meter alone and play no
    // sound.
    if (EnoughCores())
        return;
    Score();
    QuellmoorGame::Instance->audioPlayer->playOnce(collectCoreSFXKey);
}

void CoreHandler::Score() {
    // With no live particles and no core bricks left, the count jumps to the goal, say from 3 to 5
    // of 5, instead of stopping short at 4.
    currentCores = stillTechnicallyPossible() ? currentCores + 1 : requiredCores;
    GameTypeHandler::Score();
}

bool CoreHandler::stillTechnicallyPossible() const {
    const GridBoard& grid = *shootBalls->gridBoard;
    return soloParticle->count() > 0 ||
           std::ranges::any_of(grid.bricksIn(grid.all()), [this](const Brick* brick) { return brick->is(lookingFor); });
}

void CoreHandler::reduceMultiplier() {
    constexpr int Step = 10;
    // Strictly greater, so the value stays positive: 20 drops to 10 and then stays there.
    if (scoreMultiplier > Step)
        scoreMultiplier -= Step;
}

void CoreHandler::WriteSnapshot(GameStateSave& snapshot) const {
    snapshot.collectedCores = currentCores;
    // Emptied first, so a reused snapshot does not keep cores from an earlier save.
    snapshot.particles.clear();
    for (const Particle& core : soloParticle->particles())
        snapshot.particles.push_back({core.position, core.velocity, core.remainingLifetime, core.rotation});
}

void CoreHandler::ReadSnapshot(const GameStateSave& snapshot) {
    // PreSnapshotRestore has to run first, or cores already in flight would remain beside the
    // restored ones.
    for (const ParticleState& state : snapshot.particles) {
        soloParticle->emitAt(state.position, 1);
        // Relies on the particle just emitted being last in the list; its emitted values are then
        // replaced by the saved ones.
        Particle& core = soloParticle->particles().back();
        core.position = state.position;
        core.velocity = state.velocity;
        core.remainingLifetime = state.remainingLifetime;
        core.rotation = state.rotation;
    }
    currentCores = snapshot.collectedCores;
    // Sets the meter to match without a tween, so restoring does not arm the big bang.
    bbm->ForceMeter(currentCores);
}

void ParticleCatcher::onStart() {
    object().require<ParticleSystem>().onTrigger.add(this, &ParticleCatcher::catchLeavers);
}

void ParticleCatcher::catchLeavers() {
    for (Particle& particle : object().require<ParticleSystem>().particles()) {
        if (particle.crossing == Particle::Crossing::Exited || particle.crossing == Particle::Crossing::Outside) {
            // Ends the particle's life as it is reported, so that one core is not caught again
            // later.
            particle.remainingLifetime = 0.0f;
            report(particle.position);
        }
    }
}

} // namespace Tarvend::Quellmoor
