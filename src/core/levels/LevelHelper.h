#pragma once

namespace Tarvend::Quellmoor {

struct GameSave;
struct RuntimeTheme;
struct ThemeDef;

/// Questions about the player's way through the worlds. A `levelIdx` is a place in the central level list.
namespace LevelHelper {

/// The levels done in a row from the first: normal ones, or the event's during an event; otherwise 0.
int getCompletionCount();

void countThemeStars(RuntimeTheme& theme, const GameSave& save);
void countThemeStars(int levelIdx, const GameSave& save);
/// Opens each world all of whose earlier normal levels are done, and locks the rest.
void updateThemeLockedStatus();

bool isLastLevelInTheme(int levelIdx);
bool willUnlockNextTheme(int levelIdx);
/// Opens the world of the level after the highest unlocked one, and tells the player.
void unlockNextTheme(int levelIdx);

/// Each of these gives -1 when there is none.
int getThemeIndex(int levelIdx);
int getNextThemeIndex(int levelIdx);
int getPreviousThemeIndex(int levelIdx);
/// The number, from 1, of a world's last level.
int getLastLevelSerial(int themeIdx);
int getLastLevelSerial(const ThemeDef& theme);

} // namespace LevelHelper

} // namespace Tarvend::Quellmoor
