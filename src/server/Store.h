#pragma once

#include "server/Http.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// A file that the store cannot write or read: what its client is told, in its own terms, and what the log says beside
/// it, which names the file.
struct StoreFailure : std::runtime_error {
    StoreFailure(const std::string& told, std::string logged, bool noRoom)
        : std::runtime_error(told), logged(std::move(logged)), noRoom(noRoom) {}
    std::string logged;
    bool noRoom; ///< The disk, or what the server may write of it, is full.
};

/// Whether a system error says that the disk has no room for what was written, or that a file may grow no further.
bool isNoRoom(int systemError);

/// The files that games keep here, each a file of its own in one folder, so that a download is sent from where it is
/// kept. A file's name there is made from its key, hexadecimal digits alone, so that no key can name a path outside
/// the folder or another file. A file takes its key's place in one step, once it is whole: whatever stops the server,
/// each key has its old file or its new one, and its bytes are on the disk before it does.
class Store {
public:
    /// Creates the folder, and clears what a write cut short left there.
    explicit Store(std::filesystem::path folder);

    /// Bytes written under a name of their own as they come, to take a key's place later once they are durable.
    /// Removed unless they have. It holds no descriptor between writes, so that uploads under way need none.
    class Incoming final : public Intake {
    public:
        explicit Incoming(std::filesystem::path file) : _file(std::move(file)) {}
        Incoming(Incoming&& other) noexcept
            : _file(std::exchange(other._file, {})), _size(other._size), _error(other._error) {}
        Incoming& operator=(Incoming&&) = delete;
        ~Incoming() override;

        bool write(std::string_view bytes) override;
        std::uint64_t size() const { return _size; }
        /// No write has failed.
        bool intact() const { return _error == 0; }

    private:
        friend class Store;
        std::filesystem::path _file;
        std::uint64_t _size = 0;
        int _error = 0; ///< Of the write that failed.
    };

    /// An empty file away from any key, for what is to come. Throws when it cannot be made.
    Incoming receiving() const;
    /// Makes what came durable, before the database is asked about the key. Throws when it was not all written, or
    /// cannot be made durable.
    void seal(Incoming& incoming) const;
    /// Written out and made durable at once.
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
