#include "economy/rewards/RewardBundle.h"

#include "core/App.h"
#include "economy/rewards/BallSkinType.h"

namespace Tarvend::Quellmoor {

namespace {

bool isCurrency(const ItemType& item) {
    return !isBallSkin(item) && (item.idx == ItemIndex::Coin || item.idx == ItemIndex::Stardust);
}

DrawnReward prepared(const RewardSet::SetItem& entry) {
    const auto handler = std::dynamic_pointer_cast<ItemRewardHandler>(entry.handler);
    if (!handler)
        return {entry.item, nullptr, 1};
    handler->prepare();
    return {entry.item, handler, QuellmoorGame::Instance->pendingItemRewardAmount};
}

std::shared_ptr<ItemRewardHandler> handlerOfKind(const ItemType& item) {
    if (isBallSkin(item))
        return std::make_shared<BallVisualRewardHandler>();
    switch (item.idx) {
    case ItemIndex::Coin: return std::make_shared<DelayedItemRewardHandler>();
    case ItemIndex::Stardust: return std::make_shared<StardustRewardHandler>();
    case ItemIndex::CashCoin: return std::make_shared<CashCoinRewardHandler>();
    default: return std::make_shared<ItemRewardHandler>();
    }
}

} // namespace

int RewardSet::pick(const RewardSet& set) {
    return set.entryAt(rng().value());
}

int RewardSet::entryAt(float roll) const {
    float total = 0.0f;
    for (const SetItem& entry : pool)
        total += entry.weight;
    const float scale = std::max(1.0f, total);

    float sum = 0.0f;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        sum += pool[i].weight;
        if (sum / scale > roll)
            return static_cast<int>(i);
    }
    return 0;
}

void TrialCardRewardSet::checkRewards() {
    const auto& onTrial = QuellmoorGame::Instance->gameSave->ballVisualTrialFlags;
    HasValidReward = false;
    for (SetItem& entry : pool) {
        const int skin = entry.item->idx;
        if (skin < 0 || skin >= GameSave::BALL_VISUAL_COUNT || onTrial[skin])
            entry.weight = 0.0f;
        else
            HasValidReward = true;
    }
}

DrawnRewards RewardBundle::draw() const {
    DrawnRewards drawn;
    const std::size_t setCount = std::min({rewardSet.size(), setProbList.size(), MaxSets});
    for (std::size_t i = 0; i < setCount && rng().value() < setProbList[i]; ++i) {
        RewardSet& set = *rewardSet[i];
        set.checkRewards();
        if (!set.HasValidReward)
            continue;
        const RewardSet::SetItem& entry = set.pool[RewardSet::pick(set)];
        (isCurrency(*entry.item) ? drawn.currencies : drawn.items).push_back(prepared(entry));
    }
    return drawn;
}

std::shared_ptr<ItemRewardHandler> makeRewardHandler(const ItemType& item, int amount, std::string gaItemType,
                                                     std::string gaItemId) {
    auto handler = handlerOfKind(item);
    handler->type = &item;
    handler->min = handler->max = amount;
    handler->gaItemType = std::move(gaItemType);
    handler->gaItemId = std::move(gaItemId);
    return handler;
}

PendingReward fixedReward(const ItemType& item, int amount, std::string gaItemType) {
    return {&item, makeRewardHandler(item, amount, std::move(gaItemType))};
}

std::shared_ptr<RewardSet> singleRewardSet(PendingReward reward) {
    auto set = std::make_shared<RewardSet>();
    set->pool.push_back({1.0f, reward.item, std::move(reward.handler)});
    return set;
}

std::optional<RewardBundle> combineRewards(const std::vector<PendingReward>& rewards, const RewardBundle* refBundle) {
    if (rewards.empty())
        return std::nullopt;
    RewardBundle bundle;
    bundle.setProbList.assign(rewards.size(), 1.0f);
    for (const PendingReward& reward : rewards)
        bundle.rewardSet.push_back(singleRewardSet(reward));
    if (refBundle)
        bundle.boxSprites = refBundle->boxSprites;
    return bundle;
}

} // namespace Tarvend::Quellmoor
