#pragma once

#include "core/save/GameSave.h"

#include <filesystem>
#include <optional>
#include <string_view>

/// Keeps the player's record, and the social network's token, in the data folder. Nothing here throws: a failed write
/// is logged and leaves the old file whole.
namespace Tarvend::Quellmoor::LocalSaveGame {

std::filesystem::path savePath();
/// The save before the last one, which takes the last one's place when that cannot be read.
std::filesystem::path backupPath();
bool hasSaveFile();

/// Costs only a comparison while the record is as it was last written. The file it replaces becomes the backup.
/// A record too long to be read again is not written, and leaves both files as they were.
void save(const GameSave& save);
/// A fresh record when there is neither a save nor a backup. A save that is missing, or cannot be read, gives the
/// backup, which takes its place; an unreadable save is kept aside under another name. When the backup cannot be
/// read either, both are kept aside, and what can be read of the save, or else of the backup, is kept; only when
/// neither holds anything to go on with does the record begin anew.
GameSave load();
void loadInto(GameSave* target);
/// Whether the last load upgraded a record of an older data version.
bool justPerformedUpdate();
/// Whether the last load found a save or a backup but could read neither, so that the progress is lost.
bool lostProgress();
/// Whether the last save could not be written, so that the progress made since the last one that could lasts only as
/// long as the run.
bool savingFails();
/// Whether the last load found no record to go on with, so that the player starts as a new one: on a first run, or
/// when the progress is lost.
bool startsAnew();

/// A downloaded cloud copy. One that cannot be used is logged and deleted, and gives none, or a fresh record.
std::optional<GameSave> tryLoadCloudCopy(const std::filesystem::path& path);
GameSave LoadGameSaveFromFile(const std::filesystem::path& path);

void saveBinary(const GameSave& save);
GameSave loadBinary();

void SaveFBToken(std::string_view token);
std::optional<std::string> GetFBToken();
void DeleteSavedFBToken();

/// The text of the save file. A field that a text lacks keeps its default, and every list gets its fixed length.
/// Both ways, each text and list that can grow from outside is kept within its bound, which no real play reaches, so
/// that every record fits in a file that can be read again.
std::string toJson(const GameSave& save);
/// None for a text that the game could not have written: one without a data version, without what its version wrote
/// (for the current one, every field but those it gained since its first records, and none as null), or with a field
/// of another type.
std::optional<GameSave> fromJson(std::string_view text);
/// What makes a text no record that any version of the game wrote: no data version, or a lack of what its version
/// wrote. None when it is one, though a field may still be of another type, which `fromJson` finds.
std::optional<std::string> damageOf(std::string_view text);
/// For a text that `fromJson` refuses, when nothing better is left: each field that cannot be read takes its default,
/// and a whole number beyond what its field holds the nearest value it does; one line in the log names them. None
/// when there is no version or no progress to go on with.
std::optional<GameSave> readWhatCanBeRead(std::string_view text);
/// A record begun anew from a text that `readWhatCanBeRead` could make nothing of: it keeps the record's identity, its
/// guid and time, where the text held them whole, and nothing else.
GameSave anewAs(std::string_view text);

} // namespace Tarvend::Quellmoor::LocalSaveGame
