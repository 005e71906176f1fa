/*
 * Sets up and tears down the engine or the whole game around a test, each on a temporary data
 * folder. Saves and settings go into that folder before the launch reads them, and teardown turns
 * anything thrown into a test failure.
 */
#include "support/Fixtures.h"

#include "engine/io/Files.h"

namespace Tarvend::Quellmoor {

EngineTest::EngineTest() : _engine(std::make_unique<Engine>(0)) {
    Clock::simulate(SimulatedStart);
    Files::openDataFolder(_data.path());
}

EngineTest::~EngineTest() {
    // The engine goes first, so that faults raised while it shuts down are still found by the
    // check below.
    _engine.reset();
    EXPECT_NO_THROW(checkForFaults());
}

Node EngineTest::spawnOnCanvas(const Template& recipe) {
    return recipe.instantiate(Node(SceneLoader::active().root()).canvas("Canvas", 0));
}

GameTest::~GameTest() {
    EXPECT_NO_THROW(quit());
}

void GameTest::useSave(std::string_view name) {
    std::filesystem::copy(Files::executableFolder() / "test-saves" / name, dataFolder(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

void GameTest::useSettings(std::string_view json) {
    _settingsFile = dataFolder() / "test-settings.json";
    ASSERT_TRUE(Files::writeAtomically(*_settingsFile, json));
}

void GameTest::start() {
    launch({dataFolder(), _settingsFile});
}

void GameTest::killAndRelaunch() {
    const std::filesystem::path atTheKill = dataFolder().string() + " at the kill";
    const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::filesystem::remove_all(atTheKill);
    // The copy is taken before quit(), which may write to the files; copying it back then
    // overwrites what quitting changed.
    std::filesystem::copy(dataFolder(), atTheKill, options);
    quit();
    std::filesystem::copy(atTheKill, dataFolder(), options);
    std::filesystem::remove_all(atTheKill);
    relaunch();
}

void GameTest::startOnMap(std::string_view save) {
    useSave(save);
    start();
    untilMap();
}

} // namespace Tarvend::Quellmoor
