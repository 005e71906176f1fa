/*
 * Builds string-table keys from an item's index: 3 gives "Item_3_Name", or "Ball_3_Name" for a
 * skin, while infoOf uses "Item" for both.
 */
#include "ui/hud/ItemTexts.h"

#include "economy/rewards/BallSkinType.h"
#include "helpers/strings/KDLocalizationManager.h"

namespace Tarvend::Quellmoor::inline UI {

std::string nameOf(const ItemType& item) {
    return localized(fmt::format("{}_{}_Name", isBallSkin(item) ? "Ball" : "Item", item.idx));
}

std::string infoOf(const ItemType& item) {
    return localized(fmt::format("Item_{}_Info", item.idx));
}

} // namespace Tarvend::Quellmoor::inline UI
