#pragma once

#include "bot/Bot.h"

namespace Tarvend::Quellmoor {

/// One play of one level by the bot, in a run of the game of its own, by a player with no skills who has seen every
/// tutorial. No other engine may be running. The same attempt always comes out the same.
struct Attempt {
    struct Outcome {
        bool won = false;
        int turns = 0;
        int score = 0;
        std::string failure{}; ///< A fault, or a game that stopped answering; empty when all went well.
    };

    LevelChoice level;
    std::uint64_t seed = 0;
    Bot::Aim aim = Bot::Aim::Careful;
    /// The text of a level file, to be played in that level's place.
    std::optional<std::string> levelText{};

    Outcome play() const;
};

/// The normal levels, then the history levels, then the event's.
std::vector<LevelChoice> allLevels();

} // namespace Tarvend::Quellmoor
