#pragma once

#include "board/GridBoard.h"
#include "board/effects/ObjectStock.h"

namespace Tarvend::Quellmoor {

struct LevelConfig;

struct SpriteAnimation {
    std::vector<Sprite> frames;
    float frameInterval = 0.1f;
    Vec3 playScale{1.0f};
    Color tintColor;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

/// The object that plays one `SpriteAnimation`.
class AnimateSpriteComponent : public Component {
public:
    Ref<Image> renderer;
    Ref<Object> scaleTr;
    Ref<ParticleSystem> shards; ///< May be absent. They take the animation's tint.
};

/// An effect that shows on a tile for a time.
class TileEffectComponent : public Component {
public:
    bool useParticle = true;
    Ref<ParticleSystem> effectPS;
    Ref<Animator> effectAnimator;
    float duration = 1.0f;

    void start() const;
};

/// Plays the particles of one kind of brick as it breaks, in levels that have that kind.
class PSBrickEffectManager : public Component {
public:
    int targetBrickTypeIdx = -1;
    Template regularPrefab;
    Template empoweredPrefab; ///< Once a skill has widened the kind's reach.
    Ref<Object> containerTr;

    void initialize(const LevelConfig& level);
    bool playsEffects() const { return _shouldPlayEffect; }
    void playAt(Vec3 position);

private:
    struct RunningEffect {
        float duration;
        Ref<Object> effect;
    };

    void onUpdate() override;
    bool isEmpowered() const;

    bool _shouldPlayEffect = false;
    ObjectStock _stock;
    std::vector<RunningEffect> _runningEffects;
};

/// Plays an animation where a brick breaks or is hit, on unscaled time.
class BrickBreakingEffectSystem : public Component {
public:
    struct TypeEffectMap {
        BrickTypes type;
        SpriteAnimation effect;
    };

    Template playerPrefab;
    int extendStep = 16;
    bool avoidDuplication = false; ///< One animation a tile at a time; needs the grid.
    Ref<GridBoard> gridBoard;
    std::vector<TypeEffectMap> typeEffectMapList, specialTypeEffectMapList; ///< The second is for critical hits.
    SpriteAnimation defaultEffect, defaultCriticalEffect;

    bool shouldUseNewEffects = false; ///< These kinds then break in particles.
    Ref<PSBrickEffectManager> magmaEffects, iceEffects, lightningEffects;

    void play(Vec3 position, BrickTypes type, bool isCritical = false);
    /// The next effect is an animation, whatever its kind.
    void requestOldEffect() { _forceOldEffect = true; }
    bool Running() const { return !_activeEffects.empty(); }

private:
    struct PlayingEffect {
        const SpriteAnimation* animation;
        Ref<AnimateSpriteComponent> animatedSprite;
        float t = 0.0f;
    };

    void onCreate() override;
    void onStart() override { startRoutine(prepareParticles_Co()); }
    void onUpdate() override;

    Routine prepareParticles_Co();
    bool playParticles(Vec3 position, BrickTypes type);
    const SpriteAnimation& animationOf(BrickTypes type, bool isCritical) const;
    bool playsOnTile(Vec3 position) const;

    ObjectStock _stock;
    std::vector<PlayingEffect> _activeEffects;
    bool _newEffectReady = false;
    bool _forceOldEffect = false;
};

/// Short-lived beams between two points. The template carries a `Line`.
class LaserBeamEffects : public Component {
public:
    float duration = 0.15f;
    float lineWidth = 0.8f;
    Curve widthCurve;
    int maxBeamCount = 32; ///< One more is not drawn.
    Template beamPrefab;
    Ref<Object> containerTr;

    void play(Vec3 from, Vec3 to);

private:
    struct Beam {
        Ref<Line> line;
        float ticks = 0.0f;
    };

    void onCreate() override { _stock.initialize(beamPrefab, *containerTr, maxBeamCount, 1); }
    void onUpdate() override;

    ObjectStock _stock;
    std::vector<Beam> _runningBeams;
};

/// One effect for each tile of some rows.
class TileEffectManager : public Component {
public:
    Ref<GridBoard> gridBoard;
    int startRow = 0;
    int endRow = 14;
    float yOffset = 0.0f;
    Template effectPrefab;
    Ref<Object> containerTr;

    /// A negative duration means the effect's own, which one that is running already always gets.
    TileEffectComponent& play(Vec3 position, float overrideDuration);
    void play(std::span<const Vec3> /*positions*/) {}
    void stopAll();

private:
    struct RunningEffect {
        Ref<TileEffectComponent> effect;
        float duration = 0.0f;
    };

    void onCreate() override;
    void onUpdate() override;

    std::vector<RunningEffect> _spawnedEffects;
};

} // namespace Tarvend::Quellmoor
