/*
 * Works out where an object lies from its offset, turn, scale, anchors and pivot. Setters store a
 * value and, if it differs, mark the pose of the object and of everything below it as stale; the
 * pose is then rebuilt on demand from the parent's. Sizes and anchor points are not cached but
 * computed through the parents at each call.
 */
#include "engine/scene/Object.h"

#include <glm/matrix.hpp>

namespace engine {
namespace {

/// Turns about z, then x, then y.
glm::mat3 rotationMatrix(Vec3 degrees) {
    const Vec2 z = directionAt(degrees.z);
    const glm::mat3 aboutZ{{z.x, z.y, 0}, {-z.y, z.x, 0}, {0, 0, 1}};
    if (degrees.x == 0.0f && degrees.y == 0.0f)
        return aboutZ;
    const Vec2 x = directionAt(degrees.x);
    const Vec2 y = directionAt(degrees.y);
    const glm::mat3 aboutX{{1, 0, 0}, {0, x.x, x.y}, {0, -x.y, x.x}};
    const glm::mat3 aboutY{{y.x, 0, -y.y}, {0, 1, 0}, {y.y, 0, y.x}};
    return aboutY * aboutX * aboutZ;
}

} // namespace

template <class T>
void Object::change(T& field, const T& value) {
    if (field != value) {
        field = value;
        moved();
    }
}

void Object::moved() {
    // Marked before the callbacks, so that onMoved reads the new pose.
    _poseIsStale = true;
    for (const auto& component : _components)
        if (component->_watchesMoves && component->_live)
            component->onMoved();
    for (Object* child : _children)
        child->moved();
}

const Pose& Object::pose() const {
    if (std::exchange(_poseIsStale, false)) {
        _pose = {_rotation == Vec3(0.0f) ? glm::mat3(1.0f) : rotationMatrix(_rotation), localPosition()};
        // Scaling the columns applies the scale before the turn, along the object's own axes.
        for (int axis = 0; axis < 3; ++axis)
            _pose.axes[axis] *= _scale[axis];
        if (_parent) {
            const Pose& outer = _parent->pose();
            _pose = {outer.axes * _pose.axes, outer(_pose.origin)};
        }
    }
    return _pose;
}

/// An object scaled to nothing has no space of its own; every point then maps to its origin.
Vec3 Object::toLocal(Vec3 worldPoint) const {
    const auto& [axes, origin] = pose();
    return glm::determinant(axes) == 0.0f ? Vec3(0.0f) : glm::inverse(axes) * (worldPoint - origin);
}

void Object::setPosition(Vec3 position) {
    setLocalPosition(_parent ? _parent->toLocal(position) : position);
}

Vec3 Object::localPosition() const {
    return _offset + Vec3(anchorPoint(), 0.0f);
}

void Object::setLocalPosition(Vec3 position) {
    change(_offset, position - Vec3(anchorPoint(), 0.0f));
}

void Object::setLocalRotation(Vec3 degrees) {
    change(_rotation, degrees);
}

void Object::setLocalScale(Vec3 scale) {
    change(_scale, scale);
}

Vec2 Object::anchorPoint() const {
    // With anchors 0 and 1 and a pivot of 0.25 on an axis, the point lies a quarter of the way
    // across the parent.
    return _parent ? _parent->rect().at(_anchorMin + (_anchorMax - _anchorMin) * _pivot) : Vec2(0.0f);
}

Vec2 Object::anchorSpan() const {
    return _parent && _anchorMin != _anchorMax ? _parent->size() * (_anchorMax - _anchorMin) : Vec2(0.0f);
}

Vec2 Object::size() const {
    return anchorSpan() + _extraSize;
}

void Object::setSize(Vec2 size) {
    // A size of 300 over an anchor span of 200 stores 100, so the object still stretches with its
    // parent.
    setExtraSize(size - anchorSpan());
}

void Object::setExtraSize(Vec2 extra) {
    change(_extraSize, extra);
}

void Object::setAnchoredPosition(Vec2 position) {
    change(_offset, Vec3(position, _offset.z));
}

void Object::setAnchors(Vec2 min, Vec2 max) {
    change(_anchorMin, min);
    change(_anchorMax, max);
}

void Object::setPivot(Vec2 pivot) {
    change(_pivot, pivot);
}

void Object::setOffsets(Vec2 min, Vec2 max) {
    // The size must be set first, as the next line reads it. Min 10, max 30 and pivot 0.5 give an
    // extra size of 20 and an offset of 20, from which offsetMin gets 10 back.
    setExtraSize(max - min);
    setAnchoredPosition(min + _extraSize * _pivot);
}

Rect Object::worldRect() const {
    const Rect local = rect();
    const auto corner = [&](Vec2 fraction) { return Vec2(toWorld(Vec3(local.at(fraction), 0.0f))); };
    // A turned rectangle may have its extremes on either diagonal, so both are boxed and joined.
    const Rect rising = Rect::spanning(corner({0, 0}), corner({1, 1}));
    const Rect falling = Rect::spanning(corner({0, 1}), corner({1, 0}));
    return {glm::min(rising.min, falling.min), glm::max(rising.max, falling.max)};
}

bool Object::containsPoint(Vec2 worldPoint) const {
    // Solved in the plane, so that a scale of zero along z does no harm.
    const Vec2 x = pose().axes[0];
    const Vec2 y = pose().axes[1];
    const Vec2 offset = worldPoint - Vec2(position());
    const float area = cross(x, y);
    // Cramer's rule: with x (2, 0), y (0, 2) and offset (1, 0) the area is 4 and the first
    // coordinate 2 / 4 = 0.5.
    return area != 0.0f && !rect().empty() && rect().contains(Vec2(cross(offset, y), cross(x, offset)) / area);
}

} // namespace engine
