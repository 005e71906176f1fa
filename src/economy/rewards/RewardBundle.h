#pragma once

#include "core/save/GameSave.h"
#include "economy/rewards/RewardHandler.h"

namespace Tarvend::Quellmoor {

/// A weighted pool of rewards.
struct RewardSet {
    struct SetItem {
        float weight = 1.0f;
        const ItemType* item = nullptr;         ///< What the chest shows,
        std::shared_ptr<RewardHandler> handler; ///< and what grants it.
    };

    virtual ~RewardSet() = default;

    std::vector<SetItem> pool;
    bool HasValidReward = false;

    /// Decides `HasValidReward`.
    virtual void checkRewards() { HasValidReward = !pool.empty(); }

    /// The index of a random entry. Weights that add up to less than 1 are chances, and the rest falls to entry 0.
    static int pick(const RewardSet& set);
    /// The entry for a roll from 0 to 1.
    int entryAt(float roll) const;
};

/// A pool of trial cards, from which the skins that are on trial already drop out for the rest of the run.
struct TrialCardRewardSet : RewardSet {
    void checkRewards() override;
};

/// One reward of an opened chest, prepared but not yet granted.
struct DrawnReward {
    const ItemType* savedItem = nullptr;
    std::shared_ptr<ItemRewardHandler> savedHandler; ///< Without one, the reward is only shown.
    int amount = 0;
};

/// What came out of a chest.
struct DrawnRewards {
    std::vector<DrawnReward> items;
    std::vector<DrawnReward> currencies; ///< Coins and stardust.
};

/// A kind of chest: each of its sets gives one reward at most.
struct RewardBundle {
    static constexpr std::size_t MaxSets = 5;

    std::vector<float> setProbList; ///< The chance of each set. The first that fails ends the draw.
    std::vector<std::shared_ptr<RewardSet>> rewardSet;
    std::vector<Sprite> boxSprites; ///< Closed, and open.
    bool coinsOnly = false;         ///< It is granted without a box.
    bool containsCoins = false;
    bool invokeCompletionCallback = false;
    bool forStarReward = false;
    std::string gaType; ///< Its name in analytics.

    DrawnRewards draw() const;
};

/// How the save keeps a drawn reward until it is paid. Only a reward with a handler is paid.
GameSave::BoxReward keptReward(const DrawnReward& reward);
/// Pays a kept reward as its handler would have, as far as the balance can take it, and returns the amount left owed.
/// The currencies go to the save's uncounted amounts, for the caller to pay out; the save is not written.
int payKeptReward(const GameSave::BoxReward& kept);

/// A reward that is certain.
struct PendingReward {
    const ItemType* item = nullptr;
    std::shared_ptr<RewardHandler> handler;
};

/// A new handler of the class that suits the item, be it a currency, a power-up or a skin.
std::shared_ptr<ItemRewardHandler> makeRewardHandler(const ItemType& item, int amount, std::string gaItemType = {},
                                                     std::string gaItemId = {});
/// `fixedReward(*app.coinType, 50, "Invite")`
PendingReward fixedReward(const ItemType& item, int amount, std::string gaItemType = {});
std::shared_ptr<RewardSet> singleRewardSet(PendingReward reward);
/// What a chest put together in play takes over from the chest that it is modelled on: only its box, or its kind, which
/// is its box, its flags and the name that the reports know it by.
enum class Likeness { Box, Kind };
/// A chest that gives all the rewards, like `refBundle` if there is one. None for an empty list.
std::optional<RewardBundle> combineRewards(const std::vector<PendingReward>& rewards, const RewardBundle* refBundle,
                                           Likeness likeness = Likeness::Box);

} // namespace Tarvend::Quellmoor
