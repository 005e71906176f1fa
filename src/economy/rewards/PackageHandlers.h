#pragma once

// Rewards that are more than an amount of one item: packages, and switches in the save.

#include "economy/rewards/BallSkinType.h"
#include "economy/rewards/RewardHandler.h"

namespace Tarvend::Quellmoor {

/// Grants a list of items.
class ItemSetRewardHandler : public RewardHandler, public RewardSource {
public:
    struct ItemDef {
        const ItemType* type = nullptr;
        int amount = 0;
    };

    std::vector<ItemDef> itemList;
    /// Stands in for every stardust entry, with an amount of its own.
    std::shared_ptr<StardustRewardHandler> stardustHandler;

    void process() override;

protected:
    void grantList() const;
};

/// The challenge event's package.
class NightmareBundleRewardHandler : public ItemSetRewardHandler {
public:
    void process() override;
};

/// Opens the history challenge, with its skin and its items.
class UnlockHistoryChallengeRewardHandler : public ItemSetRewardHandler {
public:
    const BallSkinType* ballSkinType = nullptr;

    void process() override;
};

/// A world's package: its skin and some coins, or more coins for a player who has the skin, and the common items.
class ThemeBundleRewardHandler : public RewardHandler, public RewardSource {
public:
    const BallSkinType* ballSkinType = nullptr;
    int defaultCoinAmount = 500;
    int unlockedCoinAmount = 1500;
    std::shared_ptr<ItemSetRewardHandler> commonItemGroup;

    void process() override;
};

/// Adds to the booster, which doubles grants of stardust while it lasts.
class StardustBoosterRewardHandler : public RewardHandler, public RewardSource {
public:
    int amount = 0;

    void process() override;
};

/// Starts three hours of unlimited stamina.
class UnlimitedLifeHandler : public RewardHandler {
public:
    void process() override;
};

/// Ends banners and interstitials.
class RemoveAdsRewardHandler : public RewardHandler {
public:
    void process() override;
};

/// Opens the safe box's stardust track.
class SafeBoxHandler : public RewardHandler {
public:
    void process() override;
};

/// Unlocks a skin without equipping it.
class SetBallSkinFlags : public RewardHandler {
public:
    const BallSkinType* ballSkinType = nullptr;

    void process() override;
};

/// Notes that the starter kit was bought. It does not save.
class SetStarterKitFlags : public RewardHandler {
public:
    void process() override;
};

/// Opens the challenge event's bonus track.
class BonusPassRewardHanler : public RewardHandler {
public:
    void process() override;
};

} // namespace Tarvend::Quellmoor
