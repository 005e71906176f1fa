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

/// Makes the way to a file that the game writes, so that nothing written there lands outside its folder, however a link
/// planted on the way points. Below the data folder, the folders that it lacks are made, a link in the place of one of
/// them or of the file is removed, and a file in the place of a folder is moved aside, each with one line of the log.
/// Above the data folder, and outside it, the way is the user's, and is taken as it stands: missing folders are made.
Outcome makeWayTo(const Path& file);
/// The same for a folder that the game writes in.
Outcome makeFolder(const Path& folder);
/// Whether the path leads below the data folder, as written, when one is open.
bool isInDataFolder(const Path& path);

/// Gives a file that the game wrote a second, older name in its place, such as a log of the run before. Anything but a
/// regular file of one name (a link, a second name of another file, a pipe) is removed instead, with one line of the
/// log, so that the older name never leads outside either.
void rotate(const Path& file, const Path& older);

/// A file that is written at its end, such as a log. It is opened on the way `makeWayTo` makes, never through a link:
/// anything in its place but a regular file of one name (a link, a second name of another file, a pipe, a folder)
/// gives way to a new file, with one line of the log.
class AppendedFile {
public:
    AppendedFile() = default;
    AppendedFile(const AppendedFile&) = delete;
    AppendedFile& operator=(const AppendedFile&) = delete;
    ~AppendedFile() { close(); }

    /// Empties it when `anew`.
    Outcome open(const Path& file, bool anew = false);
    bool isOpen() const { return _id >= 0; }
    /// False when not all of them could be written.
    bool append(std::string_view bytes);
    /// Where the next bytes go.
    std::uintmax_t size() const { return _size; }
    void close();

private:
    int _id = -1;
    std::uintmax_t _size = 0;
};

/// Writes through a temporary file, so that whatever happens the file is whole: the old one or the new.
/// Makes the way to it (`makeWayTo`). `beforeReplacing` runs once the bytes are whole on disk, just before they take
/// the file's place, and not when they could not be written.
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
