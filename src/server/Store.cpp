/*
 * Keeps the bytes of each key in one file of a single folder. New bytes go to a randomly named
 * file ending in `Unplaced`: `receiving` creates it, `write` appends to it, `seal` flushes it to
 * the disk and `place` renames it over the key's file. Readers look only under the key's own name,
 * so they never meet a half-written file. The methods of `Store` share nothing but the folder's
 * path.
 */
#include "server/Store.h"

#include "engine/io/Codec.h"
#include "engine/io/Files.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace server {

namespace fs = std::filesystem;

namespace {

/// What a file is written under before it takes its key's place.
constexpr std::string_view Unplaced = ".incoming";

/// What failed, with the file's name for the log alone; from `errno`, or the error given.
StoreFailure failure(const fs::path& file, std::string_view doing, int error = errno) {
    return {fmt::format("cannot {} the file: {}", doing, std::strerror(error)),
            fmt::format("cannot {} {}: {}", doing, file.string(), std::strerror(error)), isNoRoom(error)};
}

/// The key of a file's name, or none for a name that no key gives.
std::optional<std::string> keyOf(std::string_view name) {
    // Lower-case digits only, so that no two names give the same key.
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    // An unplaced file's name already fails here: 32 digits and the 9 characters of `Unplaced`
    // make 41, an odd length.
    if (name.empty() || name.size() % 2 != 0)
        return std::nullopt;
    std::string key;
    for (std::size_t at = 0; at < name.size(); at += 2) {
        const int high = digit(name[at]), low = digit(name[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "4a" gives 4 * 16 + 10 = 74, the letter J.
        key += static_cast<char>(high * 16 + low);
    }
    return key;
}

} // namespace

bool isNoRoom(int systemError) {
    // `EFBIG` comes from a write past the process's file-size limit, which returns at all only
    // because `main` ignores SIGXFSZ.
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

Store::Store(fs::path folder) : _folder(std::move(folder)) {
    if (const auto made = engine::Files::makeFolder(_folder); !made)
        throw std::runtime_error(made.error);
    // No upload may be under way in this folder yet, as its file would be removed too.
    for (const auto& entry : fs::directory_iterator(_folder))
        if (entry.path().extension() == Unplaced)
            fs::remove(entry.path());
}

Store::Incoming::~Incoming() {
    // The name is empty once the file was placed or moved to another `Incoming`.
    if (!_file.empty())
        ::unlink(_file.c_str());
}

bool Store::Incoming::write(std::string_view bytes) {
    // The first failure is final: a later piece appended after a lost one would leave a gap.
    if (_error != 0)
        return false;
    const int descriptor = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool written = descriptor >= 0 && engine::Files::writeAll(descriptor, bytes);
    // Never 0 after a failure, since 0 means intact.
    if (!written)
        _error = errno != 0 ? errno : EIO;
    // A failing close counts only after a good write, so that the first error is the one kept.
    if (descriptor >= 0 && ::close(descriptor) != 0 && written)
        _error = errno;
    if (_error == 0)
        _size += bytes.size();
    return _error == 0;
}

Store::Incoming Store::receiving() const {
    Incoming incoming(_folder / (engine::Codec::toHex(engine::Codec::randomBytes(16)) + std::string(Unplaced)));
    const int descriptor = ::open(incoming._file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0 || ::close(descriptor) != 0)
        throw failure(incoming._file, "create");
    return incoming;
}

void Store::seal(Incoming& incoming) const {
    if (!incoming.intact())
        throw failure(incoming._file, "write", incoming._error);
    // On the disk before it takes a key's place, so that a loss of power cannot leave the key an empty file.
    const int descriptor = ::open(incoming._file.c_str(), O_WRONLY | O_CLOEXEC);
    // This flushes what earlier descriptors wrote as well, as the data belong to the file.
    const bool durable = descriptor >= 0 && ::fdatasync(descriptor) == 0;
    if ((descriptor >= 0 && ::close(descriptor) != 0) || !durable)
        throw failure(incoming._file, "write");
}

Store::Incoming Store::receive(std::string_view bytes) const {
    Incoming incoming = receiving();
    // The result can be ignored, because `seal` throws on the error that `write` has kept.
    incoming.write(bytes);
    seal(incoming);
    return incoming;
}

void Store::place(Incoming& incoming, const std::string& key) const {
    const fs::path file = fileOf(key);
    if (::rename(incoming._file.c_str(), file.c_str()) != 0)
        throw failure(file, "write");
    // Now the destructor leaves the file alone; had the rename failed, it would still remove it.
    incoming._file.clear();
}

void Store::keep(const std::string& key, std::string_view bytes) const {
    Incoming incoming = receive(bytes);
    place(incoming, key);
}

std::optional<FileToSend> Store::open(const std::string& key) const {
    const fs::path file = fileOf(key);
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT)
        return std::nullopt;
    if (descriptor < 0)
        throw failure(file, "open");
    FileToSend opened(descriptor, 0); // Closed should it throw.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw failure(file, "read");
    // A folder can be opened for reading too, so success above does not prove a regular file.
    if (!S_ISREG(status.st_mode))
        throw StoreFailure("the file cannot be read", fmt::format("{} is no file", file.string()), false);
    // `release` hands the descriptor on, so that `opened` does not close it. A later `place`
    // leaves this open file's bytes as they are.
    return FileToSend(opened.release(), static_cast<std::uint64_t>(status.st_size));
}

std::optional<std::string> Store::read(const std::string& key) const {
    return engine::Files::read(fileOf(key));
}

bool Store::holds(const std::string& key) const {
    std::error_code ignored;
    return fs::is_regular_file(fileOf(key), ignored);
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : fs::directory_iterator(_folder))
        if (auto key = keyOf(entry.path().filename().native()); key && entry.is_regular_file())
            keys.push_back(std::move(*key));
    return keys;
}

fs::path Store::fileOf(const std::string& key) const {
    return _folder / engine::Codec::toHex(key);
}

} // namespace server
