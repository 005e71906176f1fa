#pragma once

#include "server/Http.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// Whether a system error says that the disk has no room for what was written, or that a file may grow no further.
bool isNoRoom(int systemError);

/// The files that games keep here, each a file of its own in one folder, so that a download is sent from where it is
/// kept. A file's name there is made from its key, hexadecimal digits alone, so that no key can name a path outside
/// the folder or another file. A file takes its key's place in one step, once it is whole: whatever stops the server,
/// each key has its old file or its new one. As with the database, what the system has not written out yet when the
/// machine itself stops may be lost: a flush for each file would have every upload wait for the disk.
class Store {
public:
    /// Creates the folder, and clears what a write cut short left there.
    explicit Store(std::filesystem::path folder);

    /// Bytes made durable under a name of their own, to take a key's place later. Removed unless they have.
    class Incoming {
    public:
        explicit Incoming(std::filesystem::path file) : _file(std::move(file)) {}
        Incoming(Incoming&& other) noexcept : _file(std::exchange(other._file, {})) {}
        Incoming& operator=(Incoming&&) = delete;
        ~Incoming();

    private:
        friend class Store;
        std::filesystem::path _file;
    };

    /// Writes them out, away from any key, before the database is asked about the key. Throws when they cannot be
    /// written, with the system's error: `isNoRoom` tells a full disk.
    Incoming receive(std::string_view bytes) const;
    /// Gives them the key's place, in one step. Throws when that fails, and the key keeps what it had.
    void place(Incoming& incoming, const std::string& key) const;
    /// A copy written and placed at once.
    void keep(const std::string& key, std::string_view bytes) const;

    /// For sending; none when the key has no file. Throws when it has one that cannot be opened.
    std::optional<FileToSend> open(const std::string& key) const;
    /// What the key's file holds; none when it has none, or it cannot be read.
    std::optional<std::string> read(const std::string& key) const;
    bool holds(const std::string& key) const;
    /// Every key that has a file.
    std::vector<std::string> keys() const;

    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path fileOf(const std::string& key) const;

    std::filesystem::path _folder;
};

} // namespace server
