/*
 * Gives UI tests a started game on the map, short accessors to its parts and helpers that enter a
 * level and wait until the player can aim. The accessors dereference without a check, so they need
 * the running app, and level() also needs a level scene.
 */
#pragma once

#include "core/App.h"
#include "play/ShootBalls.h"
#include "support/Fixtures.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

/// The whole game, with short ways into a level.
class HudTest : public GameTest {
protected:
    static constexpr int PlayedLevel = 5; ///< Which the settled player has won, with one star.

    static QuellmoorGame& app() { return *QuellmoorGame::Instance; }
    static GameSave& save() { return *app().gameSave; }
    static GameSceneUIHub& hud() { return *app().gameSceneUI; }
    static ShootBalls& level() { return *app().controlScene.as<ShootBalls>(); }
    static int stock(int item) { return app().itemStore->GetItemAmount(item); }

    static void setStock(int item, int amount) {
        app().itemStore->consume(item, stock(item));
        app().itemStore->grant(item, amount);
    }

    void SetUp() override {
        startOnMap();
        save().interstitialRemoved = true;
        save().showFailedLvRewardAdsCount = 0;
    }

    void enter(int levelIdx = PlayedLevel) {
        app().settings->levelConfigIdx = levelIdx;
        // The index is stored before the reload, and the scene to load comes from that level's
        // theme.
        enterScene(app().settings->levelList.at(levelIdx)->theme->gameSceneIndex);
    }

    void enterScene(int sceneIdx) {
        app().tryShowLevelPreview = false;
        app().reloadControlScene(sceneIdx);
        untilAiming();
    }

    void untilAiming() {
        until(
            [] {
                // This is null while no level scene is loaded, so it is tested before the stage is
                // read.
                const auto* running = app().controlScene.as<ShootBalls>();
                using enum ShootBalls::LevelStages;
                return running && (running->levelStage == PreShoot || running->levelStage == Tutorial);
            },
            "a turn begins", 60);
        wait(0.6f);
    }

    /// Taps, and taps the same spot again at once.
    void doubleTap(std::string_view path) {
        wait(0.6f);
        // The spot is looked up once, so the second tap lands there even if the first has already
        // begun to remove the control.
        const Vec2 spot = findVisible(path).at(0)->worldRect().centre();
        tapAt(spot);
        tapAt(spot);
    }
};

} // namespace Tarvend::Quellmoor
