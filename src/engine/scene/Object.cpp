/*
 * Keeps the tree of named objects: who owns whom, which of them are active, and how they are found
 * by name or path. A parent owns its children through raw pointers, so an object must sit in
 * exactly one child list at a time. Activity is cached in each object and spread downwards from
 * the one that changed; the components affected are told afterwards. Destruction is only queued
 * here and carried out by the stage.
 */
#include "engine/scene/Object.h"

#include "engine/base/TypeName.h"
#include "engine/scene/Stage.h"

#include <fmt/core.h>

namespace engine {
namespace {

Object* findActiveBelow(const Object& parent, std::string_view name) {
    for (Object* child : parent.children()) {
        // Nothing below an inactive object can be active, so its whole branch is skipped.
        if (!child->activeInHierarchy())
            continue;
        if (child->name() == name)
            return child;
        if (Object* found = findActiveBelow(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

Object& Object::create(std::string name) {
    return SceneLoader::active().root().addChild(std::move(name));
}

Object* Object::findActive(std::string_view name) {
    for (const Scene* scene : SceneLoader::all())
        if (Object* found = findActiveBelow(scene->root(), name))
            return found;
    return nullptr;
}

Object::~Object() {
    for (const Object* child : _children)
        delete child;
}

std::string Object::path() const {
    return _parent ? _parent->path() + '/' + _name : _name;
}

void Object::destroy() {
    if (!_parent)
        throw std::logic_error("a scene's root goes only with its scene");
    Stage::current().queueDestruction(*this);
}

void Object::destroyChildren() {
    for (Object* child : _children)
        child->destroy();
}

void Object::keepAcrossLoads() {
    setParent(SceneLoader::persistent().root());
}

void Object::setActive(bool active) {
    if (std::exchange(_active, active) != active)
        refreshActivity();
}

/// The whole tree learns its new state before any component hears of it.
void Object::refreshActivity() {
    std::vector<Ref<Component>> affected;
    spreadActivity(affected);
    for (const Ref<Component>& component : affected)
        component->followObject();
}

void Object::spreadActivity(std::vector<Ref<Component>>& affected) {
    // Reads the parent's cached state, which is why a parent must be settled before its children.
    const bool active = _active && !_underConstruction && !_retired && (!_parent || _parent->_activeInHierarchy);
    // An unchanged state ends the descent, since nothing changes for the children either.
    if (std::exchange(_activeInHierarchy, active) == active)
        return;
    for (const auto& component : _components)
        affected.emplace_back(*component);
    for (Object* child : _children)
        child->spreadActivity(affected);
}

Scene& Object::scene() const {
    return _parent ? _parent->scene() : *_scene;
}

bool Object::isWithin(const Object& ancestor) const {
    return this == &ancestor || (_parent && _parent->isWithin(ancestor));
}

void Object::setParent(Object& parent, bool keepWorldPosition) {
    // The test for being within also holds for the object itself, so neither it nor a descendant
    // can become its parent; a loop would make walks up the tree endless.
    if (!_parent || parent.isWithin(*this))
        throw std::logic_error(fmt::format("{} cannot move below {}", path(), parent.path()));
    // Read while the old parent still counts, since the pose is worked out through it.
    const Vec3 worldPosition = position();
    leaveParent();
    _parent = &parent;
    parent._children.push_back(this);
    moved();
    if (keepWorldPosition)
        setPosition(worldPosition);
    refreshActivity();
}

void Object::leaveParent() {
    std::erase(_parent->_children, this);
}

Object& Object::addChild(std::string name) {
    Object& child = *_children.emplace_back(new Object(std::move(name)));
    child._parent = this;
    // Copied directly, since a new child has no components that would need telling.
    child._activeInHierarchy = _activeInHierarchy;
    return child;
}

Object* Object::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Object* child : _children) {
        if (child->_name != path.substr(0, slash))
            continue;
        // With siblings of the same name the search goes on: for A/B, an A without a B gives way
        // to the next A.
        if (Object* found = slash == path.npos ? child : child->find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

int Object::siblingIndex() const {
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::setSiblingIndex(int index) {
    leaveParent();
    auto& siblings = _parent->_children;
    // The object has left the list by now: of three siblings two remain, so an index of 5 becomes
    // 2, the end.
    siblings.insert(siblings.begin() + std::clamp(index, 0, _parent->childCount()), this);
}

void Object::bringToFront() {
    setSiblingIndex(_parent->childCount());
}

Component& Object::attach(std::unique_ptr<Component> component) {
    Component& attached = *_components.emplace_back(std::move(component));
    attached._object = this;
    // On an active object this runs onCreate and, if the component is enabled, onEnable before
    // attach returns.
    attached.followObject();
    return attached;
}

void Object::forEachComponentWithin(const std::function<void(Component&)>& visit) const {
    for (const auto& component : _components)
        visit(*component);
    for (const Object* child : _children)
        child->forEachComponentWithin(visit);
}

void Object::throwMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("{} has no {}", path(), typeName(type)));
}

} // namespace engine
