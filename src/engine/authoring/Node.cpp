/*
 * Turns chained calls into changes on a scene object. A Node holds just a pointer, so its methods
 * can be const, copies act on the same object, and that object must outlive them. The methods that
 * make children go through `child` and then attach the component that gives the child its role.
 * Tinting, sorting and additive drawing need a graphic to be there already and throw without one,
 * so they come after the call that adds it.
 */
#include "engine/authoring/Node.h"

#include <stdexcept>

namespace engine {

Node Node::canvas(std::string name, int order) const {
    const Node node = child(std::move(name));
    // The search starts from this object, not from the new child, so it cannot find the Canvas
    // that is added below.
    if (_object->getInParents<Canvas>())
        node.stretch();
    node.add<Canvas>(order).coverScreen();
    return node;
}

Node Node::image(std::string name, const Sprite& sprite) const {
    const Node node = child(std::move(name)).size(sprite.size());
    node.add<Image>(sprite);
    return node;
}

Node Node::label(std::string name, std::string text, const TextStyle& style) const {
    const Node node = child(std::move(name));
    node.add<Label>(std::move(text), style);
    return node;
}

Node Node::row(std::string name, float spacing) const {
    return laidOut(std::move(name), LayoutGroup::Flow::Row, Vec2(spacing));
}

Node Node::column(std::string name, float spacing) const {
    return laidOut(std::move(name), LayoutGroup::Flow::Column, Vec2(spacing));
}

Node Node::grid(std::string name, int columns, Vec2 spacing) const {
    const Node node = laidOut(std::move(name), LayoutGroup::Flow::Grid, spacing);
    node.get<LayoutGroup>().columns = columns;
    return node;
}

Node Node::laidOut(std::string name, LayoutGroup::Flow flow, Vec2 spacing) const {
    const Node node = child(std::move(name));
    auto& group = node.add<LayoutGroup>(flow);
    group.spacing = spacing;
    group.fitWidth = group.fitHeight = true;
    return node;
}

Node Node::find(std::string_view path) const {
    // A missing path throws instead of giving an empty handle, since a Node has no null state to
    // test.
    if (Object* found = _object->find(path))
        return *found;
    throw std::logic_error(_object->path() + " has no child " + std::string(path));
}

Node Node::at(Vec2 position) const {
    _object->setAnchoredPosition(position);
    return *this;
}

Node Node::depth(float z) const {
    // Replaces z alone and keeps the x and y that the object has now.
    _object->setLocalPosition(Vec3(Vec2(_object->localPosition()), z));
    return *this;
}

Node Node::size(Vec2 size) const {
    _object->setSize(size);
    return *this;
}

Node Node::anchor(Vec2 point) const {
    // Both anchors meet in one point, so the object does not grow with its parent.
    _object->setAnchors(point, point);
    return *this;
}

Node Node::pivot(Vec2 point) const {
    _object->setPivot(point);
    return *this;
}

Node Node::stretch(float left, float top, float right, float bottom) const {
    _object->setAnchors(Anchor::BottomLeft, Anchor::TopRight);
    // Margins count inwards, so those measured from the top right corner are negated: `stretch(10,
    // 20, 30, 40)` gives the offsets (10, 40) and (-30, -20).
    _object->setOffsets({left, bottom}, {-right, -top});
    return *this;
}

Node Node::scale(float scale) const {
    _object->setLocalScale(scale);
    return *this;
}

Node Node::angle(float degrees) const {
    _object->setLocalAngle(degrees);
    return *this;
}

Node Node::hidden() const {
    _object->setActive(false);
    return *this;
}

Node Node::named(std::string name) const {
    _object->setName(std::move(name));
    return *this;
}

Node Node::tint(Color color) const {
    get<Graphic>().color = color;
    return *this;
}

Node Node::additive() const {
    get<Graphic>().additive = true;
    return *this;
}

Node Node::sorted(int layer, int order) const {
    // Sets both values: as `order` defaults to 0, a later `sorted(2)` also resets an order given
    // before.
    get<Graphic>().sortingLayer = layer;
    get<Graphic>().sortingOrder = order;
    return *this;
}

Node Node::blocking() const {
    // A graphic that is already there is reused and keeps its look; an Image is added only when
    // there is none.
    Graphic* graphic = _object->get<Graphic>();
    (graphic ? *graphic : add<Image>()).blocksPointer = true;
    return *this;
}

Node Node::clipped() const {
    add<RectMask>();
    return *this;
}

} // namespace engine
