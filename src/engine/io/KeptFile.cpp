#include "engine/io/KeptFile.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/JsonRecord.h"

#include <algorithm>
#include <array>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

bool isRegularFile(const Files::Path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored));
}

/// Whether the file is a regular one that has no other name, so that nothing written through another reaches it.
bool isFileOfItsOwn(const Files::Path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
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

bool fitsKeptField(const Json& value, const KeptField& field) {
    if (!isKeptType(value, field.type))
        return false;
    if (!field.wholeWithin)
        return true;
    const auto [least, most] = *field.wholeWithin;
    if (value.is_number_unsigned())
        return least <= most && std::cmp_less_equal(value.get<std::uint64_t>(), most) &&
               std::cmp_greater_equal(value.get<std::uint64_t>(), least);
    return value.is_number_integer() && value.get<std::int64_t>() >= least && value.get<std::int64_t>() <= most;
}

KeptFile::Check holding(std::vector<KeptField> fields) {
    return [fields = std::move(fields)](std::string_view text) -> std::optional<std::string> {
        const Json json = parseJson(text);
        if (!json.is_object())
            return "it is no JSON record";
        for (const KeptField& field : fields) {
            const auto found = json.find(field.name);
            if (found == json.end() && !field.always)
                continue;
            if (found == json.end() || found->is_null())
                return fmt::format("it has no {}", field.name);
            if (!isKeptType(*found, field.type))
                return fmt::format("its {} is not {}", field.name, nameOf(field.type));
            if (!fitsKeptField(*found, field))
                return fmt::format("its {} is {}, which the game never writes", field.name, toText(*found));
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
        if (field == fields.end() ? others && (value.is_number() || value.is_string()) : fitsKeptField(value, *field))
            addNewKey(kept, key, value);
        else
            salvaged.lost.push_back(key);
    }
    for (const KeptField& field : fields)
        if (field.always && !json.contains(field.name))
            salvaged.lost.push_back(field.name);
    if (kept.empty())
        return std::nullopt;
    for (const KeptField& field : fields)
        if (field.whenLost && !kept.contains(field.name)) {
            Json value = field.whenLost(kept);
            salvaged.implied.push_back(fmt::format("{} as {}", field.name, toText(value)));
            addNewKey(kept, field.name, std::move(value));
        }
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

std::optional<Files::Outcome> KeptFile::keepWhatIsReplaced() const {
    // Only a file can be kept; anything else in its place is moved out of the way by the write.
    if (!isRegularFile(_file))
        return Files::Outcome{};
    // A second name costs no copy: the write gives the file's name to a new one, and leaves this one to the backup.
    if (isWholeOnDisk(_file) || !isRegularFile(_backup))
        return Files::keepCopy(_file, _backup);
    Log::error("[DATA] The {} held nothing that the game wrote. It is kept as {}, and the one before it stays", _what,
               Files::keepAside(_file).value_or(_file).string());
    return std::nullopt;
}

KeptFile::Written KeptFile::write(std::string_view text) const {
    Written written;
    if (!fitsJsonFile(text)) {
        written.file = writeJsonFile(_file, text, _ownerOnly); // Refused, before the backup is touched.
    } else {
        const bool first = !isRegularFile(_file) && !isRegularFile(_backup);
        // What is in place becomes the backup only once the text is whole on disk, so that a disk that refuses it
        // leaves the two as they were, each a file of its own.
        written.file = Files::writeAtomically(_file, text, _ownerOnly, [&] { written.backup = keepWhatIsReplaced(); });
        if (first && written.file)
            written.backup = Files::writeAtomically(_backup, text, _ownerOnly);
    }
    if (written.file)
        knownWhole->insert(_file.string());
    else
        knownWhole->erase(_file.string());
    return written;
}

std::optional<std::string> KeptFile::offer(const Files::Path& file, const Take& take, std::string& problem) const {
    auto text = readJsonFile(file);
    if (!text)
        return std::nullopt;
    if (const auto damage = _check(*text)) {
        problem = *damage;
        return std::nullopt;
    }
    return take(*text) ? std::move(text) : std::nullopt;
}

void KeptFile::keepBackupBeside(const std::string& text) const {
    std::optional<std::string> backup, damage;
    if (Files::exists(_backup)) {
        backup = isRegularFile(_backup) ? readJsonFile(_backup) : std::nullopt;
        damage = backup ? _check(*backup) : "it cannot be read";
        if (!damage && isFileOfItsOwn(_backup))
            return;
    }
    if (damage)
        Log::error("[DATA] The backup of the {} cannot be read. It is kept as {}, and made anew from the {}: {}", _what,
                   Files::keepAside(_backup).value_or(_backup).string(), _what, *damage);
    // A whole one that shares its bytes with another name, as the file's when a game was killed in the middle of a
    // write, is written anew as it is.
    writeOrLog(_backup, backup && !damage ? *backup : text);
}

bool KeptFile::writeOrLog(const Files::Path& file, std::string_view text) const {
    const Files::Outcome written = writeJsonFile(file, text, _ownerOnly);
    if (!written)
        Log::error("[DATA] Failed to write {}", written.error);
    return bool(written);
}

std::optional<std::string> KeptFile::salvageOf(const Files::Path& file, const Salvage& salvage) const {
    const auto text = salvage ? readJsonFile(file) : std::nullopt;
    return text ? salvage(*text) : std::nullopt;
}

KeptFile::Found KeptFile::read(const Take& take, const Salvage& salvage) const {
    std::string problem, backupProblem;
    if (const auto text = offer(_file, take, problem)) {
        knownWhole->insert(_file.string());
        keepBackupBeside(*text);
        return Found::File;
    }
    knownWhole->erase(_file.string());
    const bool there = Files::exists(_file);
    if (!there && !Files::exists(_backup))
        return Found::Nothing;
    if (const auto backup = offer(_backup, take, backupProblem)) {
        // The damaged file is given a name of its own before the backup takes its place, so that a game killed on the
        // way finds the one or the other where it looks. The backup is copied, not given a second name, so that a
        // damage of the one in place does not reach the other.
        if (there)
            Log::error("[DATA] The {} cannot be read. It is kept as {}, and the one before it takes its place{}", _what,
                       Files::keepAside(_file).value_or(_file).string(), problem.empty() ? "" : ": " + problem);
        else
            Log::error("[DATA] The {} is missing, and the one before it takes its place", _what);
        if (writeOrLog(_file, *backup))
            knownWhole->insert(_file.string());
        return Found::Backup;
    }
    auto salvaged = salvageOf(_file, salvage);
    if (!salvaged)
        salvaged = salvageOf(_backup, salvage);
    std::string damaged = "none";
    bool keptWhole = false;
    if (salvaged) {
        // What could be read takes the file's place before the backup leaves its own, so that a game killed on the
        // way finds the one or the other, and reads it the same way again.
        if (there)
            damaged = Files::keepAside(_file).value_or(_file).string();
        keptWhole = writeOrLog(_file, *salvaged) && isWhole(*salvaged);
        if (keptWhole)
            knownWhole->insert(_file.string());
    } else {
        damaged = moveAside(_file);
    }
    Log::error("[DATA] Neither the {} nor its backup can be read. They are kept as {} and {}{}", _what, damaged,
               moveAside(_backup), problem.empty() ? "" : ": " + problem);
    // What was salvaged is kept as its own backup at once, as a first write is.
    if (keptWhole)
        writeOrLog(_backup, *salvaged);
    return salvaged ? Found::Salvaged : Found::Neither;
}

} // namespace engine
