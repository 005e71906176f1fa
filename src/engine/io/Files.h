#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

using Path = std::filesystem::path;

/// Where this run keeps its files. Throws when none was opened.
const Path& dataFolder();
/// Creates the folder and holds it against a second game until the run ends. From then on, a write beyond a file-size
/// limit fails as any other does. Throws `StartupError`.
void openDataFolder(const Path& folder);
/// Below the user's XDG data folder.
Path defaultDataFolder(std::string_view application);

const Path& executableFolder();
/// A packaged file: in assets/ beside the executable, or else in generated/ when it is there.
Path resourcePath(std::string_view name);
/// Throws `StartupError`.
std::string readResource(std::string_view name);

/// None when the file is missing or unreadable, or is no regular file.
std::optional<std::string> read(const Path& file);
/// At most `most` bytes of a regular file, through one opening of it, so that what is read is what was looked at.
/// None when it is missing or unreadable, or is no regular file, with `errno` EINVAL: a pipe may hold the reader up for
/// ever, and a device never end.
std::optional<std::string> readRegular(const Path& file, std::size_t most);
bool exists(const Path& file);
/// False when nothing was removed.
bool remove(const Path& file);

/// Writes all of them to an open file: a short write goes on from where it stopped, and one that can go no further, as
/// at a file-size limit, fails.
bool writeAll(int descriptor, std::string_view bytes);

/// Tests true on success.
struct [[nodiscard]] Outcome {
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

/// Writes through a temporary file, so that whatever happens the file is whole: the old one or the new.
/// Creates missing folders. `beforeReplacing` runs once the bytes are whole on disk, just before they take the file's
/// place, and not when they could not be written.
Outcome writeAtomically(const Path& file, std::string_view bytes, bool ownerOnly = false,
                        const std::function<void()>& beforeReplacing = {});

/// Gives what `file` holds now a second name, `copy`, which replaces an old copy in one step, as `writeAtomically`
/// does. Until `file` is written again through `writeAtomically`, the two names are one file, and a change of it in
/// place changes both; from then on the copy is a file of its own, as it was.
Outcome keepCopy(const Path& file, const Path& copy);

/// Renames a damaged file to a free name beside it, and returns that; none on failure.
std::optional<Path> moveAside(const Path& file);
/// Gives a damaged file a second, free name beside it, as `keepCopy` does, and returns that; none on failure. Unlike
/// `moveAside`, this leaves the file where it is until something takes its place.
std::optional<Path> keepAside(const Path& file);

/// A name that stays within its folder: not empty, and without separators, ".." or control characters.
bool isPlainName(std::string_view name);

} // namespace engine::Files
