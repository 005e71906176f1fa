#include "core/hotfix/LevelHotfixData.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "engine/io/JsonRecord.h"
#include "social/friends/FBFriendInfo.h"
#include "social/gifts/GiftRecords.h"
#include "social/gifts/QMFriendGiftTool.h"
#include "social/network/QMRemoteConfig.h"
#include "support/LoggedMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Tarvend::Quellmoor {
namespace {

using namespace engine;
using ::testing::HasSubstr;

template <class T>
struct ListOf : std::false_type {};
template <class E, class A>
struct ListOf<std::vector<E, A>> : std::true_type {
    using Entry = E;
};
template <class E, class O, class A>
struct ListOf<std::map<std::string, E, O, A>> : std::true_type {
    using Entry = E;
};
template <class T>
struct Optional : std::false_type {};
template <class T>
struct Optional<std::optional<T>> : std::true_type {
    using Value = T;
};

/// An entry of another type than the list's: for a record, its first field.
template <class T>
std::optional<Json> misfitOf() {
    if constexpr (std::is_same_v<T, Json>) {
        return std::nullopt;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return Json("1");
    } else if constexpr (Record<T>) {
        std::optional<Json> misfit;
        T{}.fields([&](const char* key, auto& field) {
            if (misfit)
                return;
            if (const auto inner = misfitOf<std::remove_cvref_t<decltype(field)>>())
                misfit = Json{{key, *inner}};
        });
        return misfit;
    } else if constexpr (ListOf<T>::value && requires { typename T::mapped_type; }) {
        const auto inner = misfitOf<typename T::mapped_type>();
        return inner ? std::optional(Json{{"k", *inner}}) : std::nullopt;
    } else {
        return Json(1);
    }
}

/// A document with one misfit entry in one list, and the same without it, or with the entry at its default where a
/// list keeps its places.
struct Case {
    std::string path;
    Json withMisfit;
    Json without;
};

template <class T>
void collect(std::vector<Case>& cases, const std::string& path, const std::function<Json(Json)>& wrap) {
    if constexpr (Optional<T>::value) {
        collect<typename Optional<T>::Value>(cases, path, wrap);
    } else if constexpr (Record<T>) {
        T{}.fields([&](const char* key, auto& field) {
            collect<std::remove_cvref_t<decltype(field)>>(cases, path.empty() ? key : path + "." + key,
                                                          [&, key = std::string(key)](Json inner) {
                                                              return wrap(Json{{key, std::move(inner)}});
                                                          });
        });
    } else if constexpr (ListOf<T>::value) {
        using Entry = typename ListOf<T>::Entry;
        const auto misfit = misfitOf<Entry>();
        if (!misfit)
            return;
        const Json good = toJson(Entry{});
        if constexpr (requires { typename T::mapped_type; })
            cases.push_back({path, wrap({{"a", good}, {"b", *misfit}, {"c", good}}), wrap({{"a", good}, {"c", good}})});
        else
            cases.push_back({path, wrap({good, *misfit, good}),
                             wrap(std::is_arithmetic_v<Entry> ? Json{good, toJson(Entry{}), good} : Json{good, good})});
    }
}

/// What one misfit entry of a list costs: that entry alone, or, in a record that is all or nothing, the whole record.
enum class Cost { TheEntry, TheRecord };

/// Each list and table that a record from outside holds, at any depth, with one misfit entry: that entry alone is
/// lost, in one line of the log, and the rest read as they would be without it; or the record is refused whole.
template <class T>
void expectEachMisfitEntryCosts(Cost cost, std::string_view source, const std::function<bool(const Json&, T&)>& read) {
    std::vector<Case> cases;
    collect<T>(cases, "", [](Json json) { return json; });
    EXPECT_FALSE(cases.empty()) << source;
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", source, each.path));
        const LoggedMessages log;
        T withMisfit, without;
        ASSERT_TRUE(read(each.without, without));
        if (cost == Cost::TheRecord) {
            EXPECT_FALSE(read(each.withMisfit, withMisfit));
            continue;
        }
        ASSERT_TRUE(read(each.withMisfit, withMisfit));
        EXPECT_EQ(toJson(withMisfit), toJson(without));
        const auto lines = std::ranges::count_if(
            log.messages(), [](const std::string& line) { return line.find("entries that do not fit") != line.npos; });
        EXPECT_EQ(lines, 1);
    }
}

template <class T>
bool readAsReplies(const Json& json, T& value) {
    return readJson(json, value, "a reply");
}

TEST(OutsideLists, AMisfitEntryCostsThatEntryOnlyInEveryListAndTable) {
    expectEachMisfitEntryCosts<RemoteHotfixConfig>(Cost::TheEntry, "hotfix_list.json",
                                                   [](const Json& json, auto& config) {
                                                       config = RemoteHotfixConfig::fromJson(toText(json));
                                                       return true;
                                                   });
    expectEachMisfitEntryCosts<QMFriendGiftTool::Table>(Cost::TheEntry, "the gift table",
                                                        readAsReplies<QMFriendGiftTool::Table>);
    expectEachMisfitEntryCosts<QMRemoteConfig::LevelAdjustments>(Cost::TheEntry, "the remote level table",
                                                                 readAsReplies<QMRemoteConfig::LevelAdjustments>);
    expectEachMisfitEntryCosts<FBProgressObject>(Cost::TheEntry, "a friend's progress",
                                                 readAsReplies<FBProgressObject>);
    expectEachMisfitEntryCosts<QMFriendWrapper>(Cost::TheEntry, "the list of friends", readAsReplies<QMFriendWrapper>);
    expectEachMisfitEntryCosts<QMBallsGiftWrapper>(Cost::TheEntry, "the gifts", readAsReplies<QMBallsGiftWrapper>);
}

TEST(OutsideLists, AMisfitCellRefusesTheWholeLevelPatch) {
    expectEachMisfitEntryCosts<LevelHotfixData>(Cost::TheRecord, "a level patch", [](const Json& json, auto& patch) {
        try {
            patch = LevelHotfixData::fromJson(toText(json));
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    });
}

TEST(OutsideLists, OneMisfitGiftStateCostsThatFriendOnly) {
    for (const char* state : {R"("1")", "1.5", "9223372036854775808"}) {
        std::string text = "{";
        for (int friendId = 0; friendId < 1000; ++friendId)
            text += fmt::format(R"({}"{}":{{"UID":{},"EXPIRE_DATE":638448087090000001,"STATE":{}}})",
                                friendId == 0 ? "" : ",", friendId, friendId, friendId == 500 ? state : "2");
        text += "}";
        const LoggedMessages log;
        QMFriendGiftTool::Table table;
        EXPECT_TRUE(readJson(parseJson(text), table, "the gift table"));
        EXPECT_EQ(table.size(), 999U);
        EXPECT_FALSE(table.contains("500"));
        EXPECT_EQ(table.at("499").at("STATE"), 2);
        ASSERT_EQ(log.messages().size(), 1U);
        EXPECT_THAT(log.messages()[0], HasSubstr("500.STATE"));
    }
}

TEST(OutsideLists, AListThatARuleReadsWholeIsPickedBeforeItIsCut) {
    std::string ranks, ignores;
    for (int i = 0; i < 1000; ++i) {
        ranks += fmt::format(R"({{"rank":{},"id":1,"count":{}}},)", 1 + i % 300, i);
        ignores += fmt::format("{},", i == 0 ? 0 : 1000 + i);
    }
    const RemoteHotfixConfig config = RemoteHotfixConfig::fromJson(fmt::format(
        R"({{"activityIII": {{"life": 8, "bonus": [], "rankRewards": [{}{{"rank":0,"id":2,"count":7}}],
             "ignores": [{}{}]}}}})",
        ranks, ignores, GameSave::DATA_VERSION));
    const ActivityConfigMKIII& event = *config.activityIII;
    EXPECT_EQ(event.life, 8);
    EXPECT_EQ(std::ranges::count(event.ignores, GameSave::DATA_VERSION), 1);
    ASSERT_EQ(event.rankRewards.size(), HotfixBounds::MostRankRewards);
    EXPECT_EQ(std::tie(event.rankRewards[0].rank, event.rankRewards[0].count), std::tuple(0, 7));
    for (int rank = 1; rank < static_cast<int>(HotfixBounds::MostRankRewards); ++rank) // The first of each rank.
        EXPECT_EQ(std::tie(event.rankRewards[rank].rank, event.rankRewards[rank].count), std::tuple(rank, rank - 1));
}

} // namespace
} // namespace Tarvend::Quellmoor
