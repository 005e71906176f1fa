#pragma once

#include "board/Brick.h"
#include "board/effects/ObjectStock.h"

#include <span>

namespace Tarvend::Quellmoor {

class SpawnRandomBricks;
struct CentralConfig;
struct LevelConfig;

/// Shows a brick's health: as a number, as a colour, and as a flinch when it changes.
class ShowBrickHealthNumbers : public Component {
public:
    static constexpr int LargestShown = 999;

    const CentralConfig* settings = nullptr;
    float highlightDuration = 0.3f;
    int minHealth = 1; ///< The colours span these two.
    int maxHealth = 1;

    /// These do nothing for a brick without numbers.
    void showHealth(const Ref<HealthNumbers>& target, int health) const;
    void highlightChange(const Ref<HealthNumbers>& target, bool isCrit) const;
    void setBaseColor(const Brick& brick, int health, const LevelConfig& config) const;
    void setTargetColor(const HealthNumbers& target, Color color) const { target.digits->color = color; }

    void checkHighlights(std::span<const Ref<Brick>> bricks) const;
    Color _getBrickColor(int health, BrickTypes type, const LevelConfig& config) const;
};

/// The marks that jump from bricks as balls hit them: one graphic for all, on unscaled time.
class BallHitBrickNumberSystem : public Graphic {
public:
    static constexpr int MostDrawn = 1023;

    Sprite mark;
    Vec2 numberScale{1.0f};
    Curve moveCurve, scaleCurve;
    float moveDuration = 0.5f;
    float startOffset = 1.0f;
    float moveDistance = 1.0f;
    float renderZ = -2.0f;
    bool disableThis = false;

    void play(Vec3 center);
    void paint(Painter& painter) const override;

private:
    struct EffectEntry {
        Vec2 fromPt, offset;
        float time = 0.0f;
    };

    void onUpdate() override;

    std::vector<EffectEntry> _activeEffects;
};

/// Sparks on the bricks that fall-out or lightning hurts.
class BrickHighlighter : public Component {
public:
    Template particlePrefab;
    Ref<Object> containerTr;

    void HighlightAtLocation(Vec3 pos);

private:
    std::vector<std::pair<Vec3, Ref<ParticleSystem>>> highlightDict;
};

/// Swaps the looks of several bricks at once, with a badge above each.
class BatchSwitchBrickVisual : public Component {
public:
    Ref<SpawnRandomBricks> spawner;
    Template badgePrefab;
    Ref<Object> containerTr;
    std::vector<Sprite> iconList; ///< By look.
    int expandStep = 16;
    float badgeTime = 1.0f;
    float scaleTime = 0.5f;
    float replaceT = 0.5f; ///< How far into the swell the look changes.
    Curve scaleCurve;

    void queue(Object& brickObj, BrickVisual visual);
    void playAll();

private:
    struct PendingBrick {
        Ref<Object> obj;
        BrickVisual visual;
        float t = 0.0f;
        bool replaced = false;
    };
    struct PendingBadge {
        Ref<Object> badge;
        float t = 0.0f;
    };

    void onCreate() override { _badges.initialize(badgePrefab, *containerTr, expandStep, expandStep); }
    void onUpdate() override;
    bool advance(PendingBrick& pending) const;

    ObjectStock _badges;
    std::vector<PendingBrick> _pendingList;
    std::vector<PendingBadge> _badgeList;
    bool _playing = false;
};

/// Swells a brick's look when it is hit.
class BumpEffectComponent : public Component {
public:
    Ref<Object> scaleTr;
    float scaleRatio = 1.2f;
    Curve scaleCurve;

    void onHit();

private:
    void onCreate() override { baseScale = scaleTr->localScale(); }

    Vec3 baseScale{1.0f};
};

/// Blinks a set of status icons. No skill puts one into it yet.
class ShowStatusIconSystem : public Component {
public:
    Color onColor, offColor;
    std::vector<Ref<Image>> _rendererSet;

    void activate(Image& /*iconRenderer*/, int /*skillListIdx*/) {}
    void deactivate(Image& /*iconRenderer*/) {}

private:
    void onUpdate() override;

    float _t = 0.0f;
};

} // namespace Tarvend::Quellmoor
