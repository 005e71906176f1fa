#include "engine/io/Files.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/StartupError.h"

#include <fmt/core.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    Descriptor(const Path& file, int flags, mode_t mode = 0666) : _id(::open(file.c_str(), flags | O_CLOEXEC, mode)) {}
    explicit Descriptor(int id) : _id(id) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    int id() const { return _id; }
    bool isOpen() const { return _id >= 0; }
    bool close() { return isOpen() && ::close(std::exchange(_id, -1)) == 0; }

    /// None when a read fails.
    std::optional<std::string> readUpTo(std::size_t most) const {
        std::string bytes;
        char chunk[1 << 14];
        while (bytes.size() < most) {
            const ssize_t count = ::read(_id, chunk, std::min(sizeof chunk, most - bytes.size()));
            if (count == 0)
                break;
            if (count < 0 && errno != EINTR)
                return std::nullopt;
            bytes.append(chunk, std::max<ssize_t>(count, 0));
        }
        return bytes;
    }

    bool writeAll(std::string_view bytes) const { return Files::writeAll(_id, bytes); }

private:
    int _id;
};

bool isFolder(const Path& file) {
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(file, ignored));
}

/// A folder where a file belongs would fail every write of it, run after run: it is given a name of its own beside it,
/// with all it holds.
void clearWayTo(const Path& file) {
    if (!isFolder(file))
        return;
    if (const auto aside = moveAside(file))
        Log::error("[DATA] A folder stood in the way of {}. It is kept as {}", file.string(), aside->string());
}

/// The name under which a file is made whole before it takes its own in one step, cleared of one left by a crash, which
/// might have looser permissions.
Path freshTemporary(const Path& file) {
    Path temporary = file.string() + ".tmp";
    clearWayTo(temporary);
    Files::remove(temporary);
    return temporary;
}

/// The last error, for `file`, once its temporary is cleared away.
Outcome failure(const Path& file, const Path& temporary) {
    Outcome failed{fmt::format("{}: {}", file.string(), std::strerror(errno))};
    Files::remove(temporary);
    return failed;
}

struct DataFolder {
    Path path;
    std::optional<Descriptor> lock;
};

RunLocal<DataFolder> data;

/// The names that lead to a path, without "." and the empty name that a closing separator leaves.
std::vector<Path> namesOf(const Path& path) {
    std::vector<Path> names;
    for (const Path& name : path.lexically_normal())
        if (!name.empty() && name != ".")
            names.push_back(name);
    return names;
}

void removeLink(const Path& link, std::string_view what) {
    std::error_code ignored;
    const Path target = fs::read_symlink(link, ignored);
    if (::unlink(link.c_str()) == 0)
        Log::error("[DATA] A link to {} stood in the place of the {} {}: it is removed, and not followed",
                   target.string(), what, link.string());
}

/// Makes `folder` a folder of its own: a link in its place is removed, and a file moved aside.
bool makeOwnFolder(const Path& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        if (S_ISLNK(status.st_mode))
            removeLink(folder, "folder");
        else if (const auto aside = moveAside(folder))
            Log::error("[DATA] A file stood in the way of the folder {}. It is kept as {}", folder.string(),
                       aside->string());
    }
    return ::mkdir(folder.c_str(), 0777) == 0 || (errno == EEXIST && isFolder(folder));
}

/// How many names lead to `base`, when `names` lead below it.
std::optional<std::size_t> namesBelow(const std::vector<Path>& names, const Path& base) {
    const std::vector<Path> baseNames = namesOf(base);
    if (base.empty() || names.size() <= baseNames.size() ||
        !std::equal(baseNames.begin(), baseNames.end(), names.begin()))
        return std::nullopt;
    return baseNames.size();
}

/// See `makeWayTo`: the way to `target`, and the target itself when it is a folder.
Outcome makeWay(const Path& target, bool toFolder) {
    const std::vector<Path> names = namesOf(target);
    const std::optional<std::size_t> ownFrom = namesBelow(names, data->path);           // The first name below it.
    const Path above = ownFrom ? data->path : toFolder ? target : target.parent_path(); // The user's to place.
    std::error_code failed;
    if (!above.empty())
        fs::create_directories(above, failed);
    if (failed || !ownFrom)
        return failed ? Outcome{fmt::format("{}: {}", above.string(), failed.message())} : Outcome{};
    Path at;
    for (std::size_t name = 0; name < names.size(); ++name) {
        at /= names[name];
        if (name < *ownFrom)
            continue;
        if (name + 1 < names.size() || toFolder) {
            if (!makeOwnFolder(at))
                return {fmt::format("{}: {}", at.string(), std::strerror(errno))};
        } else if (struct stat status{}; ::lstat(at.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
            removeLink(at, "file");
        }
    }
    return {};
}

/// Opens for writing a regular file of one name that is the game's own, made when it is missing: whatever else stands
/// in its place (a link, a second name of another file, a pipe, a folder) gives way to a new one, with one line of the
/// log. -1, with `errno`, when none can be opened.
int openOwn(const Path& file, int flags) {
    for (int attempt = 0;; ++attempt) {
        const int id = ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        struct stat status {};
        if (id >= 0 && ::fstat(id, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1)
            return id;
        const int error = id >= 0 ? EEXIST : errno;
        if (id >= 0)
            ::close(id);
        const bool notOwn = id >= 0 || error == ELOOP || error == ENXIO || error == EISDIR;
        if (!notOwn || attempt > 0) {
            errno = error;
            return -1;
        }
        Log::error("[DATA] {} was no file of the game's own: a new one takes its place", file.string());
        if (isFolder(file))
            clearWayTo(file);
        else
            ::unlink(file.c_str());
    }
}

} // namespace

const Path& dataFolder() {
    if (data->path.empty())
        throw std::logic_error("no data folder is open");
    return data->path;
}

void openDataFolder(const Path& folder) {
    // Beyond a file-size limit a write fails, as on a full disk, rather than end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code ignored; // Whatever went wrong shows when the lock is made.
    fs::create_directories(folder, ignored);
    const Descriptor& lock = data->lock.emplace(openOwn(folder / ".lock", O_RDWR));
    if (!lock.isOpen() || ::access(folder.c_str(), W_OK) != 0)
        throw StartupError(fmt::format("{}: cannot be the data folder: {}", folder.string(), std::strerror(errno)));
    if (::flock(lock.id(), LOCK_EX | LOCK_NB) != 0)
        throw StartupError(folder.string() + ": another game is using this data folder");
    data->path = fs::absolute(folder);
}

Path defaultDataFolder(std::string_view application) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return Path(xdg) / application;
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share" / application;
}

const Path& executableFolder() {
    static const Path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

Path resourcePath(std::string_view name) {
    const Path authored = executableFolder() / "assets" / name;
    const Path generated = executableFolder() / "generated" / name;
    return !Files::exists(authored) && Files::exists(generated) ? generated : authored;
}

std::string readResource(std::string_view name) {
    if (auto bytes = read(resourcePath(name)))
        return std::move(*bytes);
    throw StartupError(fmt::format("assets/{}: {}", name, std::strerror(errno)));
}

std::optional<std::string> read(const Path& file) {
    return readRegular(file, std::string().max_size());
}

std::optional<std::string> readRegular(const Path& file, std::size_t most) {
    // Not even the opening waits for a pipe's writer.
    const Descriptor source(file, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (!source.isOpen() || ::fstat(source.id(), &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return std::nullopt;
    }
    return source.readUpTo(most);
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

bool exists(const Path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

bool remove(const Path& file) {
    std::error_code ignored;
    return fs::remove(file, ignored);
}

Outcome makeWayTo(const Path& file) {
    return makeWay(file, false);
}

Outcome makeFolder(const Path& folder) {
    return makeWay(folder, true);
}

bool isInDataFolder(const Path& path) {
    return namesBelow(namesOf(path), data->path).has_value();
}

void rotate(const Path& file, const Path& older) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return;
    if (S_ISREG(status.st_mode) && status.st_nlink == 1) {
        static_cast<void>(makeWayTo(older)); // What cannot be made shows as the file is renamed.
        clearWayTo(older);
        ::rename(file.c_str(), older.c_str());
        return;
    }
    Log::error("[DATA] {} was no file of the game's own: it is removed, and given no older name", file.string());
    if (S_ISDIR(status.st_mode))
        moveAside(file);
    else
        ::unlink(file.c_str());
}

Outcome AppendedFile::open(const Path& file, bool anew) {
    close();
    if (const Outcome way = makeWayTo(file); !way)
        return way;
    _id = openOwn(file, O_WRONLY | O_APPEND);
    struct stat status {};
    if (_id < 0 || ::fstat(_id, &status) != 0 || (anew && ::ftruncate(_id, 0) != 0)) {
        Outcome failed{fmt::format("{}: {}", file.string(), std::strerror(errno))};
        close();
        return failed;
    }
    _size = anew ? 0 : static_cast<std::uintmax_t>(status.st_size);
    return {};
}

bool AppendedFile::append(std::string_view bytes) {
    if (!isOpen() || !writeAll(_id, bytes))
        return false;
    _size += bytes.size();
    return true;
}

void AppendedFile::close() {
    if (isOpen())
        ::close(std::exchange(_id, -1));
    _size = 0;
}

Outcome writeAtomically(const Path& file, std::string_view bytes, bool ownerOnly,
                        const std::function<void()>& beforeReplacing) {
    static_cast<void>(makeWayTo(file)); // What cannot be made shows as the file is opened.
    const Path temporary = freshTemporary(file);
    Descriptor target(temporary, O_WRONLY | O_CREAT | O_EXCL, ownerOnly ? 0600 : 0666);
    if (!target.isOpen() || !target.writeAll(bytes) || ::fdatasync(target.id()) != 0 || !target.close())
        return failure(file, temporary);
    if (beforeReplacing)
        beforeReplacing();
    clearWayTo(file);
    if (::rename(temporary.c_str(), file.c_str()) == 0)
        return {};
    return failure(file, temporary);
}

Outcome keepCopy(const Path& file, const Path& copy) {
    static_cast<void>(makeWayTo(copy)); // Likewise.
    const Path temporary = freshTemporary(copy);
    // A second link writes nothing, and the bytes it names were made durable when they were written.
    if (::link(file.c_str(), temporary.c_str()) == 0) {
        clearWayTo(copy);
        if (::rename(temporary.c_str(), copy.c_str()) != 0)
            return failure(copy, temporary);
        Files::remove(temporary); // Onto a name of the same file, a rename does nothing and leaves the temporary.
        return {};
    }
    // Some file systems have no links. The copy is no more readable than the file.
    const auto bytes = errno == ENOENT ? std::nullopt : read(file);
    if (!bytes)
        return {fmt::format("{}: {}", file.string(), std::strerror(errno))};
    struct stat status {};
    const bool ownerOnly = ::stat(file.c_str(), &status) == 0 && (status.st_mode & 077) == 0;
    return writeAtomically(copy, *bytes, ownerOnly);
}

namespace {

Path freeNameAside(const Path& file) {
    Path aside = file.string() + ".damaged";
    for (int number = 2; Files::exists(aside); ++number)
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    return aside;
}

} // namespace

std::optional<Path> moveAside(const Path& file) {
    const Path aside = freeNameAside(file);
    return ::rename(file.c_str(), aside.c_str()) == 0 ? std::optional(aside) : std::nullopt;
}

std::optional<Path> keepAside(const Path& file) {
    // A folder cannot be given a second name; it is moved, and whatever takes its place finds the way clear.
    if (isFolder(file))
        return moveAside(file);
    const Path aside = freeNameAside(file);
    return keepCopy(file, aside) ? std::optional(aside) : std::nullopt;
}

bool isPlainName(std::string_view name) {
    const auto isForbidden = [](unsigned char c) { return c < ' ' || c == '/' || c == '\\'; };
    return !name.empty() && name != "." && name.find("..") == name.npos && std::ranges::none_of(name, isForbidden);
}

} // namespace engine::Files
