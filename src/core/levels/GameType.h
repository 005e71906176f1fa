#pragma once

namespace Tarvend::Quellmoor {

/// Where the level being played comes from.
enum class GameActivityType {
    Normal = 1,
    Nightmare, ///< The challenge event.
    BonusGame,
    Historic,
};

/// What wins a level.
enum class GameType { Classic, Collect, Survival, Golf, Boss, Bonus };

/// The kind of a boss, or of an event level's effect. World 0 is `Magma`.
enum class LevelTheme { Tutorial, Magma, Ice, NightCloud, Desert, Industrial, Space, Storm };

} // namespace Tarvend::Quellmoor
