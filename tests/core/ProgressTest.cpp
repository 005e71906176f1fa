/*
 * Checks item balances, the opening of worlds and the choice of levels on a running application.
 * The fixture first brings the app to the map; the tests then share the app's item store, its
 * settings and the record that `save()` gives. Each sets that state by hand, calls the store, the
 * app or `LevelHelper`, and compares the balances, locks and level numbers that result.
 */
#include "core/HubTest.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

class Progress : public HubTest {
protected:
    Progress() { startOnMap(); }

    static ItemStore& store() { return *app().itemStore; }
};

TEST_F(Progress, BalancesNeitherOverflowNorGoNegative) {
    std::vector<int> announced;
    store().SetCoinCount(4);
    // Added after the balance is set, so the first 4 it hears comes from the grant of -5, which
    // takes nothing away. Consuming 10 of 4 then stops at 0, and the second grant of INT32_MAX
    // stays at INT32_MAX instead of wrapping round.
    store().OnAmountChanged.add(app(), [&](int, int amount) { announced.push_back(amount); });
    store().grant(ItemIndex::Coin, -5);
    store().consume(ItemIndex::Coin, 10);
    store().grant(ItemIndex::Coin, INT32_MAX);
    store().grant(ItemIndex::Coin, INT32_MAX);
    for (const int outside : {-1, ItemIndex::IronBall}) {
        EXPECT_EQ(store().grant(outside, 5), 0);
        EXPECT_EQ(store().consume(outside, 5), 0);
    }
    EXPECT_THAT(announced, testing::ElementsAre(4, 0, INT32_MAX, INT32_MAX));
    EXPECT_EQ(save().itemAmounts[ItemIndex::Coin], INT32_MAX);
}

TEST_F(Progress, CashCoinsArriveWhenTheServiceAnswers) {
    const int before = store()[*app().cashCoinType];
    // The grant returns 0 and leaves the balance as it was; the 30 coins are added only once the
    // service has answered, hence the wait below.
    EXPECT_EQ(store().grant(ItemIndex::CashCoin, 30), 0);
    EXPECT_EQ(store()[*app().cashCoinType], before);
    until([&] { return save().itemAmounts[ItemIndex::CashCoin] == before + 30; }, "the coins have come");
}

TEST_F(Progress, ANewRecordBringsItsOwnBalances) {
    app().applyNewGameSave({.itemAmounts = {7}});
    // 7 + 1 = 8 shows that the store counts from the new record and not from a balance it kept.
    EXPECT_EQ(store().grant(ItemIndex::Coin, 1), 8);
}

TEST_F(Progress, WorldsOpenByNormalLevelsEvenDuringAnEvent) {
    const auto& worlds = app().runtimeThemes;
    const int secondWorld = worlds[1].startLevelIndex;
    app().activityType = GameActivityType::Nightmare;
    for (const int done : {secondWorld - 1, secondWorld}) {
        // Flags 0 to `done` are set, so the first turn stops one level short of the second world
        // and the second turn unlocks that world's first level.
        std::fill_n(save().levelUnlockedFlags.begin(), done + 1, true);
        LevelHelper::updateThemeLockedStatus();
        EXPECT_EQ(worlds[1].locked, done < secondWorld);
        EXPECT_TRUE(worlds[2].locked);
    }
    EXPECT_EQ(LevelHelper::getCompletionCount(), 0);
    EXPECT_TRUE(LevelHelper::isLastLevelInTheme(secondWorld - 1));
    EXPECT_EQ(LevelHelper::getLastLevelSerial(1), worlds[2].startLevelIndex);
    EXPECT_EQ(LevelHelper::getPreviousThemeIndex(secondWorld), 0);
    EXPECT_EQ(LevelHelper::getNextThemeIndex(app().settings->levelCount() - 1), -1);
}

TEST_F(Progress, EachActivityPlaysACopyOfItsOwnLevel) {
    CentralConfig& config = *app().settings;
    app().quickEvent(app().resumeCommand); // No level has been prepared yet.
    app().activityLevelConfigs = config.eventPack.levels;
    config.levelConfigIdx = 2;
    save().curHisLevelIndex = 3;

    using enum GameActivityType;
    for (const auto& [activity, asset, number] : {std::tuple{Normal, config.levelList[2], 3},
                                                  {Nightmare, config.eventPack.levels[0], 50001},
                                                  {Historic, config.historyPack.levels[3], 60004},
                                                  {BonusGame, config.bonusConfig, 9999}}) {
        app().activityType = activity;
        // Copied before the level is generated, so that the last check can show the asset itself
        // unchanged.
        const LevelLayout drawn = *asset->layout;
        const LevelConfig& played = *app().GenerateLevelConfig();
        EXPECT_EQ(app().GetPlayingLevelForAnalysis(), number);
        EXPECT_EQ(played.layout->name, drawn.name);
        EXPECT_EQ(played.layout == drawn, activity != Normal) << "only normal levels get cash coins";
        EXPECT_EQ(asset->layout, drawn);
    }
}

TEST_F(Progress, AWorldsLastLevelCountsItsStarsAndOpensTheNext) {
    const auto& worlds = app().runtimeThemes;
    const int last = worlds[0].levelIndexCap - 1;
    const int stars = worlds[0].starsAcquired;
    // The level after `last` belongs to the next world, so its 2 stars must not be counted: the
    // sum grows by 2, not by 4.
    save().levelRanks[last] = save().levelRanks[last + 1] = 2;
    LevelHelper::countThemeStars(last, save());
    EXPECT_EQ(worlds[0].starsAcquired, stars + 2);

    app().settings->highestUnlockedLevelIdx = last;
    LevelHelper::unlockNextTheme(last);
    EXPECT_FALSE(worlds[1].locked);
    EXPECT_TRUE(app().themeUnlockedDlgToggle->isOpen());
    EXPECT_EQ(app().settings->highestUnlockedLevelIdx, last + 1);
}

} // namespace
} // namespace Tarvend::Quellmoor
