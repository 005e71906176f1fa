#include "engine/io/KeptFile.h"

#include "engine/base/Log.h"
#include "engine/io/Json.h"

namespace engine {

namespace {

bool isRegularFile(const Files::Path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored));
}

std::string moveAside(const Files::Path& file) {
    return Files::exists(file) ? Files::moveAside(file).value_or(file).string() : "none";
}

} // namespace

KeptFile::KeptFile(Files::Path file, std::string what, bool ownerOnly)
    : _file(std::move(file)), _backup(_file.string() + ".bak"), _what(std::move(what)), _ownerOnly(ownerOnly) {}

KeptFile::Written KeptFile::write(std::string_view text) const {
    Written written;
    // Only a file can be kept; anything else in its place is moved out of the way by the write.
    if (fitsJsonFile(text))
        written.backup = isRegularFile(_file) ? Files::keepCopy(_file, _backup) : Files::Outcome{};
    written.file = writeJsonFile(_file, text, _ownerOnly);
    return written;
}

bool KeptFile::offer(const Files::Path& file, const Take& take) const {
    const auto text = readJsonFile(file);
    return text && take(*text);
}

std::optional<std::string> KeptFile::salvageOf(const Files::Path& file, const Salvage& salvage) const {
    const auto text = salvage ? readJsonFile(file) : std::nullopt;
    return text ? salvage(*text) : std::nullopt;
}

KeptFile::Found KeptFile::read(const Take& take, const Salvage& salvage) const {
    if (offer(_file, take))
        return Found::File;
    const bool there = Files::exists(_file);
    if (!there && !Files::exists(_backup))
        return Found::Nothing;
    if (offer(_backup, take)) {
        // The damaged file is given a name of its own before the backup takes its place, so that a game killed on the
        // way finds the one or the other where it looks.
        if (there)
            Log::error("[DATA] The {} cannot be read. It is kept as {}, and the one before it takes its place", _what,
                       Files::keepAside(_file).value_or(_file).string());
        else
            Log::error("[DATA] The {} is missing, and the one before it takes its place", _what);
        if (const Files::Outcome restored = Files::keepCopy(_backup, _file); !restored)
            Log::error("[DATA] Failed to write {}", restored.error);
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
    } else {
        damaged = moveAside(_file);
    }
    Log::error("[DATA] Neither the {} nor its backup can be read. They are kept as {} and {}", _what, damaged,
               moveAside(_backup));
    return salvaged ? Found::Salvaged : Found::Neither;
}

} // namespace engine
