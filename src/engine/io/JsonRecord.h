#pragma once

// Reading and writing of records that list their fields once:
//
//     struct Offer {
//         int price = 0;
//         std::vector<std::string> items;
//
//         template <class Visit>
//         void fields(Visit&& visit) {
//             visit("price", price);
//             visit("items", items);
//         }
//     };
//
// A record that comes from outside also says how much of it the game can show or use, once, beside its fields:
//
//     void bounds(auto&& bound) {
//         bound("price", price, 0, MostPrice); // a number, brought within [0, MostPrice]
//         bound("items", items, MostItems);    // a list, cut after its first MostItems entries
//         bound("ranks", ranks, MostRanks, byRank); // a list that a rule reads whole: ordered or picked, then cut
//         bound("count", count, Grant{1, MostCount}); // a count granted: below 1 it does not fit, above it is cut
//         bound("days", days, MostDays, Grant{0, MostCoins}); // a list of such counts, cut after MostDays
//     }
//
// A misfit entry of a list or table from outside costs that entry only, in a way that keeps what the places of the
// list mean. A record says what they mean for each of its lists, beside its fields:
//
//     void places(auto&& place) {
//         place("items", Places::MeanNothing); // a misfit entry is left out
//         place("days", Places::Kept);         // entry i is day i: a misfit entry keeps its place, at its default
//         place("cells", Places::AllOrNothing); // each entry counts on the others: the list is a misfit as a whole
//     }
//
// A record that a field names says so, beside its fields:
//
//     void names(auto&& name) {
//         name("map", Names::Thing);       // which event it is
//         name("version", Names::Edition); // which copy of it
//     }
//
// One of them that does not fit refuses the record whole, even where its values count one by one; and where the
// record names another thing than its fallback, its values fall back on nothing of that one.
//
// The reader applies these as it reads the record, and notes each value that it changed; `readJson` with a source
// names them in one line of the log.
//
// A field may be a number, bool, enum (by its number), text, optional, vector, array, map with text keys, record,
// `Json`, `Vec2`, `Vec3`, `Color` ("#RRGGBB") or `Curve` (a list of [time, value]). For reading only, it may also be
// anything made from a name, such as a `Sprite` or a `Template`.
// This header is heavy: include it in source files only.

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/io/Json.h"
#include "engine/io/Places.h"
#include "engine/io/StartupError.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T>
concept Record = requires(T record) { record.fields([](const char*, auto&) {}); };

template <class T>
Json toJson(const T& value);

template <class T>
constexpr bool IsGrant = false;
template <class T>
constexpr bool IsGrant<Grant<T>> = true;

/// What `declare` (a call of a record's `places` or `names`) says of the field or list of that key, if the record
/// declares so and says.
template <class Value, class T, class Declare>
std::optional<Value> declaredOf(T& record, std::string_view key, const Declare& declare) {
    std::optional<Value> declared;
    const auto take = [&](const char* name, Value value) {
        if (name == key)
            declared = value;
    };
    if constexpr (std::is_invocable_v<const Declare&, T&, decltype(take)&>)
        declare(record, take);
    return declared;
}

/// What the record says that the places of the list of that key mean, if it is one and says.
template <class T>
std::optional<Places> declaredPlaces(T& record, std::string_view key) {
    return declaredOf<Places>(record, key, [](auto& of, auto& take) -> decltype(of.places(take)) { of.places(take); });
}

/// What the field of that key says of its record, if it names it.
template <class T>
std::optional<Names> declaredNames(T& record, std::string_view key) {
    return declaredOf<Names>(record, key, [](auto& of, auto& take) -> decltype(of.names(take)) { of.names(take); });
}

/// The least that the record's bounds grant the number of that key, or each number of its list, if they do.
template <class T>
std::optional<double> declaredLeast(T& record, std::string_view key) {
    std::optional<double> least;
    if constexpr (requires { record.bounds([](const char*, auto&, auto...) {}); })
        record.bounds([&]<class... Limits>(const char* name, auto&, Limits... limits) {
            const auto take = [&]<class Limit>(const Limit& limit) {
                if constexpr (IsGrant<Limit>)
                    least = static_cast<double>(limit.least);
            };
            if (name == key)
                (take(limits), ...);
        });
    return least;
}

/// Fills values from JSON. What is missing or does not fit keeps its value, and the first misfit is noted. Outside
/// packaged data, a misfit within an entry of a list or table costs that entry only, as the list's `Places` say, and is
/// noted apart (`misfitCount`). A value beyond its record's bounds is brought within them, and noted.
class JsonReader {
public:
    /// When strict, an unknown key or an array of the wrong length is a misfit too.
    explicit JsonReader(bool strict) : _strict(strict) {}

    /// For a record whose values count one by one, such as a configuration from outside. A value of a record's field,
    /// outside any list, that does not fit (null included, where the field is not optional) costs that value only: it
    /// reads as `fallback`'s, the same record as JSON (such as the copy that shipped), which the log names as
    /// `fallbackName`; or, where that has none, keeps its own. It is noted with the misfit entries. A whole number is
    /// taken in any form (8.0 is 8), and one beyond what its field's type holds is brought within it. A field that
    /// names its record (`names`) is no such value: one that does not fit, or lies beyond its type, refuses the record
    /// whole.
    void fallBackOn(const Json& fallback, std::string fallbackName) {
        _byValue = true;
        _fallbackAt = &fallback;
        _fallbackName = std::move(fallbackName);
    }

    /// Empty when all was well.
    const std::string& problem() const { return _problem.empty() ? _refusal : _problem; }
    /// How many values were brought within their bounds.
    std::size_t boundedCount() const { return _bounded.count; }
    /// Logs one line that names what was brought within bounds, if anything was.
    void logBounded(std::string_view source) const;
    /// How many entries of lists and tables did not fit, and were left out or read as their defaults; and, when read
    /// value by value, how many values.
    std::size_t misfitCount() const { return _misfits.count; }
    /// The first few of them, each with its path and what did not fit.
    const std::vector<std::string>& misfits() const { return _misfits.named; }
    /// Logs one line that names those entries, if there were any.
    void logMisfits(std::string_view source) const;

    template <class T>
    void read(const Json& json, T& value) {
        if constexpr (std::is_same_v<T, Json>)
            value = json;
        else if constexpr (std::is_enum_v<T>)
            readEnum(json, value);
        else if constexpr (std::is_arithmetic_v<T>)
            readNumber(json, value);
        else if constexpr (Record<T>)
            readRecord(json, value);
        else if (json.is_string())
            value = T(json.get_ref<const std::string&>());
        else if (_strict || _byValue || !json.is_null())
            complain("must be a text");
    }

    template <class T>
    void read(const Json& json, std::optional<T>& value) {
        if (json.is_null())
            value.reset();
        else
            read(json, value.emplace());
    }

    template <class T>
    void read(const Json& json, std::vector<T>& list) {
        const std::size_t longest = std::exchange(_longestList, NoBound);
        const Places places = std::exchange(_places, std::nullopt).value_or(PlacesOf<T>);
        _numberIsField = false;
        if (!json.is_array())
            return complain("must be a list");
        list.clear();
        // What lies past the bound is not read at all.
        if (json.size() > longest)
            noteBounded("", fmt::format("{} entries", json.size()), fmt::format("{}", longest));
        // A misfit entry of a list that is all or nothing is the list's.
        const bool outerWhole = std::exchange(_whole, _whole || places == Places::AllOrNothing);
        std::size_t index = 0;
        for (const Json& element : json) {
            if (list.size() == longest)
                break;
            T value{};
            if (readEntry(std::to_string(index++), element, value) || places == Places::Kept)
                list.push_back(std::move(value));
        }
        _whole = outerWhole;
    }

    template <class T, std::size_t Length>
    void read(const Json& json, std::array<T, Length>& list) {
        readFixed(json, list, Length);
    }

    template <int Length>
    void read(const Json& json, glm::vec<Length, float>& vector) {
        readFixed(json, vector, Length);
    }

    template <class T, class Order>
    void read(const Json& json, std::map<std::string, T, Order>& map) {
        _numberIsField = false;
        if (!json.is_object())
            return complain("must be an object");
        map.clear();
        for (const auto& [key, element] : json.items())
            if (T value{}; readEntry(key, element, value))
                map.insert_or_assign(key, std::move(value));
    }

    void read(const Json& json, Color& color) {
        if (const auto parsed = json.is_string() ? Color::parse(json.get_ref<const std::string&>()) : std::nullopt)
            color = *parsed;
        else
            complain("must be a colour such as #RRGGBB");
    }

    void read(const Json& json, Curve& curve) {
        std::vector<Vec2> keys;
        read(json, keys);
        curve = Curve::fromKeys(std::move(keys));
    }

private:
    void complain(std::string_view problem);

    /// What the places of a list of such values mean where its record does not say. A list of numbers is often a
    /// table whose places mean something, such as a level's; from a list of anything else a misfit entry is left out.
    template <class T>
    static constexpr Places PlacesOf =
        std::is_arithmetic_v<T> || std::is_enum_v<T> ? Places::Kept : Places::MeanNothing;

    /// Reads an entry of a list or table; false when it did not fit. Outside packaged data, such an entry costs only
    /// itself: it is noted, and the rest are read. A misfit deeper in an entry is the whole entry's, and one within a
    /// list that is all or nothing is that list's.
    template <class T>
    bool readEntry(std::string_view key, const Json& json, T& value) {
        if (_strict || _inEntry || _whole) {
            readWithin(key, json, value);
            return true;
        }
        _inEntry = true;
        readWithin(key, json, value);
        _inEntry = false;
        if (_entryProblem.empty())
            return true;
        _misfits.note([&] { return std::exchange(_entryProblem, {}); });
        _entryProblem.clear();
        value = T{};
        return false;
    }

    template <class T>
    void readWithin(std::string_view key, const Json& json, T& value) {
        const std::size_t outerLength = _path.size();
        _path.append(_path.empty() ? "" : ".").append(key);
        read(json, value);
        _path.resize(outerLength);
    }

    template <class T>
    void readNumber(const Json& json, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean())
                return complain("must be true or false");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!json.is_number() || std::abs(json.get<double>()) > std::numeric_limits<T>::max())
                return complain("must be a number");
        } else if (_least && json.is_number() && json.get<double>() < *_least) {
            return complain(fmt::format("must be at least {}", *_least));
        } else if (_byValue && json.is_number()) {
            return readWholeNumber(json, value);
        } else if (json.is_number_unsigned()
                       ? !std::in_range<T>(json.get<std::uint64_t>())
                       : !json.is_number_integer() || !std::in_range<T>(json.get<std::int64_t>())) {
            return complain("must be a whole number within range");
        }
        value = json.get<T>();
    }

    /// A number of any form that is whole, brought within what the type holds.
    template <class T>
    void readWholeNumber(const Json& json, T& value) {
        constexpr T Least = std::numeric_limits<T>::lowest(), Most = std::numeric_limits<T>::max();
        if (json.is_number_float()) {
            const double number = json.get<double>();
            if (number != std::trunc(number))
                return complain("must be a whole number");
            // The type's ends are exact as doubles, or rounded up past them (2^63 for the largest int64).
            value = number < static_cast<double>(Least)   ? Least
                    : number >= static_cast<double>(Most) ? Most
                                                          : static_cast<T>(number);
        } else if (json.is_number_unsigned()) {
            const std::uint64_t number = json.get<std::uint64_t>();
            value = std::in_range<T>(number) ? static_cast<T>(number) : Most;
        } else {
            const std::int64_t number = json.get<std::int64_t>();
            value = std::in_range<T>(number) ? static_cast<T>(number) : number < 0 ? Least : Most;
        }
        if (json == Json(value))
            return;
        if (_naming) // Brought within its type, it would name another.
            return complain("must be a whole number within range");
        noteBeyondType(toText(json), fmt::format("{}", value));
    }

    template <class T>
    void readEnum(const Json& json, T& value) {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        readNumber(json, number);
        value = static_cast<T>(number);
    }

    template <class List>
    void readFixed(const Json& json, List& list, std::size_t length) {
        _numberIsField = false;
        if (!json.is_array() || (_strict && json.size() != length))
            return complain(fmt::format("must be a list of {}", length));
        for (std::size_t i = 0; i < std::min(length, json.size()); ++i)
            if (auto kept = list[i]; !readEntry(std::to_string(i), json[i], list[i]))
                list[i] = std::move(kept);
    }

    template <class T>
    void readRecord(const Json& json, T& record) {
        _numberIsField = false;
        if (!json.is_object())
            return complain("must be an object");
        const std::size_t outerBeyondType = _beyondType.size();
        const auto outerLeast = std::exchange(_least, std::nullopt);
        const Json* outerFallback = _fallbackAt;
        if (_fallbackAt && !namesWhatFallsBack(json, record))
            _fallbackAt = nullptr; // Its values are not another thing's.
        std::vector<std::string_view> known;
        record.fields([&](const char* key, auto& field) {
            known.emplace_back(key);
            if (const auto found = json.find(key); found != json.end()) {
                _longestList = longestList(record, key);
                _places = declaredPlaces(record, key);
                _least = declaredLeast(record, key);
                _naming = declaredNames(record, key).has_value();
                readField(key, *found, field);
                _longestList = NoBound;
                _places.reset();
                _least.reset();
                _naming = false;
            }
        });
        _fallbackAt = outerFallback;
        _least = outerLeast;
        for (auto entry = json.begin(); _strict && entry != json.end(); ++entry)
            if (std::ranges::find(known, entry.key()) == known.end())
                complain(fmt::format("has the unknown key \"{}\"", entry.key()));
        if constexpr (requires { record.bounds(Bounder{*this}); })
            record.bounds(Bounder{*this});
        _beyondType.resize(outerBeyondType);
    }

    /// A field of a record. Read value by value, one outside any list that does not fit costs itself only.
    template <class T>
    void readField(std::string_view key, const Json& json, T& field) {
        _numberIsField = true;
        if (!_byValue || _inEntry || _whole)
            return readWithin(key, json, field);
        if (!_refusal.empty()) // What names the record did not fit: nothing more of it counts.
            return;
        const bool naming = _naming;
        const Json* outer = _fallbackAt;
        const Json* fallback = nullptr;
        if (outer && outer->is_object())
            if (const auto found = outer->find(key); found != outer->end())
                fallback = &*found;
        T kept = field;
        _fallbackAt = fallback;
        readWithin(key, json, field);
        _fallbackAt = outer;
        if (_problem.empty())
            return;
        if (naming) {
            _refusal = std::exchange(_problem, {});
            return;
        }
        _misfits.note([&] {
            const std::string_view separator = _path.empty() ? "" : ".";
            return fmt::format("{} ({}{}{} read as {})", _problem, _path, separator, key,
                               fallback ? _fallbackName : "its default");
        });
        _problem.clear();
        field = std::move(kept);
        if (fallback) { // What the fallback holds fits: it is what such a read gave.
            _fallbackAt = nullptr;
            readWithin(key, *fallback, field);
            _fallbackAt = outer;
            _problem.clear();
        }
    }

    static constexpr std::size_t NoBound = std::numeric_limits<std::size_t>::max();

    /// The bound that the record gives the list of that key, if it is one.
    template <class T>
    static std::size_t longestList(T& record, std::string_view key) {
        std::size_t longest = NoBound;
        if constexpr (requires { record.bounds(Bounder{std::declval<JsonReader&>()}); }) {
            record.bounds([&]<class... Limits>(const char* name, auto&, Limits... limits) {
                if constexpr (IsCutAsRead<Limits...>) // A list with a pick is read whole.
                    if (name == key)
                        longest = std::get<0>(std::tuple(limits...));
            });
        }
        return longest;
    }

    /// The bounds of a list that is cut as it is read: its length, and perhaps those of each count in it.
    template <class... Limits>
    static constexpr bool IsCutAsRead = false;
    template <class... Rest>
    static constexpr bool IsCutAsRead<std::size_t, Rest...> = (IsGrant<Rest> && ...);

    /// Whether the record, as given, names the same thing as what it falls back on.
    template <class T>
    bool namesWhatFallsBack(const Json& json, T& record) const {
        bool same = true;
        if constexpr (requires { record.names([](const char*, Names) {}); })
            if (_fallbackAt->is_object())
                record.fields([&](const char* key, auto& field) {
                    if (declaredNames(record, key) != Names::Thing)
                        return;
                    const auto given = json.find(key);
                    const auto fallback = _fallbackAt->find(key);
                    same = same && fallback != _fallbackAt->end() &&
                           *fallback == (given != json.end() ? *given : toJson(field));
                });
        return same;
    }

    /// What a record's `bounds` is given.
    struct Bounder {
        JsonReader& reader;

        template <class T>
            requires std::is_arithmetic_v<T>
        void operator()(const char* key, T& value, std::type_identity_t<T> least, std::type_identity_t<T> most) {
            if (value >= least && value <= most)
                return;
            const T within = value > most ? most : least; // A number that is no number takes the least.
            reader.noteBounded(key, fmt::format("{}", value), fmt::format("{}", within));
            value = within;
        }

        template <class T>
        void operator()(const char* key, std::vector<T>& list, std::size_t most) {
            if (list.size() <= most)
                return;
            reader.noteBounded(key, fmt::format("{} entries", list.size()), fmt::format("{}", most));
            list.resize(most);
        }

        /// A list that a rule reads as a whole: `pick` puts it in the rule's order, or keeps what the rule reads of it,
        /// before it is cut. Such a list is read whole.
        template <class T, class Pick>
            requires std::invocable<Pick&, std::vector<T>&>
        void operator()(const char* key, std::vector<T>& list, std::size_t most, Pick pick) {
            pick(list);
            (*this)(key, list, most);
        }

        /// A count granted: below its least it did not fit as it was read.
        template <class T>
            requires std::is_arithmetic_v<T>
        void operator()(const char* key, T& value, Grant<std::type_identity_t<T>> grant) {
            if (value <= grant.most)
                return;
            reader.noteBounded(key, fmt::format("{}", value), fmt::format("{}", grant.most));
            value = grant.most;
        }

        /// A list of counts granted, cut after `most` entries.
        template <class T>
        void operator()(const char* key, std::vector<T>& list, std::size_t most, Grant<std::type_identity_t<T>> grant) {
            (*this)(key, list, most);
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] > grant.most) {
                    reader.noteBounded(fmt::format("{}.{}", key, i), fmt::format("{}", list[i]),
                                       fmt::format("{}", grant.most));
                    list[i] = grant.most;
                }
        }

        template <class T>
        void operator()(const char* key, std::optional<T>& value, auto... limits) {
            if (value)
                (*this)(key, *value, limits...);
        }
    };

    void noteBounded(std::string_view key, std::string from, std::string to);
    /// For a number brought within what its type holds, which its record's bounds may bring further.
    void noteBeyondType(std::string from, std::string to);

    /// What the log names of many notes: the first few, and how many there were.
    struct FirstNamed {
        static constexpr std::size_t Most = 20;
        std::vector<std::string> named;
        std::size_t count = 0;

        /// `describe` makes the note's text, and is called only for the first few.
        template <class Describe>
        void note(const Describe& describe) {
            if (count++ < Most)
                named.push_back(describe());
        }
        /// The names, and how many more there were.
        std::string listed() const;
    };

    bool _strict;
    bool _whole = false;       // Within a list that is all or nothing.
    bool _inEntry = false;     // Within an entry of a list or table from outside,
    std::string _entryProblem; // whose first misfit this is.
    std::string _path;
    std::string _problem;
    std::string _refusal; // Read value by value, why the record is refused whole.
    FirstNamed _misfits;  // Entries left out or read as their defaults, and values read as fallbacks.
    FirstNamed _bounded;  // Values brought within bounds.
    struct BeyondType {
        std::string path;
        std::size_t note; // Its place among the notes of values brought within bounds.
    };
    std::vector<BeyondType> _beyondType; // Fields brought within their types, which their bounds may bring further,
    bool _numberIsField = false;         // and whether the number about to be read is one.
    std::size_t _longestList = NoBound;  // For the list about to be read,
    std::optional<Places> _places;       // and what its record says of its places.
    std::optional<double> _least;        // The least of a count about to be read, or of each count of a list;
    bool _naming = false;                // and whether it names its record.
    bool _byValue = false;               // Read value by value, over
    const Json* _fallbackAt = nullptr;   // what the fallback holds at the record being read.
    std::string _fallbackName;
};

/// Adds a key that the object does not have yet. Unlike `object[key] = value`, which looks through every key before it,
/// this takes the same time however large the object has grown.
inline void addNewKey(Json::object_t& members, std::string key, Json value) {
    members.Container::emplace_back(std::move(key), std::move(value));
}
inline void addNewKey(Json& object, std::string key, Json value) {
    addNewKey(object.get_ref<Json::object_t&>(), std::move(key), std::move(value));
}

/// For saves and replies. False when something did not fit; all that did has been read. What was brought within its
/// bounds is named in one line of the log, with the source.
template <class T>
bool readJson(const Json& json, T& value, std::string_view source = "outside data") {
    JsonReader reader(false);
    reader.read(json, value);
    reader.logMisfits(source);
    reader.logBounded(source);
    return reader.problem().empty();
}

/// For packaged data. Throws a `StartupError` that names the file and the key.
template <class T>
T loadAsset(std::string_view name) {
    T value{};
    JsonReader reader(true);
    reader.read(loadJsonAsset(name), value);
    if (!reader.problem().empty())
        throw StartupError(fmt::format("assets/{}: {}", name, reader.problem()));
    return value;
}

template <class T>
Json toJson(const T& value) {
    if constexpr (std::is_same_v<T, Json> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                  std::is_convertible_v<T, std::string_view>) {
        return Json(value);
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        const_cast<T&>(value).fields([&](const char* key, const auto& field) { object[key] = toJson(field); });
        return object;
    } else if constexpr (requires { value.has_value(); }) {
        return value ? toJson(*value) : Json();
    } else if constexpr (requires { typename T::mapped_type; }) {
        Json object = Json::object();
        for (const auto& [key, element] : value)
            addNewKey(object, key, toJson(element));
        return object;
    } else if constexpr (requires { value.x; }) {
        return std::vector<float>(&value[0], &value[0] + T::length());
    } else {
        Json list = Json::array();
        for (const typename T::value_type& element : value)
            list.push_back(toJson(element));
        return list;
    }
}

} // namespace engine
