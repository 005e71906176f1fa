/*
 * Sets up one run of the game. The settings are loaded before the debug flag is read from them,
 * and the scenes are defined before scene 0 is loaded.
 */
#include "scenes/Application.h"

#include "core/StoredPreferences.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "scenes/SceneList.h"

namespace Tarvend::Quellmoor {

Application::Application(const LaunchOptions& options) : _engine(options.seed) {
    Settings::load(options.settingsFile);
    Files::openDataFolder(options.dataFolder);
    Preferences::declareKeys(knownPreferences());
    Input::setDebugKeys(Settings::flag("debug"));
    Scenes::defineScenes();
    SceneLoader::load(0, SceneLoader::Mode::Alone);
}

} // namespace Tarvend::Quellmoor
