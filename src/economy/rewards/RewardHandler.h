#pragma once

#include "helpers/Engine.h"
#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {

struct ItemType;

/// Grants one kind of reward. Whoever shows the amount beforehand calls `prepare` first.
class RewardHandler : public Tracked {
public:
    virtual ~RewardHandler() = default;

    /// Decides the amount, for the kinds that roll one.
    virtual void prepare() {}
    virtual void process() = 0;
};

/// Where analytics files a reward.
struct RewardSource {
    std::string gaItemType;
    std::string gaItemId;

    void reportGrant(const ItemType& item, int amount) const;
};

/// Grants a rolled amount of one item kind, and saves.
class ItemRewardHandler : public RewardHandler, public RewardSource {
public:
    const ItemType* type = nullptr;
    int min = 1; ///< Of one roll, both inclusive.
    int max = 1;
    int numberOfRolls = 1;

    /// Leaves the amount in the hub's `pendingItemRewardAmount`, too.
    void prepare() override;
    void process() override;
    void forceResult(int amount);

protected:
    /// Rolls first when no amount is waiting.
    int preparedAmount();
    /// As `preparedAmount`, after which none is waiting.
    int takeAmount();

private:
    bool _hasPreparedAmount = false;
    int _pendingAmount = 0;
};

// The three currencies are only announced on the bus. The effect that shows them arriving credits them.

/// Grants coins.
class DelayedItemRewardHandler : public ItemRewardHandler {
public:
    void process() override;
};

/// Grants stardust, doubled as far as the booster lasts.
class StardustRewardHandler : public ItemRewardHandler {
public:
    void process() override;
};

/// Grants cash coins: the same amount each time, until it is prepared again.
class CashCoinRewardHandler : public ItemRewardHandler {
public:
    void process() override;
};

/// An item reward that rolls nothing: there is always one of it.
class SingleRewardHandler : public ItemRewardHandler {
public:
    void prepare() override { forceResult(1); }
};

/// Unlocks and equips the skin that is its `type`.
class BallVisualRewardHandler : public SingleRewardHandler {
public:
    void process() override;
};

/// Starts a day's trial of the skin that is its `type`.
class BallVisualTrialRewardHandler : public SingleRewardHandler {
public:
    EventAsset startTrialCommand{GameEvents::StartBallTrial};

    void process() override;
};

/// Gives extra balls in every level for some days. It does not save.
class TimedExtraBallHandler : public SingleRewardHandler {
public:
    int days = 1;

    void process() override;
};

/// Gives the golden aim line for some days. It does not save.
class TimedGoldenAimHandler : public SingleRewardHandler {
public:
    int days = 1;

    void process() override;
};

/// Sets a skin's flag in the save. False for an index that is no skin's.
bool unlockBallSkin(const ItemType& skin);
/// Also equips it, saves and announces it.
void giveBallSkin(const ItemType& skin, Ref<Tracked> sender);

} // namespace Tarvend::Quellmoor
