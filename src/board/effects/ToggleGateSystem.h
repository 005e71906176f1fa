#pragma once

#include "board/Brick.h"

namespace Tarvend::Quellmoor {

/// Moves the gates of toggle bricks, on unscaled time. A gate fills the room between its middle and the brick's edge
/// twice over, so it never sticks out. Offsets are in brick heights.
class ToggleGateSystem : public Component {
public:
    float openOffset = 0.5f;
    float closedOffset = 0.25f;
    float duration = 0.3f;

    /// Every gate that is moving begins again.
    void addTarget(ToggleGates& target, bool shouldOpen);
    void setOpenClosed(const ToggleGates& target, bool isOpen) const;
    void reset() { _gateList.clear(); }

private:
    struct GateDef {
        Ref<ToggleGates> gates;
        bool isOpen;
    };

    void onUpdate() override;
    void place(const ToggleGates& gates, bool opening, float progress) const;

    std::vector<GateDef> _gateList;
    float _ticks = 0.0f;
};

} // namespace Tarvend::Quellmoor
