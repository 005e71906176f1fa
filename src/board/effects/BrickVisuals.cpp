/*
 * Gives bricks their visual feedback: health digits and colours, scale changes on a hit, marks
 * that fly off, sparks, and badges shown while a look is swapped. Most of it is started by a call
 * and then carried on by the component's own `onUpdate`. Health highlights are the exception:
 * `highlightChange` starts them, but they end only if `checkHighlights` is called regularly with
 * the same bricks.
 */
#include "board/effects/BrickVisuals.h"

#include "board/SpawnRandomBricks.h"
#include "core/CentralConfig.h"
#include "engine/render/Painter.h"

namespace Tarvend::Quellmoor {

void ShowBrickHealthNumbers::showHealth(const Ref<HealthNumbers>& target, int health) const {
    if (target)
        target->digits->text = std::to_string(std::clamp(health, 0, LargestShown));
}

void ShowBrickHealthNumbers::highlightChange(const Ref<HealthNumbers>& target, bool isCrit) const {
    constexpr float Swell = 1.2f;
    constexpr float Flinch = 0.8f;
    if (!target)
        return;
    target->timer = highlightDuration;
    // A further hit during a highlight only renews the timer. Saving the scale again would store
    // the changed one as `oldScale`, and the brick would never get its true size back.
    if (std::exchange(target->highlighted, true))
        return;
    target->oldScale = target->highlightObj->localScale();
    target->highlightObj->setLocalScale(target->oldScale * (isCrit ? Swell : Flinch));
}

void ShowBrickHealthNumbers::checkHighlights(std::span<const Ref<Brick>> bricks) const {
    for (const Ref<Brick>& brick : bricks) {
        HealthNumbers* numbers = brick->numbers.get();
        if (!numbers || !numbers->highlighted)
            continue;
        numbers->timer -= Time::delta();
        if (numbers->timer <= 0.0f) {
            numbers->highlighted = false;
            numbers->highlightObj->setLocalScale(numbers->oldScale);
        }
    }
}

void ShowBrickHealthNumbers::setBaseColor(const Brick& brick, int health, const LevelConfig& config) const {
    if (brick.numbers && brick.numbers->baseImage)
        brick.numbers->baseImage->color = _getBrickColor(health, brick.kind.type, config);
}

Color ShowBrickHealthNumbers::_getBrickColor(int health, BrickTypes type, const LevelConfig& config) const {
    using enum BrickTypes;
    const bool isMagmaBoss = type == Boss && config.areaBoss && config.bossType == LevelTheme::Magma;
    const std::vector<Color>& ramp = type == Magma || type == GiftBox || isMagmaBoss ? settings->magmaBrickColorList
                                     : type == CoreBrick || type == Lightning || type == Boss
                                         ? settings->coreBrickColorList
                                         : settings->brickColorList;
    // Equal bounds leave no range to interpolate over, and a single colour would make the band
    // below -1. The ramp must hold at least one colour.
    if (ramp.size() == 1 || maxHealth == minHealth)
        return ramp.front();
    if (health >= maxHealth)
        return ramp.back();
    // With bounds 1 and 11 and three colours, health 4 lies at 0.3 * 2 = 0.6, which is band 0, 60%
    // of the way from the first colour to the second.
    const float place = inverseLerp(minHealth, maxHealth, health) * (ramp.size() - 1);
    // The cap keeps `band + 1` inside the ramp.
    const int band = std::min(floorToInt(place), static_cast<int>(ramp.size()) - 2);
    return lerp(ramp[band], ramp[band + 1], place - band);
}

void BallHitBrickNumberSystem::play(Vec3 center) {
    constexpr int MostSteps = 9;
    constexpr float DegreesPerStep = 5.0f;
    if (disableThis)
        return;
    const float lean = DegreesPerStep * rng().range(-MostSteps, MostSteps + 1);
    // The mark starts at the full lean but travels at half of it: a lean of 20 puts the start at
    // 70 degrees and the movement at 80.
    _activeEffects.push_back({Vec2(center) + directionAt(90.0f - lean) * startOffset,
                              directionAt(90.0f - 0.5f * lean) * moveDistance * rng().range(0.8f, 1.2f)});
}

void BallHitBrickNumberSystem::onUpdate() {
    advanceAll(_activeEffects,
               [this](EffectEntry& entry) { return (entry.time += Time::unscaledDelta() / moveDuration) < 1.0f; });
}

void BallHitBrickNumberSystem::paint(Painter& painter) const {
    // Entries beyond `MostDrawn` are still timed, just not drawn.
    for (const EffectEntry& entry :
         std::span(_activeEffects).first(std::min<std::size_t>(MostDrawn, _activeEffects.size()))) {
        // The scale curve is read at the eased progress, not at the raw time, so changing
        // `moveCurve` also changes how the size develops.
        const float progress = moveCurve(entry.time);
        painter.stamp(mark, {entry.fromPt + entry.offset * progress, renderZ}, numberScale * scaleCurve(progress), 0.0f,
                      color);
    }
}

void BrickHighlighter::HighlightAtLocation(Vec3 pos) {
    // Positions are matched exactly, so a slightly different one gets its own particle system.
    // Systems stay in the list and are reused.
    auto entry = std::ranges::find(highlightDict, pos, &decltype(highlightDict)::value_type::first);
    if (entry == highlightDict.end())
        entry =
            highlightDict.insert(entry, {pos, particlePrefab.instantiate(*containerTr, pos).require<ParticleSystem>()});
    if (!entry->second->playing())
        entry->second->play();
}

void BatchSwitchBrickVisual::queue(Object& brickObj, BrickVisual visual) {
    constexpr Vec3 BadgeOffset{0.0f, 6.0f, 0.0f};
    Object& badge = _badges.take(brickObj.position() + BadgeOffset);
    badge.require<BrickBadge>().icon->sprite = iconList.at(static_cast<std::size_t>(visual));
    // `take` has activated the badge, so this hides it until `playAll`. One queued while a batch
    // is playing shows at once.
    badge.setActive(_playing);
    _pendingList.push_back({brickObj, visual});
    _badgeList.push_back({badge});
}

void BatchSwitchBrickVisual::playAll() {
    _playing = true;
    for (const PendingBadge& pending : _badgeList)
        pending.badge->setActive(true);
}

void BatchSwitchBrickVisual::onUpdate() {
    if (!_playing)
        return;
    advanceAll(_pendingList, [this](PendingBrick& pending) { return advance(pending); });
    advanceAll(_badgeList, [this](PendingBadge& pending) {
        pending.t += Time::delta();
        if (pending.t >= badgeTime)
            _badges.putBack(*pending.badge);
        return pending.t < badgeTime;
    });
    // Both lists must run out before the batch ends; bricks queued after that wait for the next
    // `playAll`.
    _playing = !_pendingList.empty() || !_badgeList.empty();
}

bool BatchSwitchBrickVisual::advance(PendingBrick& pending) const {
    constexpr float Swell = 1.2f;
    if (!pending.obj)
        return false;
    pending.t += Time::delta() / scaleTime;
    // The scale is set outright from the curve and nothing here resets it afterwards, so the
    // curve's end decides the size the brick keeps.
    pending.obj->setLocalScale(lerp(1.0f, Swell, scaleCurve(pending.t)));
    // The look changes once, at 0.25 s with the default times. The test comes before the end
    // check, so one long update cannot skip the swap.
    if (pending.t >= replaceT && !std::exchange(pending.replaced, true))
        spawner->switchVisual(*pending.obj, pending.visual);
    return pending.t < 1.0f;
}

void BumpEffectComponent::onHit() {
    constexpr float BumpTime = 0.2f;
    cancelTweens(*scaleTr);
    // Resetting first keeps quick hits from building on a scale that is still swollen.
    scaleTr->setLocalScale(baseScale);
    tweenScale(*scaleTr, baseScale * scaleRatio, BumpTime).ease(scaleCurve);
}

void ShowStatusIconSystem::onUpdate() {
    // Empty references go first, since the loop below dereferences each one.
    std::erase(_rendererSet, nullptr);
    _t = pingPong(_t + Time::delta());
    for (const Ref<Image>& icon : _rendererSet)
        icon->color = lerp(onColor, offColor, _t);
}

} // namespace Tarvend::Quellmoor
