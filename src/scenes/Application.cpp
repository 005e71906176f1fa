#include "scenes/Application.h"

#include "core/Constants.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "scenes/SceneList.h"

namespace Tarvend::Quellmoor {

Application::Application(const LaunchOptions& options) : _engine(options.seed) {
    Settings::load(options.settingsFile);
    Files::openDataFolder(options.dataFolder);
    // The game writes its language into the stored preferences at every start, before anything else.
    Preferences::declareWhole(holding({{Constants::GAME_LANGUAGE, KeptType::Text}}));
    Input::setDebugKeys(Settings::flag("debug"));
    Scenes::defineScenes();
    SceneLoader::load(0, SceneLoader::Mode::Alone);
}

} // namespace Tarvend::Quellmoor
