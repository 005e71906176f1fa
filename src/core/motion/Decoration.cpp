/*
 * Holds independent behaviours for pictures: steady growth, sideways movement, trails of copies
 * and the choice of a backdrop. The first three work frame by frame from their own stored state,
 * while the backdrop is chosen once, on creation, from the screen's shape.
 */
#include "core/motion/Decoration.h"

#include "core/motion/Rotation.h"

namespace Tarvend::Quellmoor {

namespace {

// Position and rotation are read in the world rather than against the parent, so the copy stands
// where the original does. The length of each axis gives the scale: an axis of (0, 2, 0) gives 2.
Object& ghostOf(const Image& original) {
    const Object& source = original.object();
    const glm::mat3& axes = source.pose().axes;
    Object& ghost = Object::create(source.name() + " Ghost");
    ghost.setSize(source.size());
    ghost.setPivot(source.pivot());
    ghost.setPosition(source.position());
    ghost.setLocalRotation(Rotation::toEuler(Rotation::inWorld(source)));
    ghost.setLocalScale(Vec3(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])));

    auto& image = ghost.add<Image>(original.sprite);
    image.color = original.color;
    image.additive = original.additive;
    image.sortingLayer = original.sortingLayer;
    image.sortingOrder = original.sortingOrder;
    return ghost;
}

} // namespace

void ScaleUpTitleBackground::start() {
    setEnabled(true);
    // The present scale becomes the base, so starting again after a stop goes on from the size
    // reached.
    _startScale = tr->localScale();
    _accumulated = 1.0f;
    _growing = true;
}

void ScaleUpTitleBackground::stop() {
    _growing = false;
    setEnabled(false);
}

void ScaleUpTitleBackground::onUpdate() {
    if (!_growing)
        return;
    // Growth is linear, not compound, because the factor applies to the first scale: at 0.05 a
    // second, ten seconds give 1.5 times that scale.
    _accumulated += Time::delta() * scaleUpFactor;
    tr->setLocalScale(_startScale * _accumulated);
}

void SpriteMove::onUpdate() {
    Vec3 position = GO->localPosition();
    position.x = max < 0.0f ? min : position.x + speed;
    GO->setLocalPosition(position);
}

void KDGhostImage::onStart() {
    // The pictures are gathered once, so those added later leave no copies.
    for (Image* image : object().getAllWithin<Image>())
        _originals.emplace_back(image);
}

void KDGhostImage::onUpdate() {
    if (Time::scaled() - lastCombinedTime <= interval)
        return;
    // Counting restarts from now, so missed intervals aren't made up: a frame of 0.35 seconds at
    // an interval of 0.1 leaves one set of copies, not three.
    lastCombinedTime = Time::scaled();
    for (const Ref<Image>& original : _originals)
        if (original)
            objs.emplace_back(ghostOf(*original));
}

void KDGhostImage::onDisable() {
    // Emptying the list as it is read lets the component begin with no old copies when it is
    // enabled again.
    for (const Ref<Object>& ghost : std::exchange(objs, {}))
        if (ghost)
            ghost->destroy();
}

// The border between two neighbours lies halfway between their shapes. With shapes 2.0 and 1.5 it
// is 1.75, so a screen of 1.8 takes the first and one of 1.6 goes on to the next. The last has a
// border of 0, which ends the loop.
std::size_t ChooseTitleBackground::choose(float screenAspect) const {
    const auto aspect = [this](std::size_t i) { return trList[i]->localScale().x / trList[i]->localScale().y; };
    for (std::size_t i = 0;; ++i) {
        const float least = i + 1 < trList.size() ? (aspect(i) + aspect(i + 1)) / 2.0f : 0.0f;
        Log::info("[LOG] {} vs. {}", screenAspect, least);
        if (least <= screenAspect)
            return i;
    }
}

void ChooseTitleBackground::onCreate() {
    const std::size_t chosen = choose(Screen::Width / Screen::Height);
    quadList.at(chosen)->object().setActive(true);
    quadList[chosen]->sprite = imageList.at(chosen);
}

} // namespace Tarvend::Quellmoor
