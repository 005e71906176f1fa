#include "core/hotfix/LevelHotfixData.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "engine/io/Files.h"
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

/// A record as JSON with every number `number`, every list of three such entries, and every text "x".
template <class T>
Json filled(int number) {
    if constexpr (Optional<T>::value) {
        return filled<typename Optional<T>::Value>(number);
    } else if constexpr (std::is_same_v<T, bool>) {
        return true;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return number;
    } else if constexpr (Record<T>) {
        Json record = Json::object();
        T{}.fields(
            [&](const char* key, auto& field) { record[key] = filled<std::remove_cvref_t<decltype(field)>>(number); });
        return record;
    } else if constexpr (ListOf<T>::value) {
        const Json entry = filled<typename ListOf<T>::Entry>(number);
        return requires { typename T::mapped_type; } ? Json{{"a", entry}, {"b", entry}, {"c", entry}}
                                                     : Json{entry, entry, entry};
    } else {
        return "x";
    }
}

/// What a record says that the places of its list under `key` mean.
template <class T>
std::optional<Places> declaredPlaces(std::string_view key) {
    T record{};
    return engine::declaredPlaces(record, key);
}

Json::json_pointer pointerTo(const std::string& path) {
    std::string pointer = "/" + path;
    std::ranges::replace(pointer, '.', '/');
    return Json::json_pointer(pointer);
}

/// A document with one misfit entry in one list, and what the list says that its places mean.
struct Case {
    std::string path;
    Places places;
    Json withMisfit;
    Json without; ///< The same without the entry, or with it at its default where the list keeps its places.
    std::function<Json(Json)> wrap; ///< Puts a list in its place in the document.
};

template <class T>
void collect(std::vector<Case>& cases, const std::string& path, const std::function<Json(Json)>& wrap,
             std::optional<Places> places = std::nullopt) {
    if constexpr (Optional<T>::value) {
        collect<typename Optional<T>::Value>(cases, path, wrap, places);
    } else if constexpr (Record<T>) {
        T{}.fields([&](const char* key, auto& field) {
            collect<std::remove_cvref_t<decltype(field)>>(
                cases, path.empty() ? key : path + "." + key,
                [wrap, key = std::string(key)](Json inner) {
                    return wrap(Json{{key, std::move(inner)}});
                },
                declaredPlaces<T>(key));
        });
    } else if constexpr (ListOf<T>::value) {
        using Entry = typename ListOf<T>::Entry;
        const auto misfit = misfitOf<Entry>();
        const Json good = filled<Entry>(5); // Unlike an entry at its default.
        if constexpr (requires { typename T::mapped_type; }) {
            if (misfit)
                cases.push_back({path, Places::MeanNothing, wrap({{"a", good}, {"b", *misfit}, {"c", good}}),
                                 wrap({{"a", good}, {"c", good}}), wrap});
        } else {
            // So that a list added later is not forgotten.
            if (!places)
                ADD_FAILURE() << path << ": its record does not say what the places of the list mean";
            if (misfit)
                cases.push_back({path, places.value_or(Places::MeanNothing), wrap({good, *misfit, good}),
                                 wrap(places == Places::Kept ? Json{good, toJson(Entry{}), good} : Json{good, good}),
                                 wrap});
        }
    }
}

/// Each list and table that a record from outside holds, at any depth, with one misfit entry: that entry alone is
/// lost, in one line of the log, and the rest read as they would be without it, or with it at its default where the
/// list's places mean something. A list that is all or nothing reads as the fallback's, or, where nothing falls back,
/// refuses the record. `fallback` is the record, as JSON, that the reader falls back on.
template <class T>
void expectEachMisfitEntryCosts(std::string_view source, const std::function<bool(const Json&, T&)>& read,
                                const std::optional<Json>& fallback = std::nullopt) {
    std::vector<Case> cases;
    collect<T>(cases, "", [](Json json) { return json; });
    EXPECT_FALSE(cases.empty()) << source;
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", source, each.path));
        const LoggedMessages log;
        T withMisfit, without;
        if (each.places == Places::AllOrNothing && !fallback) {
            EXPECT_FALSE(read(each.withMisfit, withMisfit));
            continue;
        }
        if (each.places == Places::AllOrNothing) {
            const Json::json_pointer at = pointerTo(each.path);
            ASSERT_TRUE(read(each.wrap(fallback->contains(at) ? (*fallback)[at] : Json::array()), without));
        } else {
            ASSERT_TRUE(read(each.without, without));
        }
        ASSERT_TRUE(read(each.withMisfit, withMisfit));
        EXPECT_EQ(toJson(withMisfit), toJson(without));
        const auto lines = std::ranges::count_if(
            log.messages(), [](const std::string& line) { return line.find("do not fit") != line.npos; });
        EXPECT_EQ(lines, 1);
    }
}

template <class T>
bool readAsReplies(const Json& json, T& value) {
    return readJson(json, value, "a reply");
}

RemoteHotfixConfig packaged() {
    return RemoteHotfixConfig::fromJson(Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME));
}

TEST(OutsideLists, AMisfitEntryCostsThatEntryOnlyInEveryListAndTable) {
    const RemoteHotfixConfig shipped = packaged();
    expectEachMisfitEntryCosts<RemoteHotfixConfig>(
        "hotfix_list.json",
        [&](const Json& json, auto& config) {
            config = RemoteHotfixConfig::fromJson(toText(json), "hotfix_list.json", &shipped);
            return true;
        },
        toJson(shipped));
    expectEachMisfitEntryCosts<QMFriendGiftTool::Table>("the gift table", readAsReplies<QMFriendGiftTool::Table>);
    expectEachMisfitEntryCosts<QMRemoteConfig::LevelAdjustments>("the remote level table",
                                                                 readAsReplies<QMRemoteConfig::LevelAdjustments>);
    expectEachMisfitEntryCosts<FBProgressObject>("a friend's progress", readAsReplies<FBProgressObject>);
    expectEachMisfitEntryCosts<QMFriendWrapper>("the list of friends", readAsReplies<QMFriendWrapper>);
    expectEachMisfitEntryCosts<QMBallsGiftWrapper>("the gifts", readAsReplies<QMBallsGiftWrapper>);
    // A missing cell would move the others: the patch is refused whole.
    expectEachMisfitEntryCosts<LevelHotfixData>("a level patch", [](const Json& json, auto& patch) {
        try {
            patch = LevelHotfixData::fromJson(toText(json));
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    });
}

/// The fields, at any depth outside lists, that name their records, with a value of another type than theirs.
template <class T>
void collectNames(std::vector<std::pair<Json::json_pointer, Json>>& names, const Json::json_pointer& at) {
    if constexpr (Optional<T>::value) {
        collectNames<typename Optional<T>::Value>(names, at);
    } else if constexpr (Record<T>) {
        T record{};
        record.fields([&](const char* key, auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            if (declaredNames(record, key))
                names.emplace_back(at / key, std::is_arithmetic_v<Field> ? Json("1") : Json(1));
            collectNames<Field>(names, at / key);
        });
    }
}

/// Every record from outside, read from a document filled as `filled` fills it, and whether it was read.
/// `nullIsMissing` where the reader takes a null value as a key left out, which keeps its default.
template <class T>
void expectEachMisfitNameRefuses(std::string_view source, const std::function<bool(const Json&)>& read,
                                 bool nullIsMissing = false) {
    std::vector<std::pair<Json::json_pointer, Json>> names;
    collectNames<T>(names, Json::json_pointer());
    const Json document = filled<T>(5);
    EXPECT_TRUE(read(document)) << source;
    for (const auto& [at, misfit] : names) {
        SCOPED_TRACE(fmt::format("{}: {}", source, at.to_string()));
        for (const Json& value : {misfit, Json()}) {
            if (value.is_null() && nullIsMissing)
                continue;
            Json withMisfit = document;
            withMisfit[at] = value;
            EXPECT_FALSE(read(withMisfit)) << value;
        }
    }
}

TEST(OutsideLists, AMisfitInWhatNamesARecordRefusesItWhole) {
    const RemoteHotfixConfig shipped = packaged();
    const auto throwsNot = [](const auto& read) {
        return [read](const Json& json) {
            try {
                read(toText(json));
                return true;
            } catch (const std::runtime_error&) {
                return false;
            }
        };
    };
    // Read value by value, where any other misfit costs only itself.
    expectEachMisfitNameRefuses<RemoteHotfixConfig>(
        "hotfix_list.json",
        throwsNot([&](const std::string& text) { RemoteHotfixConfig::fromJson(text, "hotfix_list.json", &shipped); }));
    expectEachMisfitNameRefuses<LevelHotfixData>(
        "a level patch", throwsNot([](const std::string& text) { LevelHotfixData::fromJson(text); }), true);
    std::vector<std::pair<Json::json_pointer, Json>> names;
    collectNames<RemoteHotfixConfig>(names, Json::json_pointer());
    std::vector<std::string> paths;
    for (const auto& [at, misfit] : names)
        paths.push_back(at.to_string());
    EXPECT_THAT(paths, testing::UnorderedElementsAre("/version", "/activityConfig/type", "/activityConfig/name",
                                                     "/activity/map", "/activity/name", "/activityIII/map",
                                                     "/activityIII/name"));
}

/// A number of a record, and, when it lies in an entry of a list, that list.
struct NumberAt {
    Json::json_pointer at{};
    std::optional<Json::json_pointer> list;
    Places places = Places::MeanNothing; ///< Of the list.
    Json entryDefault;                   ///< Of the list.
    bool names = false;                  ///< Whether it names its record.
    std::optional<double> least;         ///< Of a count granted.
};

/// What a record says of its field under `key`.
struct Declared {
    std::optional<Places> places;
    bool names = false;
    std::optional<double> least;
};

template <class T>
void collectNumbers(std::vector<NumberAt>& numbers, const Json::json_pointer& at, const NumberAt& within,
                    const Declared& declared = {}) {
    if constexpr (Optional<T>::value) {
        collectNumbers<typename Optional<T>::Value>(numbers, at, within, declared);
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        numbers.push_back({at, within.list, within.places, within.entryDefault, declared.names,
                           declared.least ? declared.least : within.least});
    } else if constexpr (Record<T>) {
        T record{};
        record.fields([&](const char* key, auto& field) {
            collectNumbers<std::remove_cvref_t<decltype(field)>>(numbers, at / key, within,
                                                                 {engine::declaredPlaces(record, key),
                                                                  declaredNames(record, key).has_value(),
                                                                  declaredLeast(record, key)});
        });
    } else if constexpr (ListOf<T>::value && !requires { typename T::mapped_type; }) {
        using Entry = typename ListOf<T>::Entry;
        // A number deeper in an entry costs the outermost entry.
        NumberAt list = within.list ? within
                                    : NumberAt{Json::json_pointer(), at, declared.places.value_or(Places::MeanNothing),
                                               toJson(Entry{})};
        list.least = declared.least; // Of each number of a list of counts.
        collectNumbers<Entry>(numbers, at / 1, list);
    }
}

TEST(OutsideLists, EveryNumberOfTheConfigurationCostsOnlyItselfInEveryShape) {
    const Json downloaded = filled<RemoteHotfixConfig>(5);
    // The shipped copy of the same event, so that a value that does not fit reads as its.
    Json sameNames = filled<RemoteHotfixConfig>(7);
    std::vector<std::pair<Json::json_pointer, Json>> names;
    collectNames<RemoteHotfixConfig>(names, Json::json_pointer());
    for (const auto& [at, misfit] : names)
        sameNames[at] = downloaded[at];
    RemoteHotfixConfig shipped;
    ASSERT_TRUE(readJson(sameNames, shipped));
    const Json fallback = toJson(shipped);
    const auto read = [&](const Json& json) {
        return toJson(RemoteHotfixConfig::fromJson(toText(json), "hotfix_list.json", &shipped));
    };
    const auto with = [&](const Json::json_pointer& at, Json value) {
        Json document = downloaded;
        document[at] = std::move(value);
        return document;
    };
    /// What a value that does not fit costs: the value, or its entry as its list's places say.
    const auto withoutMisfit = [&](const NumberAt& number) {
        if (!number.list)
            return with(number.at, fallback[number.at]);
        Json document = downloaded;
        Json& list = document[*number.list];
        if (number.places == Places::MeanNothing)
            list.erase(1);
        else if (number.places == Places::Kept)
            list[1] = number.entryDefault;
        else
            list = fallback[*number.list];
        return document;
    };
    const auto linesWith = [](const LoggedMessages& log, std::string_view text) {
        return std::ranges::count_if(log.messages(),
                                     [&](const std::string& line) { return line.find(text) != line.npos; });
    };

    const auto refused = [&](const Json& json) {
        try {
            read(json);
            return false;
        } catch (const std::runtime_error&) {
            return true;
        }
    };

    std::vector<NumberAt> numbers;
    collectNumbers<RemoteHotfixConfig>(numbers, Json::json_pointer(), NumberAt{Json::json_pointer()});
    ASSERT_GT(numbers.size(), 60U);
    for (const NumberAt& number : numbers) {
        SCOPED_TRACE(number.at.to_string());
        if (number.names) { // Nothing else can be read as it: the copy is refused whole.
            for (const Json& misfit : {Json(std::int64_t{1} << 31), Json(8.5), Json("8"), Json()})
                EXPECT_TRUE(refused(with(number.at, misfit))) << misfit;
            EXPECT_EQ(read(with(number.at, 8.0)), read(with(number.at, 8)));
            continue;
        }
        if (number.least) { // A count below what the game grants is a misfit.
            const LoggedMessages log;
            EXPECT_EQ(read(with(number.at, static_cast<std::int64_t>(*number.least) - 1)), read(withoutMisfit(number)));
            EXPECT_EQ(read(with(number.at, -(std::int64_t{1} << 40))), read(withoutMisfit(number)));
            EXPECT_EQ(linesWith(log, "do not fit"), 2);
            EXPECT_EQ(linesWith(log, "within bounds"), 0);
        }
        const auto largest = read(with(number.at, std::numeric_limits<int>::max()));
        for (const Json& beyond : {Json(std::int64_t{1} << 31), Json(std::int64_t{1} << 40)}) {
            const LoggedMessages log;
            EXPECT_EQ(read(with(number.at, beyond)), largest) << beyond;
            EXPECT_EQ(linesWith(log, "do not fit"), 0);
            EXPECT_EQ(linesWith(log, "brought within bounds"), 1); // The type's bound, or the record's: one change.
        }
        {
            const LoggedMessages log;
            EXPECT_EQ(read(with(number.at, 8.0)), read(with(number.at, 8)));
            EXPECT_EQ(linesWith(log, "do not fit"), 0);
        }
        for (const Json& misfit : {Json(8.5), Json("8"), Json()}) {
            const LoggedMessages log;
            EXPECT_EQ(read(with(number.at, misfit)), read(withoutMisfit(number))) << misfit;
            EXPECT_EQ(linesWith(log, "do not fit"), 1) << misfit;
        }
    }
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
