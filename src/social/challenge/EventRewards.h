#pragma once

#include "economy/rewards/RewardBundle.h"

namespace Tarvend::Quellmoor {
struct LevelConfig;
}

/// What the id and the count of a `RewardItem` or a `RankReward` stand for.
namespace Tarvend::Quellmoor::EventRewards {

/// An item or a ball skin. Null, and an error in the log, for an id that is neither.
const ItemType* itemOf(int id);
Sprite iconOf(int id);
/// For an item, the count in that pattern; for a skin, the days of its trial, if it is one.
std::string amountText(int id, int count, std::string_view itemPattern);

/// None of an item; such as a track's entry that did not fit, which keeps its place. A skin is granted for good at 0.
bool grantsNothing(int id, int count);

std::optional<PendingReward> GetPendingReward(int id, int count, EventAsset startBallTrialCommand);
/// Shows and grants the reward in a box like that of `refBundle`. False, and nothing shown, for an id that names no
/// reward: the caller keeps it unclaimed.
[[nodiscard]] bool present(int id, int count, EventAsset startBallTrialCommand, const RewardBundle* refBundle);

/// The colour of a level on the map. That of the first is also the colour of the slots.
Color colorOf(const LevelConfig& level);

} // namespace Tarvend::Quellmoor::EventRewards
