/*
 * Checks how rewards are drawn, put together and granted, from the choice of one weighted entry to
 * whole packages. Most tests build a handler or bundle in code, process it directly and read the
 * outcome from the live save, while those that load the save again also prove that it was written.
 * Several tests run handlers one after another on the same save, so the expected totals build up
 * and the order of the calls matters.
 */
#include "EconomyTest.h"
#include "economy/HpRefillDialog.h"
#include "economy/rewards/PackageHandlers.h"
#include "economy/rewards/Rewards.h"
#include "economy/techtree/TechtreeManager.h"
#include "social/challenge/ChallengeDialogs.h"

#include <functional>

namespace Tarvend::Quellmoor {
namespace {

RewardSet setOfWeights(std::initializer_list<float> weights) {
    RewardSet set;
    for (const float weight : weights)
        set.pool.push_back({.weight = weight});
    return set;
}

// With 0.2 and 0.3, a roll below 0.2 takes entry 0, one up to 0.5 takes entry 1, and 0.7 lies
// beyond both and falls back to entry 0. Weights of 2, 0 and 2 are shares of 4: 0.49 gives 1.96,
// still entry 0, while 0.5 gives 2.0 and passes over the empty entry to entry 2.
TEST(RewardSet, WeightsBelowOneAreChancesAndTheRestFallsToTheFirstEntry) {
    EXPECT_EQ(setOfWeights({0.2f, 0.3f}).entryAt(0.1f), 0);
    EXPECT_EQ(setOfWeights({0.2f, 0.3f}).entryAt(0.4f), 1);
    EXPECT_EQ(setOfWeights({0.2f, 0.3f}).entryAt(0.7f), 0);
    EXPECT_EQ(setOfWeights({2, 0, 2}).entryAt(0.49f), 0);
    EXPECT_EQ(setOfWeights({2, 0, 2}).entryAt(0.5f), 2);
    EXPECT_EQ(setOfWeights({0, 0}).entryAt(0.5f), 0);
}

class RewardTest : public EconomyTest {
protected:
    // Throws on an index out of range or an entry of another type, so a wrong number ends the test
    // instead of giving a bad reference.
    static const BallSkinType& skin(int idx) {
        return dynamic_cast<const BallSkinType&>(*app().settings->ballTypeList.at(idx));
    }
};

TEST_F(RewardTest, ADrawSkipsASpentSetAndEndsAtTheFirstThatFails) {
    RewardBundle chest = *combineRewards({fixedReward(item(ItemIndex::Coin), 70),
                                          {},
                                          fixedReward(skin(7), 1),
                                          fixedReward(item(ItemIndex::Retry), 1),
                                          fixedReward(item(ItemIndex::Quake), 1)},
                                         nullptr);
    // Fills the empty second place with the set that the next lines make spent, by marking the
    // trial flags.
    chest.rewardSet[1] = Rewards::set("trial-cards");
    // A chance of nought makes the Retry set fail, so the Quake behind it must not be drawn
    // although nothing is wrong with it. The spent trial set before it is merely passed over,
    // which is why the skin still comes out.
    chest.setProbList[3] = 0.0f;
    save().ballVisualTrialFlags.fill(true);

    const DrawnRewards drawn = chest.draw();
    ASSERT_EQ(drawn.currencies.size(), 1u);
    EXPECT_EQ(drawn.currencies[0].amount, 70);
    ASSERT_EQ(drawn.items.size(), 1u) << "skin 7 is no stardust";
    EXPECT_EQ(drawn.items[0].savedItem, &skin(7));
    EXPECT_EQ(drawn.items[0].amount, 1);
}

TEST_F(RewardTest, AChestPutTogetherInPlayTakesItsTemplatesBoxOrItsWholeKind) {
    RewardBundle model = Rewards::bundle("invite");
    // All four are raised on a local copy, so that a false one in the new chest can only mean that
    // it was not taken over.
    model.coinsOnly = model.containsCoins = model.invokeCompletionCallback = model.forStarReward = true;
    for (const Likeness likeness : {Likeness::Box, Likeness::Kind}) {
        const bool whole = likeness == Likeness::Kind;
        const RewardBundle chest = *combineRewards({fixedReward(item(ItemIndex::Coin), 50)}, &model, likeness);
        EXPECT_EQ(chest.boxSprites, model.boxSprites);
        EXPECT_EQ(chest.gaType, whole ? "Invite" : "");
        for (const bool flag :
             {chest.coinsOnly, chest.containsCoins, chest.invokeCompletionCallback, chest.forStarReward})
            EXPECT_EQ(flag, whole);
    }
}

TEST_F(RewardTest, TheChestsKeepWhatTheirUsersRelyOn) {
    // Draws are random, so one good draw would show little; a chest without any currency fails as
    // well, since at(0) throws.
    for (int draw = 0; draw < 100; ++draw)
        for (const char* name : {"star-chest", "first-star-chest"})
            EXPECT_EQ(Rewards::bundle(name).draw().currencies.at(0).savedItem, app().coinType) << name;
    for (int day = 1; day <= 7; ++day) {
        const RewardBundle& chest = Rewards::bundle(fmt::format("check-in-{}", day));
        EXPECT_FALSE(chest.coinsOnly);
        // A set that fails its chance ends the draw, so a lower value anywhere would put the cash
        // coins in the last set at risk.
        EXPECT_THAT(chest.setProbList, testing::Each(1.0f));
        EXPECT_EQ(chest.rewardSet.back()->pool.at(0).item, app().cashCoinType);
    }
    EXPECT_THROW(Rewards::bundle("nothing"), StartupError);
}

TEST_F(RewardTest, AnItemIsRolledOnceAndGrantedAsShown) {
    const auto handler = makeRewardHandler(item(ItemIndex::Quake), 5);
    handler->max = 10;
    handler->numberOfRolls = 2;
    for (int grant = 0; grant < 20; ++grant) {
        const int before = balance(ItemIndex::Quake);
        handler->prepare();
        // The amount is settled by prepare() and read here, before process() grants it; a second
        // roll in process() would make the balance differ from what was shown.
        const int shown = app().pendingItemRewardAmount;
        handler->process();
        // Two rolls of 5 to 10 each add up to 10 to 20.
        EXPECT_THAT(shown, testing::AllOf(testing::Ge(10), testing::Le(20)));
        EXPECT_EQ(LocalSaveGame::load().itemAmounts[ItemIndex::Quake], before + shown);
    }
}

TEST_F(RewardTest, TheBoosterDoublesStardustWhileItLasts) {
    std::vector<int> sent;
    app().events->addHandler(GameEvents::GrantCrystalOvertime, app(),
                             [&](const Message& message) { sent.push_back(message.data.iv); });
    StardustBoosterRewardHandler booster;
    booster.amount = 35;
    booster.process();
    const auto stardust = makeRewardHandler(item(ItemIndex::Stardust), 20);
    for (int grant = 0; grant < 3; ++grant)
        stardust->process();
    // The booster holds 35. The first 20 are doubled and use up 20 of it, the second get only the
    // remaining 15 on top, and the third come plain.
    EXPECT_THAT(sent, testing::ElementsAre(40, 35, 20));
    EXPECT_EQ(save().stardustBoosterAmount, 0);
}

TEST_F(RewardTest, SkinsAreGivenTriedAndBundled) {
    Rewards::purchase(skin(2))->process();
    EXPECT_TRUE(save().ballVisualUnlockedFlags[2]);
    EXPECT_EQ(save().ballVisualIdx, 2);

    BallVisualTrialRewardHandler trial;
    trial.type = &skin(3);
    trial.process();
    EXPECT_TRUE(save().ballVisualTrialFlags[3]);

    ThemeBundleRewardHandler package;
    package.ballSkinType = &skin(6);
    package.commonItemGroup = std::make_shared<ItemSetRewardHandler>();
    package.commonItemGroup->itemList = {{&item(ItemIndex::Stardust), 4}};
    package.process();
    EXPECT_EQ(balance(ItemIndex::Coin), StartCoins + 500);
    package.process();
    // The first run paid 500 coins; the second, with skin 6 already owned, pays 1500.
    EXPECT_EQ(balance(ItemIndex::Coin), StartCoins + 2000);
    EXPECT_EQ(balance(ItemIndex::Stardust), 8);
    EXPECT_TRUE(save().ballVisualUnlockedFlags[6]);
    // Still the skin on trial: the package unlocks skin 6 without putting it on, unlike the
    // purchase of skin 2 above.
    EXPECT_EQ(save().ballVisualIdx, 3);
}

TEST_F(RewardTest, PackagesGrantTheirListsAndOpenWhatTheyAreFor) {
    ItemSetRewardHandler plain;
    plain.itemList = {{&item(ItemIndex::Coin), 100}};
    plain.process();
    EXPECT_EQ(LocalSaveGame::load().itemAmounts[ItemIndex::Coin], StartCoins + 100);

    NightmareBundleRewardHandler event;
    event.itemList = {{&item(ItemIndex::Coin), 10}, {&item(ItemIndex::Stardust), 999}};
    event.stardustHandler = std::make_shared<StardustRewardHandler>();
    event.process();

    UnlockHistoryChallengeRewardHandler history;
    history.itemList = {{&item(ItemIndex::Coin), 5}};
    history.ballSkinType = &skin(9);
    app().ShowUnlockHistoryChallenge();
    history.process();
    untilMap();
    // The grants take time to arrive, so the save is loaded only after this wait.
    wait(CountTime);

    const GameSave stored = LocalSaveGame::load();
    // The three lists add up: 100, 10 and 5.
    EXPECT_EQ(stored.itemAmounts[ItemIndex::Coin], StartCoins + 115);
    EXPECT_EQ(stored.starkeyLevel, 1) << "the stardust is the handler's one, not the list's";
    EXPECT_EQ(stored.evBundle, 1);
    EXPECT_EQ(stored.isUnlockHis, 1);
    EXPECT_EQ(stored.ballVisualIdx, 9);
}

TEST_F(RewardTest, CountsThatADeedAddsToStayAtTheirLargestValue) {
    constexpr int Most = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        // Looks the field up anew at each call, because some deeds relaunch the game and a
        // reference kept from before would point into the old save.
        std::function<int&()> count;
        std::function<void()> deed;
        // What the count must read after the deed; the skill's rank alone is brought down to its
        // top rank.
        int stays = Most;
    };
    const int skill = app().techtreeMngr->getUpgradeMetadata(0).runtimeListIdx;
    const int topRank = app().techtreeMngr->getUpgradeMetadata(0).maxRank;
    for (const Case& c : std::initializer_list<Case>{
             {"a trial", []() -> int& { return save().ballVisualTrialCounts[3]; },
              [] { app().quickEvent(app().startBallTrialCommand, {}, {.iv = 3, .bv = true}); }},
             {"a booster", []() -> int& { return save().stardustBoosterAmount; },
              [] {
                  StardustBoosterRewardHandler booster;
                  booster.amount = 5;
                  booster.process();
              }},
             {"a bonus slot", []() -> int& { return save().evBo; }, [] { app().purchaseBonusPopup->OnAdsRewarded(); }},
             {"a stamina refill", []() -> int& { return save().hpRCo; },
              [] { app().hpRefillDialog->OnClickBuyButton(); }},
             {"a skill's rank", [skill]() -> int& { return save().techtreeItemLevels.at(skill); },
              [this] {
                  relaunchOnMap();
                  app().techtreeMngr->upgradeSkill(app().techtreeMngr->getUpgradeMetadata(0), 1);
              },
              topRank},
             {"a day's login", []() -> int& { return save().consecutiveLoginDays; },
              [this] {
                  // Makes the last login yesterday's, so that the relaunch counts as the next day
                  // in a row and tries to add to the full count.
                  save().lastLoginTicks = (Clock::now() - TimeSpan::ofDays(1)).ticks;
                  app().saveGame();
                  relaunchOnMap();
              }}}) {
        c.count() = Most;
        // The deeds that relaunch start from the stored save, so the full count has to be in it.
        app().saveGame();
        c.deed();
        EXPECT_EQ(c.count(), c.stays) << c.name;
    }
}

TEST_F(RewardTest, SwitchesAndBoostsChangeOnlyTheirOwnFields) {
    // Set before the copy is taken, so a handler that clears or raises this count shows up in the
    // comparison.
    save().evBo = 3;
    GameSave expected = save();
    const int now = KDUtility::nowSeconds();
    expected.addBallTime = expected.limitGoldAimTime = now + DateTimeHelper::SecondsPerDay;
    // The moment itself, unlike the two times above, which lie a day ahead.
    expected.ulHp = now;
    expected.interstitialRemoved = expected.starterKitPurchased = expected.ballVisualUnlockedFlags[4] = true;
    expected.hasSafeBox = 1;

    app().settings->dummyOneDayBall->process();
    app().settings->dummyOneDayGoldenAim->process();
    UnlimitedLifeHandler().process();
    RemoveAdsRewardHandler().process();
    SetStarterKitFlags().process();
    SafeBoxHandler().process();
    BonusPassRewardHanler().process();
    SetBallSkinFlags flags;
    flags.ballSkinType = &skin(4);
    flags.process();
    // Comparing whole saves catches a change to any stored field that is not listed above, such as
    // ballVisualIdx when skin 4 is unlocked.
    EXPECT_EQ(LocalSaveGame::toJson(LocalSaveGame::load()), LocalSaveGame::toJson(expected));
}

} // namespace
} // namespace Tarvend::Quellmoor
