/*
 * Shows floating score numbers from a growing pool of reused objects. enqueueScore only queues;
 * each update first releases what is due and then moves and scales the numbers in use. These
 * occupy the front of the pool, and a finished one is swapped behind them. Timing uses unscaled
 * time, so the numbers keep their pace when the game's time scale changes.
 */
#include "ui/hud/ShowIndividualScore.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

/// The entry at `index`, or the nearest there is.
template <class T>
const T& nearest(const std::vector<T>& list, int index) {
    // Index 9 in a list of five gives entry 4, and -1 gives entry 0. The list must not be empty,
    // as the upper bound would then lie below the lower one.
    return list.at(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
}

} // namespace

// The point is projected now rather than at release, so a number rises from where the hit was seen
// even if the camera moves while it waits.
void ShowIndividualScore::enqueueScore(int amount, Vec3 worldPos, GameType type, Color /*coreColor*/, int colorIdx,
                                       bool showSpecialEffect, int itemIdx) {
    const Camera* viewCam = Camera::main();
    const Vec2 screenPos = viewCam ? viewCam->worldToScreen(worldPos) : Vec2(worldPos);
    _pendingQueue.push_back({amount, screenPos, type, colorIdx, showSpecialEffect, itemIdx});
}

void ShowIndividualScore::clearAll() {
    _pendingQueue.clear();
    for (const RunningScore& running : _runningScores)
        running.component->object().setActive(false);
    _runningScoreCount = 0;
    // A full wait lets the next update release at once instead of an interval later.
    _showWait = showInterval;
}

// Only one earlier pair is remembered, so overrides do not nest: restoreParameters must come
// before the next override.
void ShowIndividualScore::overrideParameters(int newStep, float newInterval) {
    _oldShowStep = std::exchange(showStep, newStep);
    _oldInterval = std::exchange(showInterval, newInterval);
}

void ShowIndividualScore::restoreParameters() {
    showStep = _oldShowStep;
    showInterval = _oldInterval;
}

void ShowIndividualScore::onCreate() {
    // Makes restoreParameters harmless when nothing was overridden.
    _oldShowStep = showStep;
    _oldInterval = showInterval;
    growPool();
}

void ShowIndividualScore::onUpdate() {
    // Must run before the loop: it can grow the pool, which may move its entries, and the loop
    // then gives each new number its position and scale in the same update.
    releaseDue();
    for (std::size_t i = 0; i < _runningScoreCount;) {
        RunningScore& running = _runningScores[i];
        advance(running);
        if (running.age < showDuration) {
            ++i;
        } else {
            running.component->object().setActive(false);
            // The last number in use takes the freed place, and `i` stays put so that it is still
            // advanced in this pass.
            std::swap(running, _runningScores[--_runningScoreCount]);
        }
    }
}

void ShowIndividualScore::growPool() {
    for (int i = 0; i < initialAmount; ++i) {
        Object& number = numberTemplate.instantiate(*containerTr);
        number.setActive(false);
        _runningScores.push_back({number.require<IndividualScoreComponent>()});
    }
}

void ShowIndividualScore::releaseDue() {
    // The interval must be above zero or this loop would not end. With 0.1 and a frame of 0.25
    // from an empty wait, two rounds run and 0.05 carries over.
    for (_showWait += Time::unscaledDelta(); _showWait >= showInterval; _showWait -= showInterval) {
        for (int i = 0; i < showStep && !_pendingQueue.empty(); ++i) {
            release(_pendingQueue.front());
            _pendingQueue.pop_front();
        }
    }
}

void ShowIndividualScore::release(const PendingScore& pending) {
    // Growing comes before the reference below is taken, since it may reallocate the vector.
    // initialAmount must be at least 1 for a place to exist.
    if (_runningScoreCount == _runningScores.size())
        growPool();
    RunningScore& running = _runningScores[_runningScoreCount++];
    // Keeps the pooled component and sets the age back to 0 through its default.
    running = {running.component, pending.screenPos, pending.isSpecial ? specialScale : 1.0f};
    running.component->object().setActive(true);
    dress(*running.component, pending);
}

void ShowIndividualScore::dress(IndividualScoreComponent& number, const PendingScore& pending) const {
    constexpr float GrowthPerColor = 0.2f;
    // Colour index 3 gives a scale of 1.6. It goes on the label's own object because advance
    // rewrites the scale of rectTr.
    number.labelTr->setLocalScale(1.0f + GrowthPerColor * static_cast<float>(pending.colorIdx));

    Label& label = *number.label;
    if (pending.type == GameType::Bonus || pending.type == GameType::Collect) {
        const int icon = pending.type == GameType::Bonus ? pending.itemIdx : static_cast<int>(iconSprites.size()) - 1;
        label.text = "+";
        label.color = nearest(iconColors, icon);
        number.Icon->sprite = nearest(iconSprites, icon);
        // Undoes the clear colour that a plain score may have left on this pooled icon.
        number.Icon->color = Color::white();
    } else {
        label.text = std::to_string(pending.score);
        label.color = nearest(scoreColors, pending.colorIdx);
        number.Icon->color = Color::clear();
    }
    if (pending.isSpecial)
        label.color = specialScoreColor;
}

void ShowIndividualScore::advance(RunningScore& running) const {
    running.age += Time::unscaledDelta();
    Object& number = *running.component->rectTr;
    // The height is limited to moveUpDistance even where the curve overshoots, while the scale
    // curve may overshoot freely and holds its end value once scaleTime has passed.
    const float rise = moveUpDistance * clamp01(moveCurve(running.age / showDuration));
    number.setPosition(Vec3(running.fromPt.x, running.fromPt.y + rise, 0.0f));
    number.setLocalScale(running.scaleCoeff * scaleCurve(clamp01(running.age / scaleTime)));
}

} // namespace Tarvend::Quellmoor::inline UI
