#pragma once

#include "engine/io/Files.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A file that holds what a player owns or has done, kept beside the one before it, its backup. A write makes what it
/// replaces the backup. A read that finds the file damaged or missing keeps the damaged one aside under a name of its
/// own, puts the backup in its place, and says so in one line of the log: nothing is ever silently begun anew.
/// The file is read and written as a JSON file is, and so may be as long as one.
class KeptFile {
public:
    /// `what` names the content in the log, such as "saved game". The backup is the file's name and ".bak".
    KeptFile(Files::Path file, std::string what, bool ownerOnly = false);

    const Files::Path& path() const { return _file; }
    const Files::Path& backupPath() const { return _backup; }

    struct Written {
        /// None when the text was refused before the backup was touched. Without a backup the text is still written.
        std::optional<Files::Outcome> backup;
        Files::Outcome file;
        explicit operator bool() const { return bool(file); }
    };
    /// A text too long to be read again is refused before the backup is touched, so that the file and the one before
    /// it both stay as they were.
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

private:
    bool offer(const Files::Path& file, const Take& take) const;
    std::optional<std::string> salvageOf(const Files::Path& file, const Salvage& salvage) const;

    Files::Path _file;
    Files::Path _backup;
    std::string _what;
    bool _ownerOnly;
};

} // namespace engine
