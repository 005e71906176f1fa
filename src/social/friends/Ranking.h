#pragma once

#include "helpers/Engine.h"

#include <array>

/// What the friends' leaderboard and the event's have in common.
namespace Tarvend::Quellmoor::Ranking {

inline constexpr float RowHeight = 160.0f;
inline constexpr int VisibleRows = 7;
inline constexpr Color OwnColor = Color::hex(0xFCB216);
inline constexpr Color OthersColor = Color::hex(0x593393);

using Medals = std::array<Sprite, 3>;

/// A medal for the first three, the number for the rest, and nothing for rank 0.
void showRank(int rank, const Medals& medals, Image& medal, Label& number);
/// Scrolls a list to the row with this index, unless that is among the first few.
void focusOn(int rowIndex, Object& content);

} // namespace Tarvend::Quellmoor::Ranking
