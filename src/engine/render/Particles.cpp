/*
 * Keeps a list of particles that are moved, aged, removed and emitted once per update, and painted
 * as stamps. `play` resets the clock and the emission debt, then fires the burst; `stop` ends
 * emission only, and updates go on until the last particle has died. Each step simulates before it
 * emits, so new particles are not aged in the step that creates them.
 */
#include "engine/render/Particles.h"

#include "engine/base/Random.h"
#include "engine/render/Painter.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr float PrewarmStep = 0.1f;

float draw(ParticleSystem::Range range) {
    // A fixed value takes no number from the random generator.
    return range.min == range.max ? range.min : rng().range(range.min, range.max);
}

} // namespace

void ParticleSystem::play() {
    _playing = rate > 0.0f;
    _playedFor = 0.0f;
    _owed = 0.0f;
    emit(burst);
    // Runs until the longest lifetime is covered: five steps for 0.5 seconds. These steps also
    // count towards `duration`.
    for (int i = 0; prewarm && i * PrewarmStep < lifetime.max; ++i) {
        simulate(PrewarmStep);
        emitDue(PrewarmStep);
    }
}

void ParticleSystem::emitAt(Vec3 position, int count) {
    const glm::mat3& axes = object().pose().axes;
    // Particles beyond the limit are dropped, not postponed.
    for (int i = 0; i < count && this->count() < maxParticles; ++i) {
        Particle& particle = _particles.emplace_back();
        // Drawing from -area to area and halving gives a box of the full size: an `area.x` of 4
        // spreads over -2..2.
        particle.position = position + axes * Vec3{draw({-area.x, area.x}), draw({-area.y, area.y}), 0.0f} * 0.5f;
        // Normalized after the axes are applied, so the object's scale does not alter the speed.
        particle.velocity = normalized(axes * Vec3(directionAt(draw(direction)), 0.0f));
        particle.velocity *= draw(speed);
        particle.lifetime = particle.remainingLifetime = draw(lifetime);
        particle.size = draw(size);
        particle.rotation = draw(rotation);
        particle.spin = draw(spin);
        if (!palette.empty())
            particle.color = rng().pick(palette);
    }
}

void ParticleSystem::paint(Painter& painter) const {
    if (!sprite)
        return;
    // Relative to the width: a sprite of 64 by 32 gives (1, 0.5).
    const Vec2 proportions = sprite.size() / sprite.size().x;
    for (const Particle& particle : _particles) {
        const float age = 1.0f - particle.remainingLifetime / particle.lifetime;
        const float angle = faceVelocity ? signedAngle({1.0f, 0.0f}, particle.velocity) : particle.rotation;
        const Color tint = particle.color * color;
        painter.stamp(sprite, particle.position, proportions * particle.size * sizeOverLife(age), angle,
                      tint.withAlpha(tint.a * alphaOverLife(age)));
    }
}

void ParticleSystem::onEnable() {
    if (playOnEnable)
        play();
}

void ParticleSystem::onDisable() {
    stop();
    clear();
}

void ParticleSystem::onUpdate() {
    const float seconds = unscaled ? Time::unscaledDelta() : Time::delta();
    if (seconds == 0.0f || !playing())
        return;
    simulate(seconds);
    emitDue(seconds);
    if (triggerVolume && updateCrossings(*triggerVolume)) {
        onTrigger();
        // Listeners may have ended particles by setting their remaining lifetime to 0; these must
        // go before the next paint.
        removeSpent();
    }
}

void ParticleSystem::simulate(float seconds) {
    for (Particle& particle : _particles) {
        particle.velocity.y -= Gravity * gravityModifier * seconds;
        // Limited at 0, because a long step would otherwise reverse the motion: a drag of 5 over
        // 0.3 seconds gives -0.5.
        particle.velocity *= std::max(0.0f, 1.0f - drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        particle.remainingLifetime -= seconds;
    }
    removeSpent();
}

void ParticleSystem::removeSpent() {
    std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
}

void ParticleSystem::emitDue(float seconds) {
    if (!_playing)
        return;
    // The fraction is carried over, so low rates work at any frame rate: 25 a second over 0.1
    // seconds owes 2.5, emits 2 and keeps 0.5.
    _owed += rate * seconds;
    const int due = floorToInt(_owed);
    _owed -= due;
    emit(due);
    _playedFor += seconds;
    // Checked after emitting, so a duration of 0 still emits for one step.
    _playing = loop || _playedFor < duration;
}

/// True when any particle is not simply inside.
bool ParticleSystem::updateCrossings(const Rect& volume) {
    using enum Particle::Crossing;
    bool anyToReport = false;
    for (Particle& particle : _particles) {
        // `Entered` and `Exited` last for one step and then settle. New particles count as
        // `Inside`, so one that starts outside first reports `Exited`.
        const bool wasInside = particle.crossing == Inside || particle.crossing == Entered;
        if (volume.contains(particle.position))
            particle.crossing = wasInside ? Inside : Entered;
        else
            particle.crossing = wasInside ? Exited : Outside;
        anyToReport |= particle.crossing != Inside;
    }
    return anyToReport;
}

} // namespace engine
