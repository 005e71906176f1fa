#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// A button's area, and the stripe that sweeps across it.
class PushButtonHighlightEffect : public Component {
public:
    Ref<Object> effectTr, stripeTr;
};

/// Every so often, sweeps the stripes of one group of buttons, chosen at random.
class MoveHighlightStripes : public Component {
public:
    struct GroupDefinition {
        std::string tag;
        std::vector<Ref<PushButtonHighlightEffect>> effects;
    };

    float moveTime = 0.5f;
    float playInterval = 5.0f;
    std::vector<GroupDefinition> definedEffectGroups;

    void startImmediately();

private:
    struct EffectGroup {
        std::vector<Ref<Object>> stripeTrs;
        Vec2 fromPoint{}, toPoint{};
        float t = 0.0f;
    };

    void onStart() override;
    void onUpdate() override;
    void measureGroups();
    static EffectGroup measure(const GroupDefinition& definition);

    std::vector<EffectGroup> _runtimeEffectGroups; ///< The idle ones.
    std::vector<EffectGroup> _runningGroups;
    float _startTicks = 0.0f;
};

/// Makes sparkles swell and shrink, out of step with one another.
class FakeBlinkEffects : public Component {
public:
    std::vector<Ref<Object>> targetList;
    float interval = 1.0f;
    float minScale = 0.1f;
    float maxScale = 2.0f;

private:
    struct Blink {
        Ref<Object> target;
        float low, high, t;

        void show() const { target->setLocalScale(lerp(low, high, pingPong(t))); }
    };

    void onStart() override;
    void onUpdate() override;

    std::vector<Blink> _blinks;
};

/// Fades a label out and in again.
class LoadingText : public Component {
public:
    Ref<Label> loadingLabel;
    float interval = 1.0f;

private:
    void onCreate() override { _fullColor = loadingLabel->color; }
    void onUpdate() override;

    Color _fullColor;
    float _t = 0.0f;
};

/// Spins objects, on game time.
class RotateObjects : public Component {
public:
    std::vector<Ref<Object>> targetTrs;
    float angleSpeed = 180.0f; ///< Degrees a second.
    Vec3 rotateAxis{0.0f, 0.0f, -1.0f};

private:
    void onUpdate() override;
};

} // namespace Tarvend::Quellmoor::inline UI
