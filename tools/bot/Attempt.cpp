/*
 * Starts a game, lets a bot play a single level in it and reads the result off the level's
 * controller. A level text, if given, has to be in the settings before the bot enters, and the
 * random numbers are reset just before the bot begins. allLevels() starts a game as well, since it
 * reads the lists of levels from the settings of a running one.
 */
#include "bot/Attempt.h"

#include "core/App.h"
#include "core/levels/LevelFile.h"
#include "drive/QuietGame.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {
namespace {

LevelConfig& assetOf(LevelChoice choice, const CentralConfig& config) {
    switch (choice.activity) {
    case GameActivityType::Normal: return *config.levelList.at(choice.index);
    case GameActivityType::Historic: return *config.historyPack.enabledLevels().at(choice.index);
    case GameActivityType::Nightmare: return *config.eventPack.enabledLevels().at(choice.index);
    case GameActivityType::BonusGame: break;
    }
    return *config.bonusConfig;
}

} // namespace

Attempt::Outcome Attempt::play() const {
    QuietGame game(seed);
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    if (levelText) {
        // This refers into the game's own settings, so the assignment below swaps the level in
        // place.
        LevelConfig& asset = assetOf(level, *app.settings);
        asset = LevelFile::read(*levelText, asset.name, *app.settings);
    }

    Outcome outcome;
    rng() = Random(seed); // However many frames the login took.
    try {
        Bot bot(game, seed, aim);
        bot.enter(level);
        bot.autoplay();
    } catch (const DriveFailure& failure) {
        outcome.failure = failure.what();
    }
    // Takes the place of an earlier failure text.
    if (game.logged("[BALL]"))
        outcome.failure = "a ball found nothing to hit";
    // Null when there is no level to ask, and the outcome then keeps its zeros. After a failure in
    // mid-level the turns and the score so far are still read.
    if (const ShootBalls* played = Bot::level()) {
        outcome.won = played->levelStats.result == LevelResults::Completed;
        outcome.turns = played->turnCount();
        outcome.score = played->totalScore();
    }
    return outcome;
}

std::vector<LevelChoice> allLevels() {
    const QuietGame game(0);
    const CentralConfig& config = *QuellmoorGame::Instance->settings;
    std::vector<LevelChoice> levels;
    const auto add = [&levels](GameActivityType activity, std::size_t count) {
        for (int index = 0; index < static_cast<int>(count); ++index)
            levels.push_back({activity, index});
    };
    add(GameActivityType::Normal, config.levelList.size());
    add(GameActivityType::Historic, config.historyPack.enabledLevels().size());
    add(GameActivityType::Nightmare, config.eventPack.enabledLevels().size());
    return levels;
}

} // namespace Tarvend::Quellmoor
