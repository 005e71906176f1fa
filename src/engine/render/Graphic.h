#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Object.h"

namespace engine {

class Painter;

/// A component that has a say in what is drawn.
class Visual : public Component {
public:
    /// What an object hands down to all below it.
    struct Inherited {
        bool onCanvas = false;
        int canvasOrder = 0;
        float alpha = 1.0f;
        bool takesPointer = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip{}; ///< In world coordinates.
    };

    virtual void handDown(Inherited&) const {}
};

/// Something drawn. Below a `Canvas` it lies on the screen, in the order of the hierarchy. Anywhere else it lies in
/// the world, is seen through the main camera, and is sorted by layer, then order, then far to near, then hierarchy.
class Graphic : public Visual {
public:
    Color color;
    bool additive = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// On a canvas: keeps the pointer from what lies beneath the object's rectangle.
    bool blocksPointer = false;

    virtual void paint(Painter& painter) const = 0;
    /// The size it would take if it could, or zero when it has no wish.
    virtual Vec2 preferredSize() const { return {}; }
};

/// Puts its object's tree on the screen, and makes an outermost canvas as large as the screen. Canvases are drawn by
/// rising `order`, those below zero behind the world. A canvas within another only gives its part a new order.
class Canvas : public Visual {
public:
    explicit Canvas(int order = 0) : order(order) {}

    int order;
    /// For the phone's own screens: while this canvas is live, game time stands still, and neither the pointer nor
    /// any key reaches anything outside it.
    bool exclusive = false;

    /// The live exclusive canvas, or null.
    static Canvas* exclusiveOne();
    /// Sizes and places an outermost canvas. Creation does this; a builder that needs sizes earlier calls it itself.
    void coverScreen();

    void handDown(Inherited& state) const override;

private:
    void onCreate() override;
};

/// Fades its object's tree, or takes it away from the pointer.
class CanvasGroup : public Visual {
public:
    float alpha = 1.0f;
    bool blocksPointer = true; ///< When false, the pointer passes through the tree.
    bool interactable = true;  ///< When false, the tree swallows the pointer and acts on nothing.

    void handDown(Inherited& state) const override;
};

/// Clips its object's tree to the object's upright rectangle, for the eye and for the pointer.
class RectMask : public Visual {
public:
    void handDown(Inherited& state) const override;
};

} // namespace engine
