#pragma once

#include "economy/rewards/RewardBundle.h"

#include <array>

namespace Tarvend::Quellmoor {

/// The rewards for friends who play.
namespace FBRewardHelper {

using PendingReward = Quellmoor::PendingReward;
using Quellmoor::combineRewards;

/// How many friends each reward takes.
inline constexpr std::array Tiers{3, 5, 10, 15};

/// Whether going from one number of friends to the other passes any tier, and the rewards of all that it passes.
bool crossesTier(int startNumber, int endNumber);
std::vector<PendingReward> generateCombinedList(int startNumber, int endNumber);

} // namespace FBRewardHelper

/// Grants one of three rewards for inviting: a day of extra balls, coins, or a skin.
class FbInviteFriendHandler : public ItemRewardHandler {
public:
    int rewardLevel = 1; ///< From 1 to 3.

    void process() override;
};

} // namespace Tarvend::Quellmoor
