#pragma once

#include "core/ItemType.h"

namespace Tarvend::Quellmoor {

/// A ball skin, as the shop and the chests know it. Its `idx` indexes the save's skin arrays, not the balances.
struct BallSkinType : ItemType {
    bool enabled = true;
    bool unlocked = true;
};

inline bool isBallSkin(const ItemType& item) {
    return dynamic_cast<const BallSkinType*>(&item) != nullptr;
}

} // namespace Tarvend::Quellmoor
