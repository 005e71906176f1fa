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

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    Descriptor(const Path& file, int flags, mode_t mode = 0666) : _id(::open(file.c_str(), flags | O_CLOEXEC, mode)) {}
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
    const Descriptor& lock = data->lock.emplace(folder / ".lock", O_RDWR | O_CREAT);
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

Outcome writeAtomically(const Path& file, std::string_view bytes, bool ownerOnly,
                        const std::function<void()>& beforeReplacing) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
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
