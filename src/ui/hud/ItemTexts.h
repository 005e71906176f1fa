#pragma once

#include "core/ItemType.h"

namespace Tarvend::Quellmoor::inline UI {

/// The name of an item or of a ball skin, from the string table.
std::string nameOf(const ItemType& item);
/// What an item does.
std::string infoOf(const ItemType& item);

} // namespace Tarvend::Quellmoor::inline UI
