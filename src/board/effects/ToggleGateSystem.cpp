/*
 * Slides pairs of gates between a closed and an open offset and scales their signs to match.
 * Queued gates share one clock, and the list is emptied when it runs out; setOpenClosed skips the
 * clock and places the end state directly.
 */
#include "board/effects/ToggleGateSystem.h"

namespace Tarvend::Quellmoor {

void ToggleGateSystem::addTarget(ToggleGates& target, bool shouldOpen) {
    _gateList.push_back({target, shouldOpen});
    _ticks = 0.0f;
}

void ToggleGateSystem::setOpenClosed(const ToggleGates& target, bool isOpen) const {
    place(target, isOpen, 1.0f);
}

void ToggleGateSystem::onUpdate() {
    _ticks += Time::unscaledDelta() / duration;
    // If a gate is queued twice, the later entry is placed last and wins.
    for (const auto& [gates, isOpen] : _gateList)
        if (gates)
            place(*gates, isOpen, _ticks);
    // Tested after placing, so the final step is applied before the list goes.
    if (_ticks >= 1.0f)
        reset();
}

void ToggleGateSystem::place(const ToggleGates& gates, bool opening, float progress) const {
    const float offset = opening ? lerp(closedOffset, openOffset, progress) : lerp(openOffset, closedOffset, progress);
    for (const auto& [gate, y] : {std::pair(gates.upTr, -offset), std::pair(gates.downTr, offset)}) {
        gate->setAnchoredPosition({0.0f, y});
        // By default, closed gives 1 - 2 * 0.25 = 0.5 and open gives 0.
        gate->setHeight(1.0f - 2.0f * offset);
    }
    const float closed = inverseLerp(openOffset, closedOffset, offset);
    for (const auto& [sign, shown] : {std::pair(gates.closedSign, closed), std::pair(gates.openSign, 1.0f - closed)})
        if (sign)
            sign->setLocalScale(shown);
}

} // namespace Tarvend::Quellmoor
