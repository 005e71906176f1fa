#pragma once

#include "economy/rewards/RewardBundle.h"

/// The chests and pools of `assets/rewards/chests.json`, by name. They last as long as the run. An unknown name throws
/// a `StartupError`.
namespace Tarvend::Quellmoor::Rewards {

const RewardBundle& bundle(std::string_view name);
std::shared_ptr<RewardSet> set(std::string_view name);

/// What a shop grants for the price of an item or a skin: one of it.
std::shared_ptr<ItemRewardHandler> purchase(const ItemType& item, std::string gaItemType = "Shop");

} // namespace Tarvend::Quellmoor::Rewards
