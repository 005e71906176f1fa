#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace server {

struct Options {
    /// Enough for a thousand games to keep their two files each, and still little on a small machine's disk.
    static constexpr std::int64_t DefaultStoreLimit = 2048;

    std::filesystem::path folder; ///< Where everything is kept.
    int port = 0;                 ///< Any free one when 0.
    std::string clientId;         ///< What a game must give to be served,
    std::string appAccessToken;   ///< and to have a user's token checked.
    /// In MiB: what the stored files may come to hold in all. A new file past it is refused.
    std::int64_t storeLimit = DefaultStoreLimit;

    /// With the two credentials from the settings. Main thread only.
    static Options fromSettings(std::filesystem::path folder, int port);
};

/// The game server, the cloud storage and the social network in one. It answers on the loopback interface, on threads
/// of its own, for as long as it exists.
class Server {
public:
    /// Throws when the folder or the port cannot be had.
    explicit Server(Options options);
    ~Server();

    /// Such as "http://127.0.0.1:8080".
    const std::string& origin() const;

private:
    class Running;
    std::unique_ptr<Running> _running;
};

} // namespace server
