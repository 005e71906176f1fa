/*
 * Reads and writes the player's record as JSON with a backup, beside a binary image and a
 * scrambled sign-in token. A load goes through parsing, then salvage where parsing fails, then the
 * upgrade of older versions, and leaves flags that tell how it went. Saving compares with the
 * record last written and skips the disk when nothing changed. The flags and that record live in
 * one shared state, so the questions about them concern the latest load or save.
 */
#include "core/save/LocalSaveGame.h"

#include "core/KDUtility.h"
#include "core/save/BinarySaveGame.h"
#include "engine/io/Files.h"
#include "engine/io/Format.h"
#include "engine/io/Json.h"
#include "engine/io/KeptFile.h"
#include "engine/io/Settings.h"

namespace Tarvend::Quellmoor::LocalSaveGame {

namespace {

struct State {
    // The record as it was last written with success; empty after a load, so the first save that
    // follows does write.
    std::optional<GameSave> lastWritten;
    // True when there was no file at all as well as when progress was lost; `lostProgress` tells
    // the two apart.
    bool startsAnew = false;
    // Set only by `upgraded`. The functions that read a record clear it first, so it speaks of the
    // latest read.
    bool justPerformedUpdate = false;
    bool lostProgress = false;
    bool backupFails = false; ///< The last backup could not be kept, which has been logged.
    bool saveFails = false;   ///< The last save could not be written, which has been logged.
};
RunLocal<State> state;

Files::Path inDataFolder(std::string_view pathTemplate) {
    return formatText(pathTemplate, Files::dataFolder().string());
}

Files::Path tokenPath() {
    return Files::dataFolder() / "fb.to";
}

std::string tokenKey() {
    return Settings::text("save.tokenKey");
}

/// The outcome names the file.
void logFailedWrite(const Files::Outcome& outcome) {
    if (!outcome)
        Log::error("[DATA] Failed to write {}", outcome.error);
}

/// Stamina saves in every frame, and a full disk must not flood the log: a failure is logged once, until the same
/// kind of write succeeds again.
void logFirstFailure(bool& failing, const Files::Outcome& outcome) {
    // The old flag decides: the first failure finds false and is logged, the second finds true and
    // stays silent, and a success sets it back to false. A success after a success gets through
    // too, but `logFailedWrite` ignores it.
    if (!std::exchange(failing, !outcome))
        logFailedWrite(outcome);
}

KeptFile saveFile() {
    return {LocalSaveGame::savePath(), "saved game", damageOf}; // Its backup is `backupPath`.
}

KeptFile binaryFile() {
    // An image that is cut short holds nothing whole.
    return {inDataFolder(Constants::BinarySavePathTemplate), "saved game's image", [](std::string_view image) {
                return image.size() >= GameSave::DATA_SIZE ? std::nullopt
                                                           : std::optional<std::string>("it is cut short");
            }};
}

// Merges an older record into a default one, so the fields that `copyFrom` keeps start at their
// defaults. A record of the current or a newer version passes through unchanged.
GameSave upgraded(GameSave save) {
    if (save.version >= GameSave::DATA_VERSION)
        return save;
    state->justPerformedUpdate = true;
    GameSave current;
    current.copyFrom(save);
    return current;
}

std::optional<GameSave> read(const Files::Path& file) {
    state->justPerformedUpdate = false;
    const auto text = readJsonFile(file);
    const auto save = text ? fromJson(*text) : std::nullopt;
    return save ? std::optional(upgraded(*save)) : std::nullopt;
}

} // namespace

std::filesystem::path savePath() {
    return inDataFolder(Constants::SavePathTemplate);
}

std::filesystem::path backupPath() {
    return inDataFolder(Constants::BackupSavePathTemplate);
}

bool hasSaveFile() {
    return Files::exists(savePath());
}

void save(const GameSave& save) {
    // Compares the whole record, which spares building the JSON and writing the file when saves
    // come in every frame.
    if (state->lastWritten == save)
        return;
    const KeptFile::Written written = saveFile().write(toJson(save));
    // Without a word on the backup its flag stays as it was, so an earlier failure is not taken
    // for mended.
    if (written.backup)
        logFirstFailure(state->backupFails, *written.backup);
    logFirstFailure(state->saveFails, written.file);
    // After a failed write the older record stays here, so the next call tries again even if the
    // save has not changed since.
    if (written)
        state->lastWritten = save;
}

GameSave load() {
    state->lastWritten.reset();
    state->lostProgress = state->startsAnew = false;
    state->justPerformedUpdate = false;
    GameSave loaded;
    std::optional<GameSave> anew;
    // The first callback accepts only a text that parses as a whole. The second salvages a damaged
    // one and hands back the JSON of the upgraded result, not the text it was given.
    const KeptFile::Found found = saveFile().read(
        [&](const std::string& text) {
            const auto save = fromJson(text);
            if (save)
                loaded = upgraded(*save);
            return save.has_value();
        },
        [&](const std::string& text) -> std::optional<std::string> {
            // A damaged field costs that field only.
            const auto save = readWhatCanBeRead(text);
            if (!save) {
                // Where nothing of the progress is left, the record begins anew, but as the one it was.
                if (!anew)
                    anew = anewAs(text);
                return std::nullopt;
            }
            loaded = upgraded(*save);
            return toJson(loaded);
        });
    // `Neither` means that files were there but none could be used, `Nothing` that there was none.
    // Only the former counts as lost progress.
    state->lostProgress = found == KeptFile::Found::Neither;
    if (state->lostProgress && anew)
        loaded = *anew;
    state->startsAnew = found == KeptFile::Found::Nothing || state->lostProgress;
    return loaded;
}

void loadInto(GameSave* target) {
    // Null skips the load as well, so the flags keep their values. The target also keeps the
    // fields that `copyFrom` does not take over.
    if (target)
        target->copyFrom(load());
}

bool justPerformedUpdate() {
    return state->justPerformedUpdate;
}

bool lostProgress() {
    return state->lostProgress;
}

bool savingFails() {
    return state->saveFails;
}

bool startsAnew() {
    return state->startsAnew;
}

std::optional<GameSave> tryLoadCloudCopy(const std::filesystem::path& path) {
    Log::error("[Facebook]: server gamesave name {}", path.string());
    auto save = read(path);
    if (!save) {
        Log::error("[Facebook]: server gamesave load failed name {}", path.string());
        // A copy that cannot be read is deleted, while a readable one stays on disk.
        Files::remove(path);
    }
    return save;
}

GameSave LoadGameSaveFromFile(const std::filesystem::path& path) {
    // A failure gives a new record, which the caller cannot tell from a loaded one;
    // `tryLoadCloudCopy` shows the difference.
    return tryLoadCloudCopy(path).value_or(GameSave());
}

void saveBinary(const GameSave& save) {
    // Must have its full size beforehand, as `toBytes` writes nothing into a shorter buffer. The
    // zeros fill whatever the fields do not cover.
    std::string image(GameSave::DATA_SIZE, '\0');
    BinarySaveGame::toBytes(image, save);
    const KeptFile::Written written = binaryFile().write(image);
    logFailedWrite(written.backup.value_or(Files::Outcome{}));
    logFailedWrite(written.file);
}

GameSave loadBinary() {
    state->justPerformedUpdate = false;
    GameSave save;
    binaryFile().read([&](const std::string& image) {
        BinarySaveGame::fromBytes(image, save);
        return true;
    });
    // At data version 167 an image of version 160 is upgraded, one of 167 is returned as it is,
    // and one of 168 gives way to a new record. With no image read, the default record has the
    // current version and passes through without setting the update flag.
    return save.version > GameSave::DATA_VERSION ? GameSave() : upgraded(save);
}

void SaveFBToken(std::string_view token) {
    // Saving and reading take the key from the same setting, which must therefore not change while
    // a token is stored.
    const std::string scrambled = KDUtility::TextEncrypt(std::string(token), tokenKey());
    logFailedWrite(Files::writeAtomically(tokenPath(), scrambled, true));
}

std::optional<std::string> GetFBToken() {
    const auto scrambled = Files::read(tokenPath());
    return scrambled ? std::optional(KDUtility::TextDecrypt(*scrambled, tokenKey())) : std::nullopt;
}

void DeleteSavedFBToken() {
    Files::remove(tokenPath());
}

} // namespace Tarvend::Quellmoor::LocalSaveGame
