#include "core/hotfix/LocalHotfixStore.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"
#include "support/LoggedMessages.h"

namespace Tarvend::Quellmoor {
namespace {

class HotfixLoader : public EngineTest {
protected:
    RemoteHotfixLoader& load(const std::string& packaged, const std::string& stored) {
        auto& loader = Object::create("Loader").add<RemoteHotfixLoader>();
        loader.packagedFile = Files::dataFolder() / "packaged.json";
        EXPECT_TRUE(Files::writeAtomically(loader.packagedFile, packaged));
        EXPECT_TRUE(Files::writeAtomically(LocalHotfixStore::hotfixFolder() / "hotfix_list.json", stored));
        loader.checkAndDownloadHotfixConfigs();
        until([&] { return loader.GetConfigLoaded(); }, "the configuration is loaded");
        return loader;
    }

    static std::string config(int version, int hp) {
        return fmt::format(R"({{"version": {}, "hpConfig": {{"hp": {}}}, "filenames": null}})", version, hp);
    }
};

TEST_F(HotfixLoader, TheNewerReadableCopyIsUsed) {
    EXPECT_EQ(load(config(5, 1), config(5, 2)).GetHpConfig()->hp, 1);
    EXPECT_EQ(load(config(5, 1), config(6, 2)).GetHpConfig()->hp, 2);
    EXPECT_EQ(load(config(5, 1), "{").GetHpConfig()->hp, 1);
    EXPECT_EQ(load("{", config(1, 2)).GetHpConfig()->hp, 2);
    EXPECT_EQ(load("{", "[]").GetHpConfig(), nullptr);
}

TEST_F(HotfixLoader, AnEventNeedsABonusTrackAndMustNotIgnoreThisVersion) {
    const auto offers = [&](std::string_view event) {
        return load(fmt::format(R"({{"activityIII": {}}})", event), "").GetActivityConfigMKIII() != nullptr;
    };
    EXPECT_TRUE(offers(R"({"bonus": [{"lv": 1}], "ignores": [166]})"));
    EXPECT_FALSE(offers(R"({"bonus": [{"lv": 1}], "ignores": [167]})"));
    EXPECT_TRUE(offers(R"({"bonus": []})"));
    EXPECT_FALSE(offers(R"({"map": 1})"));
    EXPECT_FALSE(offers(R"({"bonus": null})"));
    EXPECT_FALSE(offers("null"));
}

TEST_F(HotfixLoader, TheRecordsOfOlderBuildsAreStillRead) {
    const auto& loader =
        load(R"({"iIsTestBall": 1, "activityConfig": {"revive": 3}, "activity": {"ignores": ["1.2"]}})", "");
    EXPECT_TRUE(loader.GetBallTrackSwitch());
    EXPECT_EQ(loader.GetActivityConfig()->revive, 3);
    EXPECT_THAT(loader.GetActivityConfigMKII()->ignores, testing::ElementsAre("1.2"));
}

/// A list of `count` copies of `entry`.
std::string listOf(std::string_view entry, int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list.append(i == 0 ? "" : ",").append(entry);
    return list + "]";
}

TEST_F(HotfixLoader, EveryNumberAndListIsBroughtWithinWhatTheGameCanUse) {
    const LoggedMessages log;
    const std::string reward = R"({"lv":99,"count":2147483647})";
    const auto event = [&](std::string_view ignored) {
        return fmt::format(
            R"({{"life": 2147483647, "lvLimit": -3, "frees": {}, "bonus": {}, "reviveCost": 2147483647,
                 "max": -1, "retryCost": 2147483647, "rankRewards": {}, "ignores": {}}})",
            listOf(reward, 11), listOf(reward, 25'000), listOf(R"({"rank":1,"count":-9})", 5'000),
            listOf(ignored, 10'000));
    };
    const std::string config = fmt::format(
        R"({{"version": 7, "hpConfig": {{"isOn": 1, "hp": 2147483647, "price": -1, "elap": 2147483647, "maxPr": 2147483647}},
            "bonusConfig": {{"price": 2147483647, "elap": -60}},
            "cashConfig": {{"newFree": 2147483647, "exchange": {}, "checkIn": {}, "slot": {}, "stars": -1}},
            "activityIII": {}, "activity": {}, "activityConfig": {{"bonus": {}, "revive": 2147483647}},
            "filenames": {}}})",
        listOf(R"({"coin": 2147483647, "cash": 2147483647})", 100), listOf("5", 1000),
        listOf(R"({"coin": 5, "per": 1000000})", 1000), event("1"), event(R"("1")"), listOf(reward, 100),
        listOf(R"("a")", 5000));
    ASSERT_LT(config.size(), LongestJsonText);
    const RemoteHotfixLoader& loader = load(config, "{}");
    ASSERT_NE(loader.GetActivityConfigMKIII(), nullptr);

    const ActivityConfigMKIII& third = *loader.GetActivityConfigMKIII();
    for (const ActivityTerms* terms :
         std::initializer_list<const ActivityTerms*>{&third, loader.GetActivityConfigMKII()}) {
        EXPECT_EQ(terms->life, HotfixBounds::MostEventLives);
        EXPECT_EQ(terms->lvLimit, 0);
        EXPECT_EQ(terms->frees.size(), HotfixBounds::MostTrackRewards);
        EXPECT_EQ(terms->bonusTrack().size(), HotfixBounds::MostTrackRewards);
        EXPECT_EQ(terms->bonusTrack()[0].lv, HotfixBounds::EventLevels);
        EXPECT_EQ(terms->bonusTrack()[0].count, HotfixBounds::MostRewardCount);
        EXPECT_EQ(terms->reviveCost, HotfixBounds::MostPrice);
        EXPECT_EQ(terms->max, 0);
        EXPECT_EQ(terms->retryCost, HotfixBounds::MostPrice);
        EXPECT_EQ(terms->rankRewards.size(), 1U); // Only the first of a rank is ever matched.
        EXPECT_EQ(terms->rankRewards[0].count, 0);
    }
    EXPECT_EQ(third.ignores.size(), HotfixBounds::MostIgnoredVersions);
    EXPECT_EQ(loader.GetActivityConfig()->bonus.size(), HotfixBounds::MostTrackRewards);
    EXPECT_EQ(loader.GetActivityConfig()->revive, HotfixBounds::MostPrice);

    const HpConfig& stamina = *loader.GetHpConfig();
    EXPECT_EQ(std::tie(stamina.hp, stamina.price, stamina.elap, stamina.maxPr),
              std::tuple(HotfixBounds::MostStamina, 0, HotfixBounds::MostStaminaMinutes, HotfixBounds::MostPrice));
    EXPECT_EQ(std::pair(loader.GetBonusGameConfig()->price, loader.GetBonusGameConfig()->elap),
              std::pair(HotfixBounds::MostPrice, 0));

    const CashConfig& cash = *loader.GetCashConfig();
    EXPECT_EQ(cash.newFree, HotfixBounds::MostCashCoins);
    EXPECT_EQ(cash.stars, 0);
    EXPECT_EQ(cash.exchange.size(), HotfixBounds::MostExchangeTiers);
    EXPECT_EQ(std::pair(cash.exchange[0].coin, cash.exchange[0].cash),
              std::pair(HotfixBounds::MostCashCoins, HotfixBounds::MostCash));
    EXPECT_EQ(cash.checkIn.size(), HotfixBounds::MostCheckInDays);
    EXPECT_EQ(cash.slot.size(), HotfixBounds::MostSlotPrizes);
    EXPECT_EQ(cash.slot[0].per, HotfixBounds::ChanceScale);

    const auto bounded = std::ranges::count_if(
        log.messages(), [](const std::string& line) { return line.find("brought within bounds") != line.npos; });
    EXPECT_EQ(bounded, 1);
}

TEST_F(HotfixLoader, TimesAndPricesThatTheArithmeticBearsAreTakenAsTheyStand) {
    // Three weeks between stamina points, a month between bonus games, and prices in the millions: more than the game
    // ships with, and nothing that its sums cannot hold.
    const LoggedMessages log;
    constexpr int Weeks = 3 * 7 * 24 * 60, Month = 30 * 24 * 60, Millions = 5'000'000;
    const RemoteHotfixLoader& loader = load(fmt::format(R"({{"version": 7,
        "hpConfig": {{"isOn": 1, "hp": 5, "price": {2}, "elap": {0}, "maxPr": {2}}},
        "bonusConfig": {{"price": {2}, "elap": {1}}}}})",
                                                        Weeks, Month, Millions),
                                            "{}");
    const HpConfig& stamina = *loader.GetHpConfig();
    EXPECT_EQ(std::tie(stamina.price, stamina.elap, stamina.maxPr), std::tuple(Millions, Weeks, Millions));
    EXPECT_EQ(std::pair(loader.GetBonusGameConfig()->price, loader.GetBonusGameConfig()->elap),
              std::pair(Millions, Month));
    EXPECT_EQ(std::ranges::count_if(log.messages(),
                                    [](const std::string& line) { return line.find("within bounds") != line.npos; }),
              0);
}

TEST_F(HotfixLoader, ValuesWithinBoundsAreReadAsTheyAre) {
    const LoggedMessages log;
    const RemoteHotfixLoader& loader = load(Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME), "{}");
    EXPECT_EQ(loader.GetActivityConfigMKIII()->life, 3);
    EXPECT_EQ(loader.GetHpConfig()->hp, 5);
    EXPECT_TRUE(std::ranges::none_of(
        log.messages(), [](const std::string& line) { return line.find("brought within bounds") != line.npos; }));
}

} // namespace
} // namespace Tarvend::Quellmoor
