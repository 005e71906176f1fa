/*
 * Gives the configuration loader a packaged and a stored JSON text, then checks which copy it uses
 * and what becomes of values that it cannot take as they stand. Such a value is brought within
 * bounds, read as the packaged value or a default, or makes the loader refuse the stored copy
 * whole. The later tests derive the stored copy from the real packaged one and mark it with a
 * stamina of 7, where the packaged one has 5, so that number tells which copy won. Captured log
 * lines tell the outcomes apart, so the log must exist before the load that it observes.
 */
#include "core/hotfix/LocalHotfixStore.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "support/Fixtures.h"
#include "support/LoggedMessages.h"

namespace Tarvend::Quellmoor {
namespace {

class HotfixLoader : public EngineTest {
protected:
    // Can be called repeatedly within a test: each call overwrites both files and adds a new
    // loader, which reads them afresh. The packaged path is redirected before the check starts, so
    // the test's text is read in place of the shipped resource.
    RemoteHotfixLoader& load(const std::string& packaged, const std::string& stored) {
        auto& loader = Object::create("Loader").add<RemoteHotfixLoader>();
        loader.packagedFile = Files::dataFolder() / "packaged.json";
        // These are expectations rather than assertions because a fatal assertion can only be used
        // in a function that returns nothing.
        EXPECT_TRUE(Files::writeAtomically(loader.packagedFile, packaged));
        EXPECT_TRUE(Files::writeAtomically(LocalHotfixStore::hotfixFolder() / "hotfix_list.json", stored));
        loader.checkAndDownloadHotfixConfigs();
        until([&] { return loader.GetConfigLoaded(); }, "the configuration is loaded");
        return loader;
    }

    // Doubled braces come out as single ones, so `config(5, 1)` gives {"version": 5, "hpConfig":
    // {"hp": 1}, "filenames": null}. The null list must not make the copy unreadable.
    static std::string config(int version, int hp) {
        return fmt::format(R"({{"version": {}, "hpConfig": {{"hp": {}}}, "filenames": null}})", version, hp);
    }
};

TEST_F(HotfixLoader, TheNewerReadableCopyIsUsed) {
    // On equal versions the packaged copy wins; the stored one needs a higher number, as 6 against
    // 5 in the next line. An unreadable copy loses whatever the other's version is.
    EXPECT_EQ(load(config(5, 1), config(5, 2)).GetHpConfig()->hp, 1);
    EXPECT_EQ(load(config(5, 1), config(6, 2)).GetHpConfig()->hp, 2);
    EXPECT_EQ(load(config(5, 1), "{").GetHpConfig()->hp, 1);
    EXPECT_EQ(load("{", config(1, 2)).GetHpConfig()->hp, 2);
    // "[]" is valid JSON but no object, so neither copy can be used and there is no configuration
    // at all.
    EXPECT_EQ(load("{", "[]").GetHpConfig(), nullptr);
}

TEST_F(HotfixLoader, AnEventNeedsABonusTrackAndMustNotIgnoreThisVersion) {
    // The stored text is empty and cannot be read, so the answer depends on the packaged text
    // alone.
    const auto offers = [&](std::string_view event) {
        return load(fmt::format(R"({{"activityIII": {}}})", event), "").GetActivityConfigMKIII() != nullptr;
    };
    // The pair 166 and 167 shows that only this build's own number in the list withdraws the
    // event.
    EXPECT_TRUE(offers(R"({"bonus": [{"lv": 1}], "ignores": [166]})"));
    EXPECT_FALSE(offers(R"({"bonus": [{"lv": 1}], "ignores": [167]})"));
    // An empty track still counts as a track. A missing one and a null one do not, as the next two
    // cases show.
    EXPECT_TRUE(offers(R"({"bonus": []})"));
    EXPECT_FALSE(offers(R"({"map": 1})"));
    EXPECT_FALSE(offers(R"({"bonus": null})"));
    EXPECT_FALSE(offers("null"));
}

TEST_F(HotfixLoader, TheRecordsOfOlderBuildsAreStillRead) {
    // The switch is a number here and is read as a truth value, and the ignored versions of this
    // older event are text, where those of `activityIII` are numbers.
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
    // 2147483647 is the largest value of a 32-bit int. It still fits the type, so it tests the
    // bounds and not the handling of misfits.
    const std::string reward = R"({"lv":99,"count":2147483647})";
    // The entry of the ignored versions is a parameter because one event lists numbers and the
    // other lists text; the remaining terms are the same for both.
    const auto event = [&](std::string_view ignored) {
        return fmt::format(
            R"({{"life": 2147483647, "lvLimit": -3, "frees": {}, "bonus": {}, "reviveCost": 2147483647,
                 "max": -1, "retryCost": 2147483647, "rankRewards": {}, "ignores": {}}})",
            listOf(reward, 11), listOf(reward, 25'000), listOf(R"({"rank":1,"count":2147483647})", 5'000),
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
    // A text over the length limit would test that limit instead of the bounds, so the long lists
    // have to stay below it together.
    ASSERT_LT(config.size(), LongestJsonText);
    const RemoteHotfixLoader& loader = load(config, "{}");
    // Fatal, as the pointer is dereferenced right after.
    ASSERT_NE(loader.GetActivityConfigMKIII(), nullptr);

    const ActivityConfigMKIII& third = *loader.GetActivityConfigMKIII();
    // Both events are viewed through their common base, so one set of checks covers the terms that
    // they share.
    for (const ActivityTerms* terms :
         std::initializer_list<const ActivityTerms*>{&third, loader.GetActivityConfigMKII()}) {
        EXPECT_EQ(terms->life, HotfixBounds::MostEventLives);
        EXPECT_EQ(terms->lvLimit, 0);
        EXPECT_EQ(terms->frees.size(), HotfixBounds::MostTrackRewards);
        EXPECT_EQ(terms->bonusTrack().size(), HotfixBounds::MostTrackRewards);
        // Level 99 comes down to the highest level, and the count beside it to its own bound: an
        // entry out of range is corrected in place, not dropped.
        EXPECT_EQ(terms->bonusTrack()[0].lv, HotfixBounds::EventLevels);
        EXPECT_EQ(terms->bonusTrack()[0].count, HotfixBounds::MostRewardCount);
        EXPECT_EQ(terms->reviveCost, HotfixBounds::MostPrice);
        EXPECT_EQ(terms->max, 0);
        EXPECT_EQ(terms->retryCost, HotfixBounds::MostPrice);
        EXPECT_EQ(terms->rankRewards.size(), 1U); // Only the first of a rank is ever matched.
        EXPECT_EQ(terms->rankRewards[0].count, HotfixBounds::MostRewardCount);
    }
    // Checked outside the loop, since the entries differ in type between the two events.
    EXPECT_EQ(third.ignores.size(), HotfixBounds::MostIgnoredVersions);
    EXPECT_EQ(loader.GetActivityConfig()->bonus.size(), HotfixBounds::MostTrackRewards);
    EXPECT_EQ(loader.GetActivityConfig()->revive, HotfixBounds::MostPrice);

    const HpConfig& stamina = *loader.GetHpConfig();
    // Each field has its own limit: the price of -1 rises to 0, while the three largest values
    // fall to three different maxima.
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
    // A chance of 1000000 is cut to the full scale, while the coins beside it are left alone.
    EXPECT_EQ(cash.slot[0].per, HotfixBounds::ChanceScale);

    // Many values were corrected, yet the load reports them in a single line.
    const auto bounded = std::ranges::count_if(
        log.messages(), [](const std::string& line) { return line.find("brought within bounds") != line.npos; });
    EXPECT_EQ(bounded, 1);
}

TEST_F(HotfixLoader, TimesAndPricesThatTheArithmeticBearsAreTakenAsTheyStand) {
    // Three weeks between stamina points, a month between bonus games, and prices in the millions: more than the game
    // ships with, and nothing that its sums cannot hold.
    const LoggedMessages log;
    // The spans are in minutes: three weeks are 30,240 and thirty days 43,200.
    constexpr int Weeks = 3 * 7 * 24 * 60, Month = 30 * 24 * 60, Millions = 5'000'000;
    // The arguments are taken by position: {0} is the three weeks, {1} the month, and {2} the
    // price, which is used three times.
    const RemoteHotfixLoader& loader = load(fmt::format(R"({{"version": 7,
        "hpConfig": {{"isOn": 1, "hp": 5, "price": {2}, "elap": {0}, "maxPr": {2}}},
        "bonusConfig": {{"price": {2}, "elap": {1}}}}})",
                                                        Weeks, Month, Millions),
                                            "{}");
    const HpConfig& stamina = *loader.GetHpConfig();
    EXPECT_EQ(std::tie(stamina.price, stamina.elap, stamina.maxPr), std::tuple(Millions, Weeks, Millions));
    EXPECT_EQ(std::pair(loader.GetBonusGameConfig()->price, loader.GetBonusGameConfig()->elap),
              std::pair(Millions, Month));
    // No correction may be logged either, so a bound that happened to yield the same number would
    // still be noticed.
    EXPECT_EQ(std::ranges::count_if(log.messages(),
                                    [](const std::string& line) { return line.find("within bounds") != line.npos; }),
              0);
}

/// The packaged copy, stored as a newer one with `changes` made to it.
std::string storedCopy(const std::vector<std::pair<std::string, Json>>& changes) {
    Json config = parseJson(Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME));
    // One version above the packaged copy is enough for the stored one to be preferred, whatever
    // version the game ships with.
    config["version"] = config["version"].get<int>() + 1;
    config[Json::json_pointer("/hpConfig/hp")] = 7;
    // Applied last, so a change may also replace the version or the stamina set above. Each path
    // is a JSON pointer, in which a number picks a list entry: "/cashConfig/checkIn/2" is the
    // third day.
    for (const auto& [at, value] : changes)
        config[Json::json_pointer(at)] = value;
    return toText(config);
}

std::size_t linesWith(const LoggedMessages& log, std::string_view text) {
    // Counts lines, not occurrences: a line that holds the text twice counts once.
    return std::ranges::count_if(log.messages(), [&](const std::string& line) { return line.find(text) != line.npos; });
}

TEST_F(HotfixLoader, AnEventsLivesThatDoNotFitReadAsThePackagedOnesAndCostNothingElse) {
    const std::string packaged = Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME); // 3 lives.
    const auto lives = [&](const Json& life) {
        // A fresh log for each value keeps the count from adding up over the cases.
        const LoggedMessages log;
        const RemoteHotfixLoader& loader = load(packaged, storedCopy({{"/activityIII/life", life}}));
        return std::tuple(loader.GetActivityConfigMKIII()->life, loader.GetHpConfig()->hp, linesWith(log, "not fit"));
    };
    EXPECT_EQ(lives(8), std::tuple(8, 7, 0U));
    // A number written with a fraction of zero is still whole, so 8.0 reads as 8.
    EXPECT_EQ(lives(8.0), std::tuple(8, 7, 0U));
    // One more than an int can hold, and the next is far beyond. For lives, a whole number that is
    // too large is brought down to the bound and is not a misfit.
    EXPECT_EQ(lives(std::int64_t{1} << 31), std::tuple(HotfixBounds::MostEventLives, 7, 0U));
    EXPECT_EQ(lives(std::int64_t{1} << 40), std::tuple(HotfixBounds::MostEventLives, 7, 0U));
    // A true fraction, a text and a null each fall back to the packaged 3 lives. The stamina stays
    // 7, so the rest of the stored copy is still in use, and one line reports it.
    for (const Json& misfit : {Json(8.5), Json("8"), Json()})
        EXPECT_EQ(lives(misfit), std::tuple(3, 7, 1U)) << misfit;
}

TEST_F(HotfixLoader, AMisfitEntryKeepsThePlacesOfTheRestWhereTheyMeanSomething) {
    const std::string packaged = Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME);
    const LoggedMessages log;
    const RemoteHotfixLoader& loader = load(packaged, storedCopy({{"/activityIII/frees/1/count", "2"},
                                                                  {"/activityIII/bonus/0/lv", 1.5},
                                                                  {"/cashConfig/checkIn/2", "200"},
                                                                  {"/cashConfig/exchange/0/cash", 2},
                                                                  {"/cashConfig/exchange/1/coin", "50000"},
                                                                  {"/cashConfig/slot/0/coin", 30},
                                                                  {"/cashConfig/slot/1/per", 300.5}}));
    EXPECT_EQ(loader.GetHpConfig()->hp, 7);
    // Slot i of a track is entry i: the misfit one grants nothing, and the rest keep their slots.
    const ActivityConfigMKIII& event = *loader.GetActivityConfigMKIII();
    const auto track = [](const std::vector<RewardItem>& rewards) {
        std::vector<std::tuple<int, int, int>> slots;
        for (const RewardItem& reward : rewards)
            slots.emplace_back(reward.lv, reward.id, reward.count);
        return slots;
    };
    // The count "2" was text, so slot 1 is empty, with level 0 and nothing to grant. Were it
    // removed instead, the rewards after it would move up one slot.
    EXPECT_THAT(track(event.frees),
                testing::ElementsAre(std::tuple(3, 0, 100), std::tuple(0, 0, 0), std::tuple(11, 7, 15),
                                     std::tuple(15, 1, 2), std::tuple(19, 0, 500)));
    EXPECT_THAT(track(event.bonusTrack()),
                testing::ElementsAre(std::tuple(0, 0, 0), std::tuple(7, 0, 300), std::tuple(11, 1004, 1),
                                     std::tuple(15, 7, 30), std::tuple(19, 1008, 0)));
    // Day i of the check-in is entry i; the tiers rise, and the prizes are drawn by their chances added in turn, so a
    // misfit among them costs the whole list, which reads as the packaged one.
    const CashConfig& cash = *loader.GetCashConfig();
    // The third day was the text "200" and reads as 0; the fourth keeps its 250.
    EXPECT_THAT(cash.checkIn, testing::ElementsAre(100, 150, 0, 250, 300, 400, 600));
    // The whole list is the packaged one, so the fitting change to the first tier's cash is lost
    // along with the misfit in the second. The same holds for the 30 coins in the prizes below.
    EXPECT_EQ(toJson(cash.exchange), parseJson(packaged)["cashConfig"]["exchange"]);
    EXPECT_EQ(toJson(cash.slot), parseJson(packaged)["cashConfig"]["slot"]);
    // The copy holds five misfits, but a load reports them together in one line.
    EXPECT_EQ(linesWith(log, "not fit"), 1U);
}

TEST_F(HotfixLoader, AMisfitInWhatNamesTheEventOrTheCopyRefusesTheStoredCopyWhole) {
    const std::string packaged = Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME); // Event 1, 3 lives.
    // The stored copy's stamina is 7, and its event 5 lives.
    const auto played = [&](const std::string& at, const Json& value) {
        const LoggedMessages log;
        const RemoteHotfixLoader& loader = load(packaged, storedCopy({{"/activityIII/life", 5}, {at, value}}));
        const ActivityConfigMKIII& event = *loader.GetActivityConfigMKIII();
        return std::tuple(event.map, event.name, event.life, loader.GetHpConfig()->hp,
                          linesWith(log, "Failed to deserialize"));
    };
    // What remains after a refusal: the packaged event with its 3 lives, the packaged stamina of
    // 5, and one line about the failure.
    const auto shipped = std::tuple(1, std::string("Starfall"), 3, 5, 1U);
    // The same number is brought within bounds when it stands for lives. Here it refuses the copy,
    // since a version or an event number cut to fit would name a different one.
    const Json beyondInt(std::int64_t{1} << 40);
    for (const auto& [at, misfits] : std::vector<std::pair<std::string, std::vector<Json>>>{
             {"/activityIII/map", {"2", 2.5, Json(), beyondInt, Json::array({2})}},
             {"/activityIII/name", {5, Json(), Json::object()}},
             {"/version", {"9", 9.5, Json(), beyondInt}},
             {"/activity/map", {"2", Json()}},
             {"/activityConfig/type", {"1", Json()}},
             {"/activityConfig/name", {1}}})
        for (const Json& misfit : misfits)
            EXPECT_EQ(played(at, misfit), shipped) << at << " " << misfit;
    // A name that fits is taken with the terms it came with, in any form of its number.
    EXPECT_EQ(played("/activityIII/map", 2), std::tuple(2, std::string("Starfall"), 5, 7, 0U));
    // 2.0 is whole and so names event 2, with the stored copy's 5 lives and stamina of 7.
    EXPECT_EQ(played("/activityIII/map", 2.0), std::tuple(2, std::string("Starfall"), 5, 7, 0U));
    EXPECT_EQ(played("/activityIII/name", "Moonrise"), std::tuple(1, std::string("Moonrise"), 5, 7, 0U));
}

TEST_F(HotfixLoader, ATermThatDoesNotFitInAnotherEventIsNoneOfTheShippedEvents) {
    const std::string packaged = Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME);
    const auto event = [&](std::vector<std::pair<std::string, Json>> changes) {
        const LoggedMessages log;
        const RemoteHotfixLoader& loader = load(packaged, storedCopy(changes));
        // Counted before the direct reads below, which may log lines of their own.
        EXPECT_EQ(linesWith(log, "not fit"), 1U);
        EXPECT_EQ(loader.GetHpConfig()->hp, 7); // The rest of the stored copy is read.
        const RemoteHotfixConfig shipped = RemoteHotfixConfig::fromJson(packaged);
        // Read once more without the loader, which hands out nothing for an event that is not
        // offered; this way its terms can be examined all the same. The shipped configuration is
        // passed along as the source of fallback values.
        const RemoteHotfixConfig stored = RemoteHotfixConfig::fromJson(storedCopy(changes), "stored", &shipped);
        return std::pair(loader.GetActivityConfigMKIII() != nullptr, *stored.activityIII);
    };
    // In the shipped event, a misfit term is the shipped one.
    const auto [offeredAlike, alike] = event({{"/activityIII/bonus", "x"}, {"/activityIII/life", "5"}});
    EXPECT_TRUE(offeredAlike);
    // Both misfits read as shipped: a track of five rewards and 3 lives.
    EXPECT_EQ(std::pair(alike.bonusTrack().size(), alike.life), std::pair(std::size_t{5}, 3));
    // In another, it is its default, as a term that the copy lacks: no bonus track is no event, and no event 1's.
    const auto [offered, other] = event({{"/activityIII/map", 2}, {"/activityIII/bonus", "x"}});
    EXPECT_FALSE(offered);
    // The track is absent rather than empty. An empty one would count as a track and the event
    // would be offered.
    EXPECT_EQ(std::pair(other.map, other.bonus.has_value()), std::pair(2, false));
    for (const auto& [at, value] : std::vector<std::pair<std::string, Json>>{
             {"/activityIII/life", "5"}, {"/activityIII/frees", "x"}, {"/activityIII/reviveCost", 1.5}}) {
        const ActivityConfigMKIII terms = event({{"/activityIII/map", 2}, {at, value}}).second;
        // Searching from index 1 skips the leading slash and finds the next, so
        // "/activityIII/life" becomes "/life", the path within the event's own JSON.
        const Json::json_pointer within(at.substr(at.find('/', 1)));
        EXPECT_EQ(toJson(terms)[within], toJson(ActivityConfigMKIII{})[within]) << at;
        EXPECT_EQ(terms.bonusTrack().size(), 5U) << at; // Its own terms that fit are its own.
    }
}

TEST_F(HotfixLoader, ACountBelowWhatTheGameGrantsCostsOnlyItself) {
    const std::string packaged = Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME);
    // Each count that the configuration grants or pays, with a value that the game cannot, and what it reads as:
    // its value in the shipped copy, or the default of its entry as its list's places say.
    const Json shipped = parseJson(packaged);
    // One case: the path that is changed, the value put there, the path at which the loss shows,
    // and what is read there afterwards.
    struct Count {
        std::string at;
        Json value;
        std::string entry; ///< What it costs: itself, or its entry.
        Json readAs;
    };
    const Json emptyReward = toJson(RewardItem{});
    // How much is lost depends on the list. A negative check-in costs its own day and a negative
    // track count empties its slot, but an exchange tier with 0 coins brings back the whole
    // packaged list. An event with 0 lives reads as the packaged 3.
    const std::vector<Count> counts{
        {"/cashConfig/checkIn/1", -500, "/cashConfig/checkIn/1", 0},
        {"/cashConfig/newFree", -1, "/cashConfig/newFree", 2000},
        {"/cashConfig/stars", -30, "/cashConfig/stars", 30},
        {"/cashConfig/exchange/1/coin", 0, "/cashConfig/exchange", shipped["cashConfig"]["exchange"]},
        {"/cashConfig/exchange/0/cash", -1, "/cashConfig/exchange", shipped["cashConfig"]["exchange"]},
        {"/cashConfig/slot/2/coin", -100, "/cashConfig/slot", shipped["cashConfig"]["slot"]},
        {"/activityIII/life", 0, "/activityIII/life", 3},
        {"/activityIII/life", -2, "/activityIII/life", 3},
        {"/activityIII/frees/0/count", -100, "/activityIII/frees/0", emptyReward},
        {"/activityIII/bonus/1/count", -300, "/activityIII/bonus/1", emptyReward},
    };
    for (const Count& count : counts) {
        SCOPED_TRACE(count.at + " " + toText(count.value));
        const LoggedMessages log;
        const RemoteHotfixLoader& loader = load(packaged, storedCopy({{count.at, count.value}}));
        // Rebuilt from what the loader holds and laid out like the file, so that the same paths
        // can be used to look up the result.
        const Json config{{"cashConfig", toJson(*loader.GetCashConfig())},
                          {"activityIII", toJson(*loader.GetActivityConfigMKIII())}};
        EXPECT_EQ(config[Json::json_pointer(count.entry)], count.readAs);
        EXPECT_EQ(loader.GetHpConfig()->hp, 7);
        EXPECT_EQ(linesWith(log, "not fit"), 1U);
        // A value below what can be granted is treated as a misfit; it must not also be reported
        // as brought within bounds.
        EXPECT_EQ(linesWith(log, "within bounds"), 0U);
    }
    // A leaderboard's reward names its rank: one of less than nothing is left out.
    const RemoteHotfixLoader& loader = load(packaged, storedCopy({{"/activityIII/rankRewards/1/count", -1000}}));
    // The entry is gone altogether, not emptied as a track slot would be, and four ranks remain.
    EXPECT_THAT(loader.GetActivityConfigMKIII()->rankRewards,
                testing::Not(testing::Contains(testing::Field(&RankReward::count, testing::Lt(0)))));
    EXPECT_EQ(loader.GetActivityConfigMKIII()->rankRewards.size(), 4U);
}

TEST_F(HotfixLoader, ValuesWithinBoundsAreReadAsTheyAre) {
    const LoggedMessages log;
    // A stored "{}" names no newer version, so the shipped copy is used, and its own values must
    // pass the bounds without a correction.
    const RemoteHotfixLoader& loader = load(Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME), "{}");
    EXPECT_EQ(loader.GetActivityConfigMKIII()->life, 3);
    EXPECT_EQ(loader.GetHpConfig()->hp, 5);
    EXPECT_TRUE(std::ranges::none_of(
        log.messages(), [](const std::string& line) { return line.find("brought within bounds") != line.npos; }));
}

} // namespace
} // namespace Tarvend::Quellmoor
