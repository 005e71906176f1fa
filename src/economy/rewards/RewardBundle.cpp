/*
 * Draws rewards from bundles, builds bundles out of fixed rewards, and turns drawn rewards into a
 * form that the save can keep and pay later. draw() rolls for the sets in turn, picks one entry
 * from a set by weight, and sorts the results into currencies and other items. keptReward() writes
 * down a kind, an item number and an amount, and payKeptReward() finds the item again from these
 * and pays it. The two must agree on the kinds, because the kind decides which list the number is
 * looked up in.
 */
#include "economy/rewards/RewardBundle.h"

#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "economy/rewards/BallSkinType.h"

namespace Tarvend::Quellmoor {

namespace {

// Skins are ruled out first, since their `idx` counts in the skin arrays and may equal the number
// of a currency.
bool isCurrency(const ItemType& item) {
    return !isBallSkin(item) && (item.idx == ItemIndex::Coin || item.idx == ItemIndex::Stardust);
}

DrawnReward prepared(const RewardSet::SetItem& entry) {
    const auto handler = std::dynamic_pointer_cast<ItemRewardHandler>(entry.handler);
    if (!handler)
        return {entry.item, nullptr, 1};
    // prepare() leaves the amount in a field shared by the whole app, so it has to be read before
    // another handler is prepared. Handlers of other types skip this and count as 1, with no
    // handler noted.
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

constexpr std::string_view SkinKind = "skin", TrialKind = "trial", BoostKind = "boost";

bool isBoost(const ItemRewardHandler& handler) {
    return dynamic_cast<const TimedExtraBallHandler*>(&handler) || dynamic_cast<const TimedGoldenAimHandler*>(&handler);
}

// Finds the type again from what the save holds. For skins and trials the number is a position in
// ballTypeList, for boosts it must match one of the two configured ones, and with an empty kind it
// is an item's `idx`. An unknown kind or number gives null.
const ItemType* keptItem(const GameSave::BoxReward& kept) {
    const CentralConfig& config = *QuellmoorGame::Instance->settings;
    if (kept.kind == SkinKind || kept.kind == TrialKind)
        return kept.item >= 0 && kept.item < std::ssize(config.ballTypeList) ? config.ballTypeList[kept.item] : nullptr;
    if (kept.kind == BoostKind) {
        for (const ItemRewardHandler* boost : {config.dummyOneDayBall, config.dummyOneDayGoldenAim})
            if (boost && boost->type->idx == kept.item)
                return boost->type;
        return nullptr;
    }
    const auto found = std::ranges::find(config.itemTypes, kept.item, &ItemType::idx);
    return kept.kind.empty() && found != config.itemTypes.end() ? &*found : nullptr;
}

/// The ones that the effects count in.
bool isCountedIn(int item) {
    return item == ItemIndex::Coin || item == ItemIndex::Stardust || item == ItemIndex::CashCoin;
}

/// How much more of an item its balance can take, besides what is granted and not yet counted in.
int roomFor(int item) {
    const GameSave& save = *QuellmoorGame::Instance->gameSave;
    // Worked out in 64 bits, with negative amounts taken as 0. A balance of 2147483000 with 600
    // not yet counted in leaves room for 47.
    return boundedCount(std::int64_t{std::numeric_limits<int>::max()} - std::max(save.itemAmounts[item], 0) -
                        std::max(save.uncountedAmounts[item], 0));
}

} // namespace

int RewardSet::pick(const RewardSet& set) {
    return set.entryAt(rng().value());
}

int RewardSet::entryAt(float roll) const {
    float total = 0.0f;
    for (const SetItem& entry : pool)
        total += entry.weight;
    // Weights that add up to more than 1 are scaled down, while smaller sums stay as they are and
    // leave the rest to entry 0. Weights 1 and 3 with a roll of 0.5 give entry 1, as 0.25 is too
    // small and 1.0 is enough. Weights 0.2 and 0.3 with a roll of 0.7 reach no entry and give 0.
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
    // Worked out anew at each check: it stays false when no skin of the pool is in range and free
    // of a trial, and draw() then skips the set.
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
    // The first failed roll ends the draw, so later sets depend on the earlier ones. With chances
    // of 1, 0.5 and 0.5 and even rolls, the third set is reached a quarter of the time. A set
    // without a valid reward is passed over and does not end the draw.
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
    // Equal bounds fix the amount, leaving nothing to chance.
    handler->min = handler->max = amount;
    handler->gaItemType = std::move(gaItemType);
    handler->gaItemId = std::move(gaItemId);
    return handler;
}

GameSave::BoxReward keptReward(const DrawnReward& reward) {
    const ItemRewardHandler& handler = *reward.savedHandler;
    // Trials and boosts are told by their handler before the item is looked at. Otherwise the
    // trial of a skin would be kept, and later paid, as the skin itself. savedHandler must not be
    // null here.
    const bool trial = dynamic_cast<const BallVisualTrialRewardHandler*>(&handler) != nullptr;
    const std::string_view kind = trial                       ? TrialKind
                                  : isBoost(handler)          ? BoostKind
                                  : isBallSkin(*handler.type) ? SkinKind
                                                              : std::string_view();
    return {std::string(kind), handler.type->idx, reward.amount, handler.gaItemType, handler.gaItemId};
}

// Pays a kept reward and returns the part that is still owed for lack of room. Unknown rewards,
// boosts, trials and skins return 0, so a caller has nothing left to keep for them.
int payKeptReward(const GameSave::BoxReward& kept) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    const ItemType* item = keptItem(kept);
    if (!item) {
        Log::warning("[DATA] A gift box left a reward of an unknown kind: {} {}", kept.kind, kept.item);
        return 0;
    }
    if (kept.kind == BoostKind) {
        for (ItemRewardHandler* boost : {app.settings->dummyOneDayBall, app.settings->dummyOneDayGoldenAim})
            if (boost && boost->type == item)
                boost->process();
        return 0;
    }
    if (kept.kind == TrialKind) {
        const auto trial = std::make_shared<BallVisualTrialRewardHandler>();
        trial->type = item;
        trial->gaItemType = kept.gaItemType;
        trial->gaItemId = kept.gaItemId;
        trial->process();
        return 0;
    }
    if (!kept.kind.empty() || !ItemStore::hasBalance(item->idx)) {
        makeRewardHandler(*item, kept.amount, kept.gaItemType, kept.gaItemId)->process();
        return 0;
    }

    // With 100 owed and room for 40, 40 are paid and 60 returned. Without room the whole debt is
    // returned before a handler or the booster is touched.
    const int owed = std::max(kept.amount, 0);
    const int room = roomFor(item->idx);
    const int amount = std::min(owed, room);
    if (amount == 0 && owed > 0)
        return owed;
    if (isCountedIn(item->idx)) {
        // The booster adds as much again, of what is left of it and of the room.
        const int bonus =
            item->idx == ItemIndex::Stardust ? StardustHelper::drawFromBooster(std::min(amount, room - amount)) : 0;
        addToCount(app.gameSave->uncountedAmounts[item->idx], std::int64_t{amount} + bonus);
        if (item->idx == ItemIndex::Coin)
            RewardSource{kept.gaItemType, kept.gaItemId}.reportGrant(*item, amount);
    } else {
        // Items outside the counted ones go through their usual handler, with the amount already
        // cut to the room.
        makeRewardHandler(*item, amount, kept.gaItemType, kept.gaItemId)->process();
    }
    return owed - amount;
}

PendingReward fixedReward(const ItemType& item, int amount, std::string gaItemType) {
    return {&item, makeRewardHandler(item, amount, std::move(gaItemType))};
}

std::shared_ptr<RewardSet> singleRewardSet(PendingReward reward) {
    auto set = std::make_shared<RewardSet>();
    // A weight of 1 makes the sole entry the result of any pick.
    set->pool.push_back({1.0f, reward.item, std::move(reward.handler)});
    return set;
}

std::optional<RewardBundle> combineRewards(const std::vector<PendingReward>& rewards, const RewardBundle* refBundle,
                                           Likeness likeness) {
    if (rewards.empty())
        return std::nullopt;
    RewardBundle bundle;
    // A chance of 1 for each set keeps the draw going through the list, up to the limit of
    // MaxSets.
    bundle.setProbList.assign(rewards.size(), 1.0f);
    // The sets share their handlers with the caller's list, so a later change to one of those
    // handlers shows in the bundle too.
    for (const PendingReward& reward : rewards)
        bundle.rewardSet.push_back(singleRewardSet(reward));
    if (refBundle)
        bundle.boxSprites = refBundle->boxSprites;
    // Any reference bundle lends its box sprites, but its flags and analytics type are taken over
    // just for Likeness::Kind.
    if (refBundle && likeness == Likeness::Kind) {
        bundle.coinsOnly = refBundle->coinsOnly;
        bundle.containsCoins = refBundle->containsCoins;
        bundle.invokeCompletionCallback = refBundle->invokeCompletionCallback;
        bundle.forStarReward = refBundle->forStarReward;
        bundle.gaType = refBundle->gaType;
    }
    return bundle;
}

} // namespace Tarvend::Quellmoor
