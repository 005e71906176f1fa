#pragma once

#include "engine/scene/Object.h"

namespace engine {

/// Places its object's active children in a row, a column or a grid, at the end of every frame. Children keep their
/// own sizes, but for a label's side of length zero, which counts as long as its text.
class LayoutGroup : public Component {
public:
    enum class Flow {
        Row,    ///< Left to right.
        Column, ///< Top to bottom.
        Grid,   ///< Rows of `columns` children.
    };

    explicit LayoutGroup(Flow flow = Flow::Column, float spacing = 0.0f) : flow(flow), spacing(spacing) {}

    Flow flow;
    Vec2 spacing;
    Vec2 padding{};
    int columns = 1;
    /// Where the children gather within the rectangle, and each within its row: (0, 0) lower left, (1, 1) upper right.
    Vec2 alignment{0.5f};
    /// Makes the object as wide, or as high, as its children need.
    bool fitWidth = false;
    bool fitHeight = false;

    /// Lays out now, groups within first.
    void arrange();

private:
    void onLateUpdate() override { arrange(); }
};

/// Overrides what a `LayoutGroup` takes its object's size to be.
class LayoutElement : public Component {
public:
    float preferredWidth = -1.0f; ///< Below zero: no override.
    float preferredHeight = -1.0f;
    bool ignored = false; ///< The group leaves the object where it is.
};

} // namespace engine
