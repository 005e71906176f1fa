#pragma once

#include "drive/Driver.h"
#include "drive/TemporaryFolder.h"
#include "engine/authoring/Node.h"

#include <gmock/gmock.h>

namespace Tarvend::Quellmoor {

/// A running engine with settings, a data folder and a simulated clock, but no scene of the game and no hub.
class EngineTest : public testing::Test, public Puppet {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Builds an object in the world, or on a canvas, and brings it to life.
    Node spawn(const Template& recipe) { return recipe.instantiate(); }
    Node spawnOnCanvas(const Template& recipe);

    Engine& engine() override { return *_engine; }

private:
    TemporaryFolder _data;
    std::unique_ptr<Engine> _engine;
};

/// The whole game on a data folder of its own. Any fault fails the test.
class GameTest : public testing::Test, public Driver {
protected:
    ~GameTest() override;

    /// Copies `tests/saves/<name>/` into the data folder, but for files that are there already. Call it before
    /// launching.
    void useSave(std::string_view name);
    /// Overrides settings with a JSON text. Call it before launching.
    void useSettings(std::string_view json);

    /// Launches the game; no frame has run yet.
    void start();
    /// Launches the game and waits until the map takes input, with no dialog open. The default save is a player some
    /// levels in, who has seen every tutorial and first-run pop-up.
    void startOnMap(std::string_view save = "settled");

    const std::filesystem::path& dataFolder() const { return _data.path(); }
    /// Ends the game as a kill does, which leaves its files as they were at that moment and nothing more, and
    /// launches it again.
    void killAndRelaunch();

private:
    TemporaryFolder _data;
    std::optional<std::filesystem::path> _settingsFile;
};

} // namespace Tarvend::Quellmoor
