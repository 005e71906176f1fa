#pragma once

#include "board/SpawnRandomBricks.h"
#include "bot/Bot.h"
#include "core/App.h"
#include "core/levels/LevelFile.h"
#include "play/PlayerTapInput.h"
#include "play/ShootBalls.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {

/// The whole game, with a level of the test's own on the screen.
class LevelTest : public GameTest {
protected:
    using Stage = ShootBalls::LevelStages;

    /// Strong bricks in the corners, out of the way of a straight shot, with room for four turns.
    static constexpr std::string_view Sturdy = "anchoringRow: 10\nbricks:\n 500 . . . . . . . . . 500\n";
    /// The next slide loses it.
    static constexpr std::string_view Doomed = "anchoringRow: 14\nbricks:\n"
                                               " 500 . . . . . . . . . .\n . . . . . . . . . . .\n"
                                               " . . . . . . . . . . .\n 500 . . . . . . . . . .\n"
                                               " . . . . . . . . . . .\n 500 . . . . . . . . . .\n";

    void SetUp() override {
        useSettings(R"({"ads.failLoads": true})");
        startOnMap();
    }

    static QuellmoorGame& app() { return *QuellmoorGame::Instance; }
    static GameSave& save() { return *app().gameSave; }
    static ShootBalls& level() { return *Bot::level(); }
    static int stock(int item) { return app().itemStore->GetItemAmount(item); }

    /// As a history level, which is played just as it is written.
    void play(std::string_view text) {
        *app().HistoryLevels[0] = LevelFile::read("theme: magma\n" + std::string(text), "test.level", *app().settings);
        bot.enter({GameActivityType::Historic, 0});
    }

    void playTurn(float degrees = 90.0f) {
        bot.shoot(degrees);
        bot.awaitTurn();
    }

    void untilStage(Stage stage) {
        until([stage] { return Bot::level() && level().levelStage == stage; }, "the stage comes", 30.0f);
    }

    /// Of every brick, the largest figure first.
    static std::vector<int> rows() {
        return ofBricks([](const Brick& brick) { return brick.coord.row; });
    }
    static std::vector<int> healths() {
        return ofBricks([](const Brick& brick) { return brick.health.value; });
    }

    Bot bot{*this};

private:
    static std::vector<int> ofBricks(int (*figure)(const Brick&)) {
        std::vector<int> figures;
        for (const auto& brick : level().spawner->bricks())
            if (!brick->isItem())
                figures.push_back(figure(*brick));
        std::ranges::sort(figures, std::greater());
        return figures;
    }
};

} // namespace Tarvend::Quellmoor
