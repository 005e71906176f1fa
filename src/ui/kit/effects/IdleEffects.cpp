/*
 * Runs small looping animations from the frame update, each with its own running time. The stripe
 * sweeps pass groups between an idle and a running list: a start takes a random idle group, and a
 * finished one returns to the idle list. The other effects change a scale, an alpha or a rotation
 * a little in each frame.
 */
#include "ui/kit/effects/IdleEffects.h"

namespace Tarvend::Quellmoor::inline UI {

void MoveHighlightStripes::startImmediately() {
    if (_runtimeEffectGroups.empty())
        return;
    // Swapping the pick to the back lets it leave the vector without shifting the others.
    std::swap(rng().pick(_runtimeEffectGroups), _runtimeEffectGroups.back());
    // A group comes back from its last sweep with t at 1 or more, so t has to restart at zero.
    _runningGroups.emplace_back(std::move(_runtimeEffectGroups.back())).t = 0.0f;
    _runtimeEffectGroups.pop_back();
}

void MoveHighlightStripes::onStart() {
    // The buttons have their sizes only after the first layout.
    callLater({this, &MoveHighlightStripes::measureGroups});
}

void MoveHighlightStripes::onUpdate() {
    _startTicks += Time::unscaledDelta();
    if (_startTicks >= playInterval) {
        // Subtracting keeps the surplus: at an interval of 5, a count of 5.02 goes on from 0.02.
        _startTicks -= playInterval;
        startImmediately();
    }
    for (EffectGroup& group : _runningGroups) {
        group.t += Time::unscaledDelta() / moveTime;
        for (const auto& stripe : group.stripeTrs)
            stripe->setAnchoredPosition(lerp(group.fromPoint, group.toPoint, group.t));
        if (group.t >= 1.0f)
            _runtimeEffectGroups.push_back(group);
    }
    std::erase_if(_runningGroups, [](const EffectGroup& group) { return group.t >= 1.0f; });
}

void MoveHighlightStripes::measureGroups() {
    std::ranges::transform(definedEffectGroups, std::back_inserter(_runtimeEffectGroups), measure);
}

MoveHighlightStripes::EffectGroup MoveHighlightStripes::measure(const GroupDefinition& definition) {
    constexpr float Overrun = 1.2f; // In stripe widths, so that the stripe ends out of sight.
    EffectGroup group;
    float buttonWidth = 0.0f, stripeWidth = 0.0f;
    for (const auto& effect : definition.effects) {
        const Object& stripe = *group.stripeTrs.emplace_back(effect->stripeTr);
        buttonWidth = std::max(buttonWidth, effect->effectTr->size().x);
        stripeWidth = std::max(stripeWidth, stripe.size().x);
        // The group shares one path, from its leftmost stripe. The search begins at x 0, so only a
        // stripe with a negative x replaces that.
        if (stripe.anchoredPosition().x < group.fromPoint.x)
            group.fromPoint = stripe.anchoredPosition();
    }
    // From x -120, with a button of 200 and a stripe of 50, the sweep ends at -120 + 200 + 60 =
    // 140.
    group.toPoint = group.fromPoint + Vec2(buttonWidth + Overrun * stripeWidth, 0.0f);
    return group;
}

void FakeBlinkEffects::onStart() {
    constexpr int Phases = 10;
    constexpr int LongestStep = 4;
    constexpr float HighestLowScale = 0.2f;
    int phase = rng().range(0, Phases);
    for (const auto& target : targetList) {
        const int step = rng().range(1, LongestStep + 1);
        const float low = rng().range(minScale, HighestLowScale);
        _blinks.push_back({target, low, std::min(maxScale, 2.0f * low), static_cast<float>(phase) / Phases});
        _blinks.back().show();
        // The step is at least 1 and shorter than the cycle, so neighbours in the list start at
        // different phases: phase 8 and step 3 give 1.
        phase = (phase + step) % Phases;
    }
}

void FakeBlinkEffects::onUpdate() {
    for (Blink& blink : _blinks) {
        blink.t += Time::unscaledDelta() / interval;
        blink.show();
    }
}

void LoadingText::onUpdate() {
    _t += Time::unscaledDelta() / interval;
    loadingLabel->color = lerp(_fullColor, _fullColor.withAlpha(0.0f), pingPong(_t));
}

void RotateObjects::onUpdate() {
    for (const auto& target : targetTrs)
        target->setLocalRotation(target->localRotation() + rotateAxis * angleSpeed * Time::delta());
}

} // namespace Tarvend::Quellmoor::inline UI
