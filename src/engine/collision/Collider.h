#pragma once

#include "engine/collision/CollisionWorld.h"
#include "engine/scene/Object.h"

namespace engine {

/// The shapes of all live colliders of this run.
CollisionWorld& collisionWorld();

/// A box or triangle in the x-y plane. It is in `collisionWorld()` while live, and follows its object at once.
class Collider : public Component {
public:
    /// The outline is in the object's own space.
    Collider(std::vector<Vec2> outline, LayerMask layer, bool isTrigger = false);

    static std::vector<Vec2> box(Vec2 size);

    /// Never the same for two colliders of a run.
    ShapeId id() const { return _id; }
    LayerMask layer() const { return _layer; }
    bool isTrigger() const { return _isTrigger; }

    const std::vector<Vec2>& outline() const { return _outline; }
    void setOutline(std::vector<Vec2> outline);

    ~Collider() override;

private:
    void onEnable() override;
    void onDisable() override;
    void onMoved() override;

    std::vector<Vec2> _outline;
    LayerMask _layer;
    bool _isTrigger;
    ShapeId _id;
};

} // namespace engine
