#include "engine/io/KeptFile.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/JsonRecord.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace engine {

namespace {

bool isRegularFile(const Files::Path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored));
}

std::string moveAside(const Files::Path& file) {
    return Files::exists(file) ? Files::moveAside(file).value_or(file).string() : "none";
}

const char* nameOf(KeptType type) {
    constexpr std::array Names{"true or false", "a number", "a text", "a list", "an object"};
    return Names.at(static_cast<std::size_t>(type));
}

/// The files that this run has found whole, or written, since it last looked: each is checked once before it becomes a
/// backup, and not again for every write that follows. What the game writes is what it wrote, and is not checked: a
/// save is written after every change, and reading it again each time would double the cost of a write.
RunLocal<std::unordered_set<std::string>> knownWhole;

} // namespace

bool isKeptType(const Json& value, KeptType type) {
    switch (type) {
    case KeptType::Bool: return value.is_boolean();
    case KeptType::Number: return value.is_number();
    case KeptType::Text: return value.is_string();
    case KeptType::List: return value.is_array();
    case KeptType::Object: return value.is_object();
    }
    return false;
}

KeptFile::Check holding(std::vector<KeptField> fields) {
    return [fields = std::move(fields)](std::string_view text) -> std::optional<std::string> {
        const Json json = parseJson(text);
        if (!json.is_object())
            return "it is no JSON record";
        for (const auto& [name, type, always] : fields) {
            const auto found = json.find(name);
            if (found == json.end() && !always)
                continue;
            if (found == json.end() || found->is_null())
                return fmt::format("it has no {}", name);
            if (!isKeptType(*found, type))
                return fmt::format("its {} is not {}", name, nameOf(type));
        }
        return std::nullopt;
    };
}

std::optional<SalvagedRecord> salvageRecord(std::string_view text, const std::vector<KeptField>& fields, bool others,
                                            Json& kept) {
    std::optional<std::size_t> fault;
    const Json json = parseJsonAsFarAsItGoes(text, fault);
    if (!json.is_object())
        return std::nullopt;
    SalvagedRecord salvaged;
    kept = Json::object();
    for (const auto& [key, value] : json.items()) {
        const auto field = std::ranges::find(fields, key, &KeptField::name);
        if (field == fields.end() ? others && (value.is_number() || value.is_string()) : isKeptType(value, field->type))
            addNewKey(kept, key, value);
        else
            salvaged.lost.push_back(key);
    }
    for (const KeptField& field : fields)
        if (field.always && !json.contains(field.name))
            salvaged.lost.push_back(field.name);
    if (kept.empty())
        return std::nullopt;
    if (fault)
        salvaged.howFar = fmt::format(", which is {} of its {} bytes", *fault, text.size());
    return salvaged;
}

KeptFile::KeptFile(Files::Path file, std::string what, Check check, bool ownerOnly)
    : _file(std::move(file)), _backup(_file.string() + ".bak"), _what(std::move(what)),
      _check([check = std::move(check)](std::string_view text) -> std::optional<std::string> {
          // No version of the game gave a key twice, and which of the two values is the one it meant is unknown.
          if (const auto repeated = repeatedKeyIn(text))
              return fmt::format("it gives {} twice", *repeated);
          return check(text);
      }),
      _ownerOnly(ownerOnly) {}

bool KeptFile::isWholeOnDisk(const Files::Path& file) const {
    if (knownWhole->contains(file.string()))
        return true;
    const auto text = readJsonFile(file);
    return text && isWhole(*text);
}

KeptFile::Written KeptFile::write(std::string_view text) const {
    Written written;
    // Only a file can be kept; anything else in its place is moved out of the way by the write.
    if (fitsJsonFile(text)) {
        if (!isRegularFile(_file))
            written.backup = Files::Outcome{};
        else if (isWholeOnDisk(_file) || !isRegularFile(_backup))
            written.backup = Files::keepCopy(_file, _backup);
        else
            Log::error("[DATA] The {} held nothing that the game wrote. It is kept as {}, and the one before it stays",
                       _what, Files::keepAside(_file).value_or(_file).string());
    }
    written.file = writeJsonFile(_file, text, _ownerOnly);
    if (written.file)
        knownWhole->insert(_file.string());
    else
        knownWhole->erase(_file.string());
    return written;
}

bool KeptFile::offer(const Files::Path& file, const Take& take, std::string& problem) const {
    const auto text = readJsonFile(file);
    if (!text)
        return false;
    if (const auto damage = _check(*text)) {
        problem = *damage;
        return false;
    }
    return take(*text);
}

std::optional<std::string> KeptFile::salvageOf(const Files::Path& file, const Salvage& salvage) const {
    const auto text = salvage ? readJsonFile(file) : std::nullopt;
    return text ? salvage(*text) : std::nullopt;
}

KeptFile::Found KeptFile::read(const Take& take, const Salvage& salvage) const {
    std::string problem, backupProblem;
    if (offer(_file, take, problem)) {
        knownWhole->insert(_file.string());
        return Found::File;
    }
    knownWhole->erase(_file.string());
    const bool there = Files::exists(_file);
    if (!there && !Files::exists(_backup))
        return Found::Nothing;
    if (offer(_backup, take, backupProblem)) {
        // The damaged file is given a name of its own before the backup takes its place, so that a game killed on the
        // way finds the one or the other where it looks.
        if (there)
            Log::error("[DATA] The {} cannot be read. It is kept as {}, and the one before it takes its place{}", _what,
                       Files::keepAside(_file).value_or(_file).string(), problem.empty() ? "" : ": " + problem);
        else
            Log::error("[DATA] The {} is missing, and the one before it takes its place", _what);
        if (const Files::Outcome restored = Files::keepCopy(_backup, _file); !restored)
            Log::error("[DATA] Failed to write {}", restored.error);
        else
            knownWhole->insert(_file.string());
        return Found::Backup;
    }
    auto salvaged = salvageOf(_file, salvage);
    if (!salvaged)
        salvaged = salvageOf(_backup, salvage);
    std::string damaged = "none";
    if (salvaged) {
        // What could be read takes the file's place before the backup leaves its own, so that a game killed on the
        // way finds the one or the other, and reads it the same way again.
        if (there)
            damaged = Files::keepAside(_file).value_or(_file).string();
        if (const Files::Outcome written = writeJsonFile(_file, *salvaged, _ownerOnly); !written)
            Log::error("[DATA] Failed to write {}", written.error);
        else if (isWhole(*salvaged))
            knownWhole->insert(_file.string());
    } else {
        damaged = moveAside(_file);
    }
    Log::error("[DATA] Neither the {} nor its backup can be read. They are kept as {} and {}{}", _what, damaged,
               moveAside(_backup), problem.empty() ? "" : ": " + problem);
    return salvaged ? Found::Salvaged : Found::Neither;
}

} // namespace engine
