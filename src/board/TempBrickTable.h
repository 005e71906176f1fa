#pragma once

#include "board/Brick.h"

namespace Tarvend::Quellmoor {

struct BrickEntry {
    Ref<BrickTypeComponent> typeComponent;
    BrickTypes type = BrickTypes::Regular; ///< As it was placed.
    BrickShapes shape = BrickShapes::Triangle;
    Ref<Collider> collider;
    Ref<ColliderEdges> edges;
    Ref<Object> hostObj;
};

/// Finds the brick that a hit box belongs to.
class TempBrickTable : public Component {
public:
    /// A known hit box keeps its edges and takes the rest anew.
    void addEntry(Collider& hitBox, Ref<ColliderEdges> edges, BrickTypeComponent& kind);
    void clear();

    /// -1 when the hit box is unknown.
    int getIndex(ShapeId key) const;
    /// An empty entry when there is none.
    const BrickEntry& operator[](int index) const;
    const BrickEntry& operator[](const Collider& hitBox) const { return (*this)[getIndex(hitBox.id())]; }

private:
    std::vector<ShapeId> _keyList; // Sorted.
    std::vector<BrickEntry> _valueList;
};

} // namespace Tarvend::Quellmoor
