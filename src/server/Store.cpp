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

/// With the system's error, so that a disk with no room can be told from other faults.
std::system_error failure(const fs::path& file, std::string_view doing) {
    return {errno, std::generic_category(), fmt::format("cannot {} {}", doing, file.string())};
}

/// The key of a file's name, or none for a name that no key gives.
std::optional<std::string> keyOf(std::string_view name) {
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    if (name.empty() || name.size() % 2 != 0)
        return std::nullopt;
    std::string key;
    for (std::size_t at = 0; at < name.size(); at += 2) {
        const int high = digit(name[at]), low = digit(name[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        key += static_cast<char>(high * 16 + low);
    }
    return key;
}

} // namespace

bool isNoRoom(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

Store::Store(fs::path folder) : _folder(std::move(folder)) {
    fs::create_directories(_folder);
    for (const auto& entry : fs::directory_iterator(_folder))
        if (entry.path().extension() == Unplaced)
            fs::remove(entry.path());
}

Store::Incoming::~Incoming() {
    if (!_file.empty())
        ::unlink(_file.c_str());
}

Store::Incoming Store::receive(std::string_view bytes) const {
    Incoming incoming(_folder / (engine::Codec::toHex(engine::Codec::randomBytes(16)) + std::string(Unplaced)));
    const int descriptor = ::open(incoming._file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw failure(incoming._file, "create");
    // On the disk before it takes a key's place, so that a loss of power cannot leave the key an empty file.
    const bool written = engine::Files::writeAll(descriptor, bytes) && ::fdatasync(descriptor) == 0;
    if (::close(descriptor) != 0 || !written)
        throw failure(incoming._file, "write");
    return incoming;
}

void Store::place(Incoming& incoming, const std::string& key) const {
    const fs::path file = fileOf(key);
    if (::rename(incoming._file.c_str(), file.c_str()) != 0)
        throw failure(file, "write");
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
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error(fmt::format("{} is no file", file.string()));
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
