#pragma once

#include "bot/Bot.h"
#include "levels/Blocks.h"

namespace Tarvend::Quellmoor::Levels {

inline constexpr std::string_view WorldNames[] = {"magma", "ice", "cloud", "desert", "industrial", "space", "storm"};

/// What a level is to be, before anything of it is drawn.
struct Brief {
    std::string pack; ///< Its folder.
    int number = 1;   ///< Within the pack.
    LevelChoice place;
    int world = 0;

    GameType type = GameType::Classic;
    bool worldBoss = false;
    std::string taughtItem;
    int balls = 0;
    int rows = 0; ///< About so many.
    /// 0 where shots at random win every other time, 1 where the bot does. Below 0 is easier still.
    float difficulty = 0.0f;

    Block feature = Block::Square; ///< The special brick of the opening.
    bool gentle = false;           ///< The feature is new, so the rest is plain.
    std::vector<Block> specials;   ///< For the rows after the opening.
    std::vector<Block> items;
    Block posts = Block::None; ///< Solid or stable bricks in the opening.
    Floor floor = Floor::None; ///< Either sand stands for both.

    std::string name() const;
};

/// Every level but the bonus level: the seven worlds, the history challenge and the event.
std::vector<Brief> planCampaign();

} // namespace Tarvend::Quellmoor::Levels
