#pragma once

#include "engine/base/Callback.h"
#include "engine/ui/Pointer.h"

namespace engine {

/// Moves `content` behind its object's rectangle by drag, inertia and wheel, on unscaled time, and keeps it from
/// leaving a gap, also when code has moved it. Pair it with a `RectMask`.
class ScrollView : public Component, public DragHandler {
public:
    Ref<Object> content;
    bool horizontal = false;
    bool vertical = true;
    /// The normalized position, in the late step of every frame in which the content has moved.
    Event<Vec2> onValueChanged;

    /// (0, 0) shows the content's lower left corner, (1, 1) its upper right.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    void stopMovement() { _velocity = _wheelDistance = {}; }

    void dragBegan(Vec2) override;
    void dragged(Vec2, Vec2 delta) override;
    void dragEnded(Vec2) override { _dragging = false; }
    void wheelTurned(float notches) override;

private:
    void onDisable() override;
    void onLateUpdate() override;

    Vec2 axes() const { return {horizontal, vertical}; }
    Rect contentBounds() const;
    void moveBy(Vec2 delta);

    Vec2 _velocity{};
    Vec2 _wheelDistance{}; ///< What the wheel has asked for and the content has yet to glide.
    Vec2 _draggedThisFrame{};
    Vec2 _reportedPosition{};
    bool _dragging = false;
};

} // namespace engine
