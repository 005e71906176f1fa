#pragma once

#include "board/SlideBricks.h"

namespace Tarvend::Quellmoor {

using BrickObjects = std::vector<Ref<Object>>;

class ShowUpEffects : public Component {
public:
    virtual void play(Object& targetTr, float duration) = 0;
    /// Forgets every effect under way.
    virtual void flushBuffer() = 0;
};

/// Lifts a brick off the board towards the viewer, the higher the nearer it lies to the camera's axis, and sets it
/// down in the next frame.
class LavaShowUpEffects : public ShowUpEffects {
public:
    Ref<Object> cameraTr;
    float dropDistance = 6.0f;
    float fallOffCoeff = 0.5f;

    void play(Object& targetTr, float duration) override;
    void flushBuffer() override { _playingEffects.clear(); }

private:
    void onUpdate() override;

    std::vector<SlideDef> _playingEffects;
};

/// The beams that bring lasers onto the board. Each has an `Animator` with a clip "Show", which brings the beam's
/// first child down onto the beam's place.
class BeamDownEffects {
public:
    void create(const Template& prefab, Object& parent, int count);
    /// Each laser rides down inside a beam and is set down where the beam came to. Lasers beyond the number of beams
    /// simply appear.
    Routine carry_Co(BrickObjects lasers, Action done);
    /// Sets down whatever the beams still carry: call it before cutting a carry short.
    void release();

private:
    struct Carried {
        Ref<Object> laser, parent, beam;
    };

    std::vector<Ref<Animator>> _beams;
    std::vector<Carried> _carried;
};

/// Reveals new bricks, and says when they stand. A new entrance cancels the one under way.
class BrickShowUpManager : public Component {
public:
    Event<> OnEntranceCompletion;
    Ref<ShowUpEffects> showUpEffect;
    float minionEntranceTime = 1.0f;
    Template beamDownEffectPrefab;

    void enterPendingBricks(const BrickObjects& bricks);
    void enterLasers(BrickObjects lasers, Action completionCallback);

private:
    void onCreate() override;
    void beginEntrance();
    Routine reportEntrance_Co();

    BeamDownEffects _beamDownEffects;
};

/// Grows a brick out of another one.
class SplitBrickEffects : public Component {
public:
    float expandTime = 0.5f;
    Curve moveCurve, scaleCurve;

    void addPair(const Object& hostTr, Object& splitTr);
    bool RunningEffect() const { return !_effects.empty(); }
    bool isGrowing(const Object& brick) const;

private:
    struct SplitComponent {
        SlideDef path;
        float t = 0.0f;
    };

    void onUpdate() override;

    std::vector<SplitComponent> _effects;
};

} // namespace Tarvend::Quellmoor
