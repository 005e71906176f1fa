#pragma once

#include "engine/io/Files.h"
#include "engine/io/Json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// A file that holds what a player owns or has done, kept beside the one before it, its backup. A write makes what it
/// replaces the backup. A read that finds the file damaged or missing keeps the damaged one aside under a name of its
/// own, puts the backup in its place, and says so in one line of the log: nothing is ever silently begun anew.
/// The file is read and written as a JSON file is, and so may be as long as one.
///
/// The backup is a file of its own, which a damage of the file in place does not reach. The first write of a file that
/// has none keeps its backup at once, and a read that takes the file makes the backup anew from it when it is missing,
/// damaged or shares its bytes with another name; a damaged one is kept aside, with one line of the log.
///
/// Every kept file declares what makes a text one that the game wrote, its `Check`: a text that fails it is damaged,
/// however well it reads, and takes the same way as one that cannot be read at all. So is every text that gives a key
/// of an object twice, which the game never writes.
class KeptFile {
public:
    /// None when the text is one that the game could have written; else what is wrong with it, for the log.
    using Check = std::function<std::optional<std::string>(std::string_view text)>;

    /// `what` names the content in the log, such as "saved game". The backup is the file's name and ".bak".
    KeptFile(Files::Path file, std::string what, Check check, bool ownerOnly = false);

    const Files::Path& path() const { return _file; }
    const Files::Path& backupPath() const { return _backup; }

    struct Written {
        /// None when the backup was not touched: the text was refused or could not be written, or the file in place
        /// was damaged. Without a backup the text is still written.
        std::optional<Files::Outcome> backup;
        Files::Outcome file;
        explicit operator bool() const { return bool(file); }
    };
    /// A text too long to be read again is refused before the backup is touched, so that the file and the one before
    /// it both stay as they were. A file in place that fails the check never becomes the backup: it is kept aside,
    /// and the backup stays, so that a record read as new cannot push out a whole one.
    Written write(std::string_view text) const;

    enum class Found {
        File,     ///< The file could be taken.
        Backup,   ///< The backup took the place of a file that was missing or damaged.
        Nothing,  ///< Neither is there: a first run.
        Neither,  ///< Neither could be taken: both are kept aside, and the content begins anew.
        Salvaged, ///< Neither could be taken whole: both are kept aside, and what could be read of one takes its place.
    };
    using Take = std::function<bool(const std::string& text)>;
    /// What can still be read of a text that `take` refused, written as it is to be kept; none when nothing can.
    using Salvage = std::function<std::optional<std::string>(const std::string& text)>;
    /// Gives `take` the file's text, and the backup's when the file is missing or `take` refuses it. `take` tells
    /// whether it could use the text, and keeps what it read only then. When it refuses both, `salvage` is given the
    /// file's text and then the backup's, and what it makes of the first it can read takes the file's place.
    Found read(const Take& take, const Salvage& salvage = {}) const;

    /// Whether the text passes the file's check.
    bool isWhole(std::string_view text) const { return !_check(text); }

private:
    /// The text of the file when `take` took it.
    std::optional<std::string> offer(const Files::Path& file, const Take& take, std::string& problem) const;
    bool isWholeOnDisk(const Files::Path& file) const;
    /// Makes what the file in place holds the backup, as a write is about to replace it.
    std::optional<Files::Outcome> keepWhatIsReplaced() const;
    /// Makes the backup a whole file of its own beside a file that holds `text`, once a read.
    void keepBackupBeside(const std::string& text) const;
    bool writeOrLog(const Files::Path& file, std::string_view text) const;
    std::optional<std::string> salvageOf(const Files::Path& file, const Salvage& salvage) const;

    Files::Path _file;
    Files::Path _backup;
    std::string _what;
    Check _check;
    bool _ownerOnly;
};

/// The type in which every version of the game wrote a field of a kept JSON record.
enum class KeptType { Bool, Number, Text, List, Object };

/// A field that every version of the game wrote into a kept JSON record, or, when not `always`, one that the game
/// knows and may not have written yet.
struct KeptField {
    std::string name;
    KeptType type;
    bool always = true;
    /// For a number that the game writes only as a whole number, the least and the most that it writes: any other
    /// value, such as 1.0 where it writes 1, is none that it wrote.
    std::optional<std::pair<std::int64_t, std::int64_t>> wholeWithin = std::nullopt;
    /// What a salvage reads for the field when it lost it, from the fields read before it: none where its default,
    /// or its absence, grants nothing again. A mark of a grant made once a day or once only stands for what the rest of
    /// the record, or the game's other files, say of it, or else for one made today, so that no salvage pays twice.
    std::function<Json(const Json& kept)> whenLost = {};
};

/// Whether a value is of that type.
bool isKeptType(const Json& value, KeptType type);
/// Whether a value is one that the game writes into that field.
bool fitsKeptField(const Json& value, const KeptField& field);

/// The check of a JSON record: damaged when it is no object, or lacks one of these fields that is there always, or
/// holds one as null or in another type.
KeptFile::Check holding(std::vector<KeptField> fields);

/// What came whole of a JSON record that neither a kept file nor its backup holds whole, such as one cut short: each of
/// these fields in its own type and among the values that the game writes, and, with `others`, each other key that
/// holds a number or a text, into `kept`; then, in the order of the fields, each that was lost and declares its value
/// when lost. `lost` names the keys left out and the fields there always that are missing, and `howFar` says how far
/// the text was read. None when nothing came whole.
struct SalvagedRecord {
    std::vector<std::string> lost;
    std::string howFar;
    /// The fields lost that were read as their `whenLost` gave, each with its value, for the log.
    std::vector<std::string> implied;
};
std::optional<SalvagedRecord> salvageRecord(std::string_view text, const std::vector<KeptField>& fields, bool others,
                                            Json& kept);

template <class T>
constexpr KeptType keptTypeOf() {
    if constexpr (std::is_same_v<T, bool>)
        return KeptType::Bool;
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return KeptType::Number;
    else if constexpr (std::is_convertible_v<T, std::string_view>)
        return KeptType::Text;
    else if constexpr (
        requires { typename T::mapped_type; } || requires(T record) { record.fields([](const char*, auto&) {}); })
        return KeptType::Object;
    else
        return KeptType::List;
}

/// The check of a record that names, beside its fields, those that every version of the game wrote:
///
///     void everyVersionWrote(auto&& wrote) {
///         wrote("coins", coins);
///     }
///
/// Each is checked in the type of its field. Fields that a version added later may be missing.
template <class T>
    requires requires(T record) { record.everyVersionWrote([](const char*, auto&) {}); }
std::vector<KeptField> fieldsEveryVersionWrote() {
    std::vector<KeptField> fields;
    T record{};
    record.everyVersionWrote([&](const char* name, auto& field) {
        fields.push_back({name, keptTypeOf<std::remove_cvref_t<decltype(field)>>()});
    });
    return fields;
}

template <class T>
    requires requires(T record) { record.everyVersionWrote([](const char*, auto&) {}); }
KeptFile::Check holdingWhatEveryVersionWrote() {
    return holding(fieldsEveryVersionWrote<T>());
}

} // namespace engine
