#pragma once

#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/scene/Object.h"
#include "engine/ui/Layout.h"

#include <concepts>
#include <string>

namespace engine {

/// Points of a rectangle, as fractions from its lower left corner.
namespace Anchor {
inline constexpr Vec2 TopLeft{0.0f, 1.0f}, Top{0.5f, 1.0f}, TopRight{1.0f, 1.0f};
inline constexpr Vec2 Left{0.0f, 0.5f}, Centre{0.5f, 0.5f}, Right{1.0f, 0.5f};
inline constexpr Vec2 BottomLeft{0.0f, 0.0f}, Bottom{0.5f, 0.0f}, BottomRight{1.0f, 0.0f};
} // namespace Anchor

/// The scene builder: a handle to an object under construction, passed by value. Calls that take a name add a child
/// and return it; the others change this object and return it, so that they chain.
///
///     Node card = list.image("Card", Sprite("ui/card")).size(600, 120).anchor(Anchor::Top).at(0, -80);
///     auto& offer = card.add<Offer>();
///     offer.priceLabel = card.label("Price", "", Body).anchor(Anchor::Right).at(-70, 0);
///     offer.soldOut = card.image("Sold Out", Sprite("icons/check")).tint(Green).hidden();
///     card.add<Button>().onClick.add(offer, &Offer::buy);
///
/// A node converts to a `Ref<Object>`, and to a `Ref` of any component that its object has.
class Node {
public:
    Node(Object& object) : _object(&object) {}

    Object& operator*() const { return *_object; }
    Object* operator->() const { return _object; }
    operator Object&() const { return *_object; }
    operator Ref<Object>() const { return _object; }
    template <std::derived_from<Component> T>
    operator Ref<T>() const {
        return get<T>();
    }

    // Children

    Node child(std::string name) const { return _object->addChild(std::move(name)); }
    /// A child that fills this object's rectangle.
    Node group(std::string name) const { return child(std::move(name)).stretch(); }
    /// A child that fills the screen. See `Canvas` for the order.
    Node canvas(std::string name, int order) const;
    /// At the sprite's authored size.
    Node image(std::string name, const Sprite& sprite) const;
    /// A rectangle of one colour.
    Node box(std::string name, Color color) const { return image(std::move(name), Sprite::solid()).tint(color); }
    Node label(std::string name, std::string text, const TextStyle& style) const;
    /// Children whose own children are laid out by a `LayoutGroup`, and that are as large as those need.
    Node row(std::string name, float spacing) const;
    Node column(std::string name, float spacing) const;
    Node grid(std::string name, int columns, Vec2 spacing) const;

    /// An existing object below this one. Throws when there is none.
    Node find(std::string_view path) const;

    // Components

    template <class T, class... Args>
    T& add(Args&&... args) const {
        return _object->add<T>(std::forward<Args>(args)...);
    }
    /// Throws when there is none.
    template <class T>
    T& get() const {
        return _object->require<T>();
    }

    // Place and size

    /// The pivot's offset from its anchor; both are the centre unless set otherwise.
    Node at(float x, float y) const { return at({x, y}); }
    Node at(Vec2 position) const;
    Node depth(float z) const;
    Node size(float width, float height) const { return size({width, height}); }
    Node size(float side) const { return size({side, side}); }
    Node size(Vec2 size) const;
    /// Measures `at` from this point of the parent.
    Node anchor(Vec2 point) const;
    Node pivot(Vec2 point) const;
    /// Anchor and pivot both: the object then lies inside that edge or corner of its parent.
    Node dock(Vec2 point) const { return anchor(point).pivot(point); }
    /// Fills the parent but for the margins.
    Node stretch(float margin = 0.0f) const { return stretch(margin, margin, margin, margin); }
    Node stretch(float left, float top, float right, float bottom) const;
    Node scale(float scale) const;
    Node angle(float degrees) const;
    Node hidden() const;
    Node named(std::string name) const;

    // The object's graphic

    Node tint(Color color) const;
    Node additive() const;
    Node sorted(int layer, int order = 0) const;
    /// Keeps the pointer from what lies beneath. An object without a graphic gets an invisible one.
    Node blocking() const;
    /// Clips all below to this object's rectangle.
    Node clipped() const;

private:
    Node laidOut(std::string name, LayoutGroup::Flow flow, Vec2 spacing) const;

    Object* _object;
};

} // namespace engine
