#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <glm/mat3x3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// Takes points from an object's own space to the world.
struct Pose {
    glm::mat3 axes{1.0f};
    Vec3 origin{};

    Vec3 operator()(Vec3 point) const { return origin + axes * point; }
    /// How long a unit along x, and one along y, is in the world.
    Vec2 scale() const { return {glm::length(axes[0]), glm::length(axes[1])}; }
};

/// A named node of a scene: a place, a rectangle, child objects and components.
///
/// x goes right, y up and z into the screen; a positive turn about z is counter-clockwise. Below a `Canvas`, world
/// coordinates are screen coordinates: 720 x 1280 units from the lower left corner.
class Object final : public Tracked {
public:
    /// An empty, active object at the top of the active scene.
    static Object& create(std::string name);
    /// The first active object with this name in any scene, or null.
    static Object* findActive(std::string_view name);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    /// The names from the scene down to this object, joined by slashes.
    std::string path() const;

    /// Destroys the object and all below it at the end of the frame.
    void destroy();
    /// Moves the object to the scene that no load replaces.
    void keepAcrossLoads();

    // Activity

    /// The object's own switch.
    bool active() const { return _active; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);

    // Hierarchy. Children are drawn in order, each above its parent.

    Scene& scene() const;
    /// Null only for a scene's root.
    Object* parent() const { return _parent; }
    void setParent(Object& parent, bool keepWorldPosition = true);
    bool isWithin(const Object& ancestor) const;

    Object& addChild(std::string name);
    const std::vector<Object*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Object& child(int index) const { return *_children.at(index); }
    void destroyChildren();
    /// The object at a slash-separated path below this one, active or not; null when there is none.
    Object* find(std::string_view path) const;

    int siblingIndex() const;
    /// Clamped to the siblings there are.
    void setSiblingIndex(int index);
    void bringToFront();

    // Components

    /// On an active object the component is created at once, so prefer a `Template` when it has fields to fill.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The first component that is a `T`, or null.
    template <class T>
    T* get() const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }

    /// As `get`, but throws when there is none.
    template <class T>
    T& require() const {
        if (T* match = get<T>())
            return *match;
        throwMissing(typeid(T));
    }

    /// On this object or the nearest parent that has one.
    template <class T>
    T* getInParents() const {
        T* match = get<T>();
        return match || !_parent ? match : _parent->getInParents<T>();
    }

    /// On this object and all below it, active or not, parents first.
    template <class T>
    std::vector<T*> getAllWithin() const {
        std::vector<T*> matches;
        forEachComponentWithin([&](Component& component) {
            if (auto* match = dynamic_cast<T*>(&component))
                matches.push_back(match);
        });
        return matches;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Place. Rotations are Euler angles in degrees. The forms that take a `Vec2` keep z.

    Vec3 position() const { return pose().origin; }
    void setPosition(Vec3 position);
    void setPosition(Vec2 position) { setPosition(Vec3(position, this->position().z)); }

    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    void setLocalPosition(Vec2 position) { setLocalPosition(Vec3(position, _offset.z)); }

    Vec3 localRotation() const { return _rotation; }
    void setLocalRotation(Vec3 degrees);
    void setLocalAngle(float degrees) { setLocalRotation({_rotation.x, _rotation.y, degrees}); }

    Vec3 localScale() const { return _scale; }
    void setLocalScale(Vec3 scale);
    void setLocalScale(float scale) { setLocalScale(Vec3(scale)); }

    /// The object's x, y and z axes in the world, as unit vectors.
    Vec3 right() const { return normalized(pose().axes[0]); }
    Vec3 up() const { return normalized(pose().axes[1]); }
    Vec3 forward() const { return normalized(pose().axes[2]); }

    const Pose& pose() const;
    Vec3 toWorld(Vec3 localPoint) const { return pose()(localPoint); }
    Vec3 toLocal(Vec3 worldPoint) const;

    // Rectangle. The anchors are fractions of the parent's rectangle, the pivot a fraction of the object's own, and
    // all start at the centre. The rectangle is as large as the span between its anchors plus `extraSize`.

    /// In the object's own space, where the pivot is the origin.
    Rect rect() const { return {-_pivot * size(), (1.0f - _pivot) * size()}; }
    /// The box around the rectangle's corners in the world.
    Rect worldRect() const;
    bool containsPoint(Vec2 worldPoint) const;

    Vec2 size() const;
    void setSize(Vec2 size);
    void setWidth(float width) { setSize({width, size().y}); }
    void setHeight(float height) { setSize({size().x, height}); }
    Vec2 extraSize() const { return _extraSize; }
    void setExtraSize(Vec2 extra);

    /// The pivot's offset from its anchor.
    Vec2 anchoredPosition() const { return _offset; }
    void setAnchoredPosition(Vec2 position);

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return _pivot; }
    void setPivot(Vec2 pivot);

    /// The lower left and upper right corners, each measured from its own anchor.
    Vec2 offsetMin() const { return Vec2(_offset) - _extraSize * _pivot; }
    Vec2 offsetMax() const { return Vec2(_offset) + _extraSize * (1.0f - _pivot); }
    void setOffsets(Vec2 min, Vec2 max);

private:
    friend class Scene;
    friend class Stage;

    explicit Object(std::string name) : _name(std::move(name)) {}

    Component& attach(std::unique_ptr<Component> component);
    void forEachComponentWithin(const std::function<void(Component&)>& visit) const;
    [[noreturn]] void throwMissing(const std::type_info& type) const;
    void leaveParent();
    void refreshActivity();
    void spreadActivity(std::vector<Ref<Component>>& affected);
    Vec2 anchorPoint() const;
    Vec2 anchorSpan() const;
    template <class T>
    void change(T& field, const T& value);
    void moved();

    std::string _name;
    Scene* _scene = nullptr; // Set on a scene's root only.
    Object* _parent = nullptr;
    std::vector<Object*> _children; // Owned.
    std::vector<std::unique_ptr<Component>> _components;
    bool _active = true;
    bool _activeInHierarchy = false;
    bool _underConstruction = false;
    bool _retired = false;

    Vec3 _offset{0.0f};
    Vec3 _rotation{0.0f};
    Vec3 _scale{1.0f};
    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _extraSize{0.0f};

    mutable Pose _pose;
    mutable bool _poseIsStale = true;
};

} // namespace engine
