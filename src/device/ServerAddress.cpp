#include "device/ServerAddress.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "server/Server.h"

namespace device {

using namespace engine;

namespace {

RunLocal<std::optional<server::Server>> ownServer;

/// A server that cannot start is to the game one that cannot be reached.
std::string ownOrigin() {
    try {
        if (!*ownServer)
            ownServer->emplace(server::Options::fromSettings(Files::dataFolder() / "server", 0));
        return (*ownServer)->origin(); // NOLINT(bugprone-unchecked-optional-access): made just above.
    } catch (const std::exception& error) {
        Log::error("[Server] cannot start: {}", error.what());
        return "http://127.0.0.1:0";
    }
}

} // namespace

std::string serverAddress(const std::string& setting, std::string_view path) {
    if (std::string address = Settings::text(setting); !address.empty())
        return address;
    const std::string origin = Settings::text("server.address");
    return (origin.empty() ? ownOrigin() : origin) + std::string(path);
}

} // namespace device
