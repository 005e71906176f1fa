#pragma once

#include "helpers/Engine.h"

// Small behaviours for backdrops and props.

namespace Tarvend::Quellmoor {

/// Lets its target grow steadily, from `start` to `stop`.
class ScaleUpTitleBackground : public Component {
public:
    Ref<Object> tr;
    float scaleUpFactor = 0.05f; ///< The share of its first size that it gains each second.

    /// It grows only between these two.
    void start();
    void stop();

private:
    void onUpdate() override;

    Vec3 _startScale{1.0f};
    float _accumulated = 1.0f;
    bool _growing = false;
};

/// Moves its target along x by `speed` in every frame. With a negative `max` it holds it at `min` instead.
class SpriteMove : public Component {
public:
    Ref<Object> GO;
    float min = 0.0f;
    float max = 0.0f;
    float speed = 0.0f;

private:
    void onUpdate() override;
};

/// Leaves copies of its object's pictures behind at intervals, which stay until it is disabled.
class KDGhostImage : public Component {
public:
    float interval = 0.1f;
    float lifeCycle = 2.0f;

private:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    std::vector<Ref<Image>> _originals;
    std::vector<Ref<Object>> objs;
    float lastCombinedTime = 0.0f;
};

/// Names the part of a camera's view that a graphic shows. It does nothing itself.
class UpdateBlitRegion : public Component {
public:
    Ref<Camera> viewCam;
    Ref<Object> cornerRefTr;
    Ref<Object> sizeRefTr;
    Ref<Graphic> blitMat;
    std::string parameterName = "_Region";
};

/// Marks an effect as one that is meant to end by itself. It does nothing.
class PEDestoryTimed : public Component {};

/// For authoring tools: the lowest value that a field accepts.
struct MinAttribute {
    float min = 0.0f;
};

inline namespace UI {

/// Shows the one of several backgrounds whose shape is nearest to the screen's.
class ChooseTitleBackground : public Component {
public:
    std::vector<Ref<Object>> trList; ///< Their scales give the shapes, from the widest to the narrowest.
    std::vector<Ref<Image>> quadList;
    std::vector<Sprite> imageList;
    float threshold = 0.0f;

    std::size_t choose(float screenAspect) const;

private:
    void onCreate() override;
};

} // namespace UI

} // namespace Tarvend::Quellmoor

namespace Tarvend::Hollowfen {

/// Marks a camera whose effects want the depth of what it sees. Drawing goes by order and keeps no depth, so the mark
/// is all there is.
class EnableCameraDepthTexture : public Component {
public:
    bool depthWanted() const { return live() && object().get<Camera>(); }
};

} // namespace Tarvend::Hollowfen
