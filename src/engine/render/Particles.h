#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Curve.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

#include <optional>
#include <vector>

namespace engine {

struct Particle {
    /// Where the last step left it with regard to the trigger volume.
    enum class Crossing { Inside, Entered, Exited, Outside };

    Vec3 position{}; ///< In the world.
    Vec3 velocity{};
    float lifetime = 1.0f;
    float remainingLifetime = 1.0f; ///< Set it to 0 to end the particle; it is counted until the step is over.
    float size = 1.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
    Color color;
    Crossing crossing = Crossing::Inside;
};

/// Emits sprites from its object and moves them through the world (or, on a canvas, across the screen).
/// Deactivating the object clears them.
class ParticleSystem : public Graphic {
public:
    /// Each particle draws its own value from the range.
    struct Range {
        float min = 0.0f;
        float max = min;
    };
    static constexpr float Gravity = 9.81f;

    Sprite sprite;
    std::vector<Color> palette; ///< Each particle picks one; all are tinted by `color`.
    Range lifetime{1.0f};
    Range speed{1.0f};
    Range direction{0.0f, 360.0f}; ///< Degrees counter-clockwise from the object's x axis.
    Range size{1.0f};              ///< The sprite's width.
    Range rotation;
    Range spin;  ///< Degrees a second.
    Vec2 area{}; ///< Particles start anywhere in a box of this size around the object.
    float gravityModifier = 0.0f;
    float drag = 0.0f; ///< The share of its speed that a particle loses each second.
    bool faceVelocity = false;
    Curve sizeOverLife = Curve::constant(1.0f);
    Curve alphaOverLife = Curve::straight({{0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}});

    int burst = 0;         ///< Emitted at once by `play`.
    float rate = 0.0f;     ///< Emitted each second while playing.
    float duration = 0.0f; ///< How long playing lasts, unless it loops.
    bool loop = false;
    bool playOnEnable = false;
    bool prewarm = false; ///< `play` starts as if it had been running for a lifetime.
    bool unscaled = false;
    int maxParticles = 1000;

    /// A box in the world. After each step that leaves any particle not `Inside`, `onTrigger` is raised.
    std::optional<Rect> triggerVolume;
    Event<> onTrigger;

    void play();
    /// Stops emitting; the particles live on.
    void stop() { _playing = false; }
    /// Emitting, or some particle is alive.
    bool playing() const { return _playing || !_particles.empty(); }

    void emit(int count) { emitAt(object().position(), count); }
    void emitAt(Vec3 position, int count);
    void clear() { _particles.clear(); }
    int count() const { return static_cast<int>(_particles.size()); }
    std::vector<Particle>& particles() { return _particles; }

    void paint(Painter& painter) const override;

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    void simulate(float seconds);
    void removeSpent();
    void emitDue(float seconds);
    bool updateCrossings(const Rect& volume);

    std::vector<Particle> _particles;
    bool _playing = false;
    float _playedFor = 0.0f;
    float _owed = 0.0f;
};

} // namespace engine
