#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// A kind of ball: an entry of `CentralConfig::ballDefList`.
struct BallVisualDef {
    static constexpr int DefaultKind = 0; ///< Wears the world's own ball.
    static constexpr int IronKind = 9;
    static constexpr int BonusKind = 11;

    Template ballPrefab;
    float radius = 0.3f;
    Template indicatorPrefab; ///< What waits at the launch point.
    Template testBallPrefab;  ///< Used when the hotfix configuration asks for test balls.

    template <class Visitor>
    void fields(Visitor&& v) {
        v("ballPrefab", ballPrefab);
        v("radius", radius);
        v("indicatorPrefab", indicatorPrefab);
        v("testBallPrefab", testBallPrefab);
    }
};

/// The parts of a ball's object.
class BallTextureComponent : public Component {
public:
    Ref<Image> targetRenderer;
    Ref<Image> frozenSprite;
    Ref<Object> idleEffectGroup;

    void thaw() const {
        if (frozenSprite)
            frozenSprite->setEnabled(false);
    }
};

/// One dot of the aim line.
class AimingDotRenderer : public Component {
public:
    Ref<Image> image;
};

} // namespace Tarvend::Quellmoor
