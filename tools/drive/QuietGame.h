#pragma once

#include "core/App.h"
#include "drive/Driver.h"
#include "drive/TemporaryFolder.h"
#include "engine/io/Files.h"

#include <fstream>

namespace Tarvend::Quellmoor {

/// The game on its map, on a throw-away copy of a save that opens no pop-up and no tutorial.
class QuietGame : private TemporaryFolder, public Driver {
public:
    explicit QuietGame(std::uint64_t seed = 0) {
        std::filesystem::copy(Files::executableFolder() / "test-saves/settled", path());
        const auto settings = path() / "settings.json";
        std::ofstream(settings) << R"({"ads.failLoads": true})";
        launch({path(), settings, seed});
        untilMap();
        skipTutorials(*QuellmoorGame::Instance->gameSave);
    }

private:
    static void skipTutorials(GameSave& save) {
        save.controlTutorialShown = save.bigBangTutorialShown = save.bossTutorialShown = save.bonusGameTutorialShown =
            true;
        save.itemTutorialShown.fill(true);
        save.isRetentionPower = false;
    }
};

} // namespace Tarvend::Quellmoor
