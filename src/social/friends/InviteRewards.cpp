/*
 * Turns a growing number of friends into rewards, in two separate ways. FBRewardHelper compares
 * the old and the new number with the tiers and only lists what is due, for the caller to combine
 * and hand out. FbInviteFriendHandler grants its one reward straight into the save. Both draw
 * skins through findFreeSkin and give coins when it finds none.
 */
#include "social/friends/InviteRewards.h"

#include "core/App.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int TierCoins = 50;
constexpr int FirstSkin = 1;
constexpr int LastSkin = 10;
constexpr int ReservedSkin = 5;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

bool isFree(int skin) {
    const GameSave& save = *app().gameSave;
    return skin != ReservedSkin && !save.ballVisualUnlockedFlags[skin] && !save.ballVisualTrialFlags[skin];
}

/// Never the last one.
int randomSkin() {
    return rng().range(FirstSkin, LastSkin);
}

/// Looks at a few skins, from a random one on by `next`, and gives the first that is free.
std::optional<int> findFreeSkin(int tries, int (*next)(int)) {
    for (int skin = randomSkin(); tries-- > 0; skin = next(skin))
        if (isFree(skin))
            return skin;
    return std::nullopt;
}

void addCoins(std::vector<PendingReward>& rewards) {
    // Coins from several tiers share one entry: passing 3 and 10 friends together gives a single
    // reward of 100, not two of 50.
    const auto coins = std::ranges::find(rewards, app().coinType, &PendingReward::item);
    if (coins == rewards.end())
        return rewards.push_back(fixedReward(*app().coinType, TierCoins, "Invite"));
    auto& handler = dynamic_cast<ItemRewardHandler&>(*coins->handler);
    handler.min += TierCoins;
    handler.max += TierCoins;
}

void addDayOfBalls(std::vector<PendingReward>& rewards) {
    ItemRewardHandler* handler = app().settings->dummyOneDayBall;
    // Built on an empty pointer, this one counts no references and never deletes the handler.
    const std::shared_ptr<RewardHandler> borrowed(std::shared_ptr<void>(), handler); // The configuration owns it.
    rewards.push_back({handler->type, borrowed});
}

void addSkin(std::vector<PendingReward>& rewards) {
    constexpr int Tries = 8;
    // The search walks upwards and wraps round: from 9 it goes on to 10, then 1, then 2.
    if (const auto skin = findFreeSkin(Tries, [](int passed) { return passed % LastSkin + 1; }))
        rewards.push_back(fixedReward(*app().settings->ballTypeList.at(*skin), 1, "Invite"));
    else
        addCoins(rewards);
}

bool equipFreeSkin() {
    constexpr int Tries = 5;
    // Each try is a fresh draw and may repeat an earlier one, so this can fail while a skin is
    // still free.
    const auto skin = findFreeSkin(Tries, [](int) { return randomSkin(); });
    if (skin) {
        app().gameSave->ballVisualUnlockedFlags[*skin] = true;
        app().gameSave->ballVisualIdx = *skin;
    }
    return skin.has_value();
}

bool passes(int tier, int startNumber, int endNumber) {
    // The start is excluded and the end included: going from 3 to 5 passes 5 but not 3 again, and
    // a falling number passes nothing.
    return startNumber < tier && tier <= endNumber;
}

} // namespace

bool FBRewardHelper::crossesTier(int startNumber, int endNumber) {
    return std::ranges::any_of(Tiers, [&](int tier) { return passes(tier, startNumber, endNumber); });
}

std::vector<PendingReward> FBRewardHelper::generateCombinedList(int startNumber, int endNumber) {
    // Matched to Tiers by position, so the two must keep the same length and order.
    constexpr std::array AddReward{addCoins, addDayOfBalls, addCoins, addSkin};
    std::vector<PendingReward> rewards;
    for (std::size_t tier = 0; tier < Tiers.size(); ++tier)
        if (passes(Tiers[tier], startNumber, endNumber))
            AddReward[tier](rewards);
    return rewards;
}

void FbInviteFriendHandler::process() {
    enum { DayOfBalls = 1, Coins, Skin };
    takeAmount();
    if (rewardLevel == DayOfBalls)
        app().gameSave->addBallTime = KDUtility::ConvertDateTimeToInt(Clock::now() + TimeSpan::ofDays(1));
    else if (rewardLevel == Coins || (rewardLevel == Skin && !equipFreeSkin()))
        app().itemStore->grant(ItemIndex::Coin, TierCoins);
    app().saveGame();
}

} // namespace Tarvend::Quellmoor
