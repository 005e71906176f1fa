#include "core/save/LocalSaveGame.h"

#include "core/KDUtility.h"
#include "core/save/BinarySaveGame.h"
#include "engine/io/Files.h"
#include "engine/io/Format.h"
#include "engine/io/Json.h"
#include "engine/io/Settings.h"

namespace Tarvend::Quellmoor::LocalSaveGame {

namespace {

struct State {
    std::optional<GameSave> lastWritten;
    bool startsAnew = false;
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
    if (!std::exchange(failing, !outcome))
        logFailedWrite(outcome);
}

Files::Outcome keepPreviousSave() {
    return hasSaveFile() ? Files::keepCopy(savePath(), backupPath()) : Files::Outcome{};
}

std::string moveAside(const Files::Path& file) {
    return Files::moveAside(file).value_or(file).string();
}

std::string keepAside(const Files::Path& file) {
    return Files::keepAside(file).value_or(file).string();
}

GameSave upgraded(GameSave save) {
    if (save.version >= GameSave::DATA_VERSION)
        return save;
    state->justPerformedUpdate = true;
    GameSave current;
    current.copyFrom(save);
    return current;
}

std::optional<GameSave> read(const Files::Path& file, auto fromText) {
    state->justPerformedUpdate = false;
    const auto text = readJsonFile(file);
    const auto save = text ? fromText(*text) : std::nullopt;
    return save ? std::optional(upgraded(*save)) : std::nullopt;
}

std::optional<GameSave> read(const Files::Path& file) {
    return read(file, fromJson);
}

/// A damaged field costs that field only.
std::optional<GameSave> readWhatCanBeReadOf(const Files::Path& file) {
    return read(file, readWhatCanBeRead);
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
    if (state->lastWritten == save)
        return;
    const std::string text = toJson(save);
    // Without a backup the record is still worth writing. A text too long to be read again is refused before the
    // backup is touched, so that the last good save and the one before it both stay.
    if (fitsJsonFile(text))
        logFirstFailure(state->backupFails, keepPreviousSave());
    const Files::Outcome written = writeJsonFile(savePath(), text);
    logFirstFailure(state->saveFails, written);
    if (written)
        state->lastWritten = save;
}

GameSave load() {
    state->lastWritten.reset();
    state->lostProgress = state->startsAnew = false;
    if (auto save = read(savePath()))
        return *save;
    const bool saved = hasSaveFile();
    if (!saved && !Files::exists(backupPath())) {
        state->startsAnew = true;
        return {};
    }
    if (auto previous = read(backupPath())) {
        // The damaged save is given a name of its own before the backup takes its place, so that a game killed on the
        // way finds the one or the other where it looks.
        if (saved)
            Log::error("[DATA] The saved game cannot be read. It is kept as {}, and the one before it takes its place",
                       keepAside(savePath()));
        else
            Log::error("[DATA] The saved game is missing, and the one before it takes its place");
        logFailedWrite(Files::keepCopy(backupPath(), savePath()));
        return *previous;
    }
    auto salvaged = readWhatCanBeReadOf(savePath());
    if (!salvaged)
        salvaged = readWhatCanBeReadOf(backupPath());
    std::string damaged = "none";
    if (salvaged) {
        // What was read takes the save's place before the backup leaves its own, so that a game killed on the way
        // finds the one or the other, and reads it the same way again.
        if (saved)
            damaged = keepAside(savePath());
        logFailedWrite(writeJsonFile(savePath(), toJson(*salvaged)));
    } else if (saved) {
        damaged = moveAside(savePath());
    }
    const std::string damagedBackup = Files::exists(backupPath()) ? moveAside(backupPath()) : "none";
    Log::error("[DATA] Neither the saved game nor its backup can be read. They are kept as {} and {}", damaged,
               damagedBackup);
    if (salvaged)
        return *salvaged;
    state->lostProgress = state->startsAnew = true;
    return {};
}

void loadInto(GameSave* target) {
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
        Files::remove(path);
    }
    return save;
}

GameSave LoadGameSaveFromFile(const std::filesystem::path& path) {
    return tryLoadCloudCopy(path).value_or(GameSave());
}

void saveBinary(const GameSave& save) {
    std::string image(GameSave::DATA_SIZE, '\0');
    BinarySaveGame::toBytes(image, save);
    const Files::Path file = inDataFolder(Constants::BinarySavePathTemplate);
    logFailedWrite(Files::writeAtomically(file, image));
}

GameSave loadBinary() {
    state->justPerformedUpdate = false;
    GameSave save;
    BinarySaveGame::fromBytes(Files::read(inDataFolder(Constants::BinarySavePathTemplate)).value_or(""), save);
    return save.version > GameSave::DATA_VERSION ? GameSave() : upgraded(save);
}

void SaveFBToken(std::string_view token) {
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
