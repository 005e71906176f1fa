#pragma once

#include "engine/Engine.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Tarvend::Quellmoor {

struct LaunchOptions {
    std::filesystem::path dataFolder;
    std::optional<std::filesystem::path> settingsFile; ///< Overrides single settings.
    std::uint64_t seed = 0;
};

/// One run of the game, from its title scene on. The window, the script driver and the bot each step one of these.
class Application {
public:
    /// Throws `StartupError`, as may the frames that load the assets.
    explicit Application(const LaunchOptions& options);

    engine::Engine& engine() { return _engine; }

private:
    engine::Engine _engine;
};

} // namespace Tarvend::Quellmoor
