#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

using Members = Json::object_t;

/// Up to this many keys, looking through them all is quicker than hashing them.
constexpr std::size_t FewMembers = 16;

bool hasRepeatedKeys(const Members& members) {
    if (members.size() <= FewMembers) {
        for (auto member = members.begin(); member != members.end(); ++member)
            if (std::any_of(members.begin(), member, [&](const auto& other) { return other.first == member->first; }))
                return true;
        return false;
    }
    std::unordered_set<std::string_view> seen(members.size());
    return !std::ranges::all_of(members, [&](const auto& member) { return seen.insert(member.first).second; });
}

/// A key given twice keeps its first place and its last value.
void dropRepeatedKeys(Members& members) {
    if (!hasRepeatedKeys(members))
        return;
    Members kept;
    std::unordered_map<std::string_view, std::size_t> places;
    for (auto& [key, value] : members)
        if (const auto [place, isNew] = places.try_emplace(key, kept.size()); isNew)
            addNewKey(kept, key, std::move(value));
        else
            (kept.begin() + static_cast<std::ptrdiff_t>(place->second))->second = std::move(value);
    members = std::move(kept);
}

/// Builds a value from the parser's events in one pass. The library's own builder looks each key up among those
/// before it, which takes time in the square of an object's size; and with a filter, the same of a list's length.
class Builder {
public:
    static constexpr std::size_t DeepestNesting = 64;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(std::int64_t value) { return addNumber(value); }
    bool number_unsigned(std::uint64_t value) { return addNumber(value); }
    bool number_float(double value, const std::string&) { return addNumber(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(Json::binary_t&) { return false; } // JSON text has none.

    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(std::string& key) {
        _key = std::move(key);
        _lastWasNumber = false;
        return true;
    }
    bool end_object() {
        dropRepeatedKeys(_open.back()->get_ref<Members&>());
        return close();
    }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string&, const Json::exception&) {
        _fault = position;
        return false;
    }

    Json& result() { return _root; }

    /// After a fault, the values that came whole before it, in the containers still open, and how many bytes of the
    /// text came before it. A number that the text ends in may be cut short itself, and is left out; a text that ends
    /// in a key or a text, or in anything but that number, keeps every value before it.
    std::size_t keepWhatCameWhole(std::string_view text) {
        const std::size_t fault = _fault ? std::min(*_fault - 1, text.size()) : deepestPlace(text);
        if (_lastWasNumber && fault == text.size() && endsInANumber(text))
            dropLast();
        for (Json* open : _open)
            if (open->is_object())
                dropRepeatedKeys(open->get_ref<Members&>());
        return fault;
    }

private:
    Json& place(Json&& value) {
        if (_open.empty())
            return _root = std::move(value);
        Json& container = *_open.back();
        if (container.is_array())
            return container.get_ref<Json::array_t&>().emplace_back(std::move(value));
        // Repeated keys are dropped when the object closes, which saves a search for each key.
        addNewKey(container, std::move(_key), std::move(value));
        return container.get_ref<Members&>().back().second;
    }

    bool add(Json&& value) {
        place(std::move(value));
        _lastWasNumber = false;
        return true;
    }

    bool addNumber(Json&& value) {
        place(std::move(value));
        _lastWasNumber = true;
        return true;
    }

    void dropLast() {
        if (_open.empty())
            _root = nullptr;
        else if (Json& container = *_open.back(); container.is_array())
            container.get_ref<Json::array_t&>().pop_back();
        else
            container.get_ref<Members&>().pop_back();
    }

    /// Whether the last thing the text holds, outside any text in quotes, is a whole number, which may be the first
    /// digits of a longer one.
    static bool endsInANumber(std::string_view text) {
        bool inText = false, escaped = false;
        for (const char c : text)
            if (inText)
                inText = escaped || c != '"', escaped = !escaped && c == '\\';
            else
                inText = c == '"';
        if (inText)
            return false;
        const std::size_t start = text.find_last_not_of("0123456789.eE+-") + 1; // 0 when there is none.
        return isNumber(text.substr(start));
    }

    /// Whether the text is a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    static bool isNumber(std::string_view text) {
        std::size_t at = 0;
        const auto digits = [&] {
            const std::size_t from = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                ++at;
            return at - from;
        };
        const auto skip = [&](std::string_view any) {
            if (at < text.size() && any.find(text[at]) != std::string_view::npos)
                ++at;
        };
        skip("-");
        const std::size_t first = at;
        const std::size_t whole = digits();
        if (whole == 0 || (whole > 1 && text[first] == '0'))
            return false;
        if (at < text.size() && text[at] == '.' && (++at, digits() == 0))
            return false;
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            skip("+-");
            if (digits() == 0)
                return false;
        }
        return at == text.size();
    }

    /// Where a text opens one container more than may be nested.
    static std::size_t deepestPlace(std::string_view text) {
        std::size_t depth = 0;
        bool inText = false, escaped = false;
        for (std::size_t place = 0; place < text.size(); ++place) {
            const char c = text[place];
            if (inText)
                inText = escaped || c != '"', escaped = !escaped && c == '\\';
            else if (c == '"')
                inText = true;
            else if ((c == '[' || c == '{') && ++depth > DeepestNesting)
                return place;
            else if (c == ']' || c == '}')
                --depth;
        }
        return text.size();
    }

    bool close() {
        _open.pop_back();
        _lastWasNumber = false;
        return true;
    }

    /// A container stays where it is placed: nothing is added to the one around it until it closes.
    bool open(Json&& container) {
        if (_open.size() == DeepestNesting)
            return false;
        _open.push_back(&place(std::move(container)));
        _lastWasNumber = false;
        return true;
    }

    Json _root;
    std::vector<Json*> _open;
    std::string _key;
    std::optional<std::size_t> _fault; ///< Counted from 1, as the parser does.
    bool _lastWasNumber = false;       ///< Whether the value last read is a number, and nothing has come after it.
};

/// Notes the keys of each open object, and stops at the first one given twice.
class KeyWatch {
public:
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(std::int64_t) { return true; }
    bool number_unsigned(std::uint64_t) { return true; }
    bool number_float(double, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) {
        _open.emplace_back();
        return _open.size() <= Builder::DeepestNesting;
    }
    bool key(std::string& key) {
        if (_open.back().insert(key).second)
            return true;
        _repeated = std::move(key);
        return false;
    }
    bool end_object() {
        _open.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

    std::optional<std::string>& repeated() { return _repeated; }

private:
    std::vector<std::unordered_set<std::string>> _open;
    std::optional<std::string> _repeated;
};

} // namespace

Json parseJson(std::string_view text) {
    Builder builder;
    if (text.size() > LongestJsonText || !Json::sax_parse(text, &builder))
        return {};
    return std::move(builder.result());
}

Json parseJsonAsFarAsItGoes(std::string_view text, std::optional<std::size_t>& fault) {
    fault.reset();
    if (text.size() > LongestJsonText) {
        fault = 0;
        return {};
    }
    Builder builder;
    if (!Json::sax_parse(text, &builder))
        fault = builder.keepWhatCameWhole(text);
    return std::move(builder.result());
}

std::optional<std::string> repeatedKeyIn(std::string_view text) {
    KeyWatch watch;
    if (text.size() <= LongestJsonText)
        Json::sax_parse(text, &watch);
    return std::move(watch.repeated());
}

std::optional<std::string> readJsonFile(const std::filesystem::path& file) {
    auto text = Files::readRegular(file, LongestJsonText + 1);
    if (!text && errno == EINVAL)
        Log::error("[JSON] {} is not read: it is no regular file", file.string());
    if (!text || fitsJsonFile(*text))
        return text;
    std::error_code unknown; // The file has been read as one, and its size is known but for a change since.
    Log::error("[JSON] {} is not read: it has {} bytes, and a JSON file may have {}", file.string(),
               std::filesystem::file_size(file, unknown), LongestJsonText);
    return std::nullopt;
}

Files::Outcome writeJsonFile(const std::filesystem::path& file, std::string_view text, bool ownerOnly) {
    if (!fitsJsonFile(text))
        return {fmt::format("{}: it would have {} bytes, and a JSON file may have {}", file.string(), text.size(),
                            LongestJsonText)};
    return Files::writeAtomically(file, text, ownerOnly);
}

std::string toText(const Json& json, bool indented) {
    return json.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

Json loadJsonAsset(std::string_view name) {
    try {
        return Json::parse(Files::readResource(name), nullptr, true, true);
    } catch (const Json::exception& error) {
        throw StartupError(fmt::format("assets/{}: {}", name, error.what()));
    }
}

std::string JsonReader::FirstNamed::listed() const {
    const std::size_t more = count - named.size();
    return fmt::format("{}{}", fmt::join(named, ", "), more > 0 ? fmt::format(", and {} more", more) : "");
}

void JsonReader::noteBounded(std::string_view key, std::string from, std::string to) {
    const std::string_view separator = _path.empty() || key.empty() ? "" : ".";
    // A number brought within its type, and then within its record's bounds, has changed once. Only after such a
    // number is a path built here.
    if (!_beyondType.empty() && !key.empty()) {
        const std::string path = fmt::format("{}{}{}", _path, separator, key);
        if (const auto beyond = std::ranges::find(_beyondType, path, &BeyondType::path); beyond != _beyondType.end()) {
            if (beyond->note < _bounded.named.size()) {
                std::string& named = _bounded.named[beyond->note];
                named.replace(named.rfind(" -> ") + 4, std::string::npos, to);
            }
            return;
        }
    }
    _bounded.note([&] { return fmt::format("{}{}{} {} -> {}", _path, separator, key, from, to); });
}

void JsonReader::noteBeyondType(std::string from, std::string to) {
    if (_numberIsField)
        _beyondType.push_back({_path, _bounded.count});
    noteBounded("", std::move(from), std::move(to));
}

void JsonReader::logBounded(std::string_view source) const {
    if (_bounded.count > 0)
        Log::warning("[DATA] {} holds more than the game can use, brought within bounds: {}", source,
                     _bounded.listed());
}

void JsonReader::logMisfits(std::string_view source) const {
    if (_misfits.count > 0)
        Log::warning("[DATA] {} has entries or values that do not fit, and the rest is read; an entry is left out or "
                     "kept in its place at its default, as its list's places say: {}",
                     source, _misfits.listed());
}

void JsonReader::complain(std::string_view problem) {
    std::string& first = _inEntry ? _entryProblem : _problem;
    if (first.empty())
        first = _path.empty() ? std::string(problem) : fmt::format("\"{}\" {}", _path, problem);
}

} // namespace engine
