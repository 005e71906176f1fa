#pragma once

#include "core/save/GameSave.h"

namespace Tarvend::Quellmoor::inline UI {

/// The skins that have rules of their own, and what the save says about any skin.
namespace BallSkins {

inline constexpr int Default = 0;
inline constexpr int Free = 5;
inline constexpr int History = 9; ///< This and the skull can only be won.
inline constexpr int Skull = 10;
inline constexpr int Count = GameSave::BALL_VISUAL_COUNT;

inline bool isOwned(const GameSave& save, int skin) {
    return skin == Default || skin == Free || save.ballVisualUnlockedFlags[skin];
}

inline bool isOnTrial(const GameSave& save, int skin) {
    return save.ballVisualTrialFlags[skin] && !isOwned(save, skin);
}

/// A video may lend it for one level.
inline bool canBeOffered(const GameSave& save, int skin) {
    return skin != History && skin != Skull && !isOwned(save, skin) && !isOnTrial(save, skin);
}

} // namespace BallSkins

} // namespace Tarvend::Quellmoor::inline UI
