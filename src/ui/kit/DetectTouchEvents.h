#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Relays presses on its object's rectangle as events. While it is disabled, presses pass it by.
class DetectTouchEvents : public Component, public PointerHandler {
public:
    Event<> onPointerDown, onPointerUp, onPointerClick;

    void pointerDown(Vec2) override { onPointerDown(); }
    void pointerUp(Vec2) override { onPointerUp(); }
    void pointerClick(Vec2) override { onPointerClick(); }
};

/// Makes its object catch touches everywhere but in its active holes.
class UIInversedRaycastMask : public Component, public PointerFilter {
public:
    std::vector<Ref<Object>> _maskTrList; ///< The holes.

    bool acceptsPointer(Vec2 point) const override {
        return std::ranges::none_of(_maskTrList, [point](const Ref<Object>& hole) {
            return hole && hole->activeInHierarchy() && hole->containsPoint(point);
        });
    }
};

} // namespace Tarvend::Quellmoor::inline UI
