#include "fuzz/Subjects.h"

#include "bot/Bot.h"
#include "core/hotfix/LevelHotfixData.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "core/save/BinaryHelper.h"
#include "core/save/BinarySaveGame.h"
#include "drive/QuietGame.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"

namespace Tarvend::Quellmoor::Fuzz {
namespace {

/// None when the text is refused in the way that the game expects.
template <class Record>
std::optional<Record> tryReading(std::string_view text) {
    try {
        return Record::fromJson(text);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

/// Time for start-up to reach the map, and for whatever opens on it at once. A save may well open a dialog there,
/// so the map is not waited for.
constexpr float StartUpSeconds = 3.0f;

} // namespace

/// A save that reads is put in the game's record, which quitting writes; the next start-up runs on it.
Subject save() {
    auto& game = keep<QuietGame>();
    return {
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): a sample that cannot be made ends the run.
        {LocalSaveGame::toJson({}), Files::read(Files::executableFolder() / "test-saves/veteran/GameSave.dat").value()},
        [&game](std::string_view text) {
            const auto read = LocalSaveGame::fromJson(text);
            if (!read)
                return;
            const std::string written = LocalSaveGame::toJson(*read);
            if (LocalSaveGame::toJson(LocalSaveGame::fromJson(written).value()) != written)
                throw std::logic_error("a save does not come back as it was written");
            *QuellmoorGame::Instance->gameSave = *read;
            game.relaunch();
            game.wait(StartUpSeconds);
        }};
}

Subject preferences() {
    return {{R"({"count": 3, "ticks": 639347040000000000, "name": "Ann"})"}, [](std::string_view text) {
                const TemporaryFolder data;
                std::ofstream(data.path() / "preferences.json") << text;
                const Engine engine(0);
                Files::openDataFolder(data.path());
                Preferences::setInt("count", Preferences::getLong("ticks") ^ Preferences::getInt("count"));
                Preferences::setString("name", Preferences::getString("name") + '!');
                Preferences::flush();
            }};
}

/// The list is stored as a downloaded one, newer than the packaged copy, and the game starts on it and is played a
/// little.
Subject hotfixList() {
    auto& game = keep<QuietGame>();
    engine::Json newer = engine::parseJson(Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME));
    newer["version"] = newer["version"].get<int>() + 1;
    return {{engine::toText(newer)}, [&game](std::string_view text) {
                if (!tryReading<RemoteHotfixConfig>(text))
                    return;
                std::ofstream(LocalHotfixStore::hotfixFolder() / RemoteHotfixLoader::CONFIG_FILENAME) << text;
                game.relaunch();
                game.wait(StartUpSeconds);
                runMonkey(game, 1);
            }};
}

/// The patch is applied to the first level, which is then played for a volley.
Subject levelPatch() {
    auto& game = keep<QuietGame>();
    const auto bot = std::make_shared<Bot>(game);
    LevelConfig& first = *QuellmoorGame::Instance->settings->levelList.front();
    const LevelConfig original = first;
    return {{original.toHotfixData().toJson()}, [&game, &first, bot, original](std::string_view text) {
                const auto patch = tryReading<LevelHotfixData>(text);
                if (!patch)
                    return;
                first = original;
                first.applyHotfix(*patch, *QuellmoorGame::Instance->settings);
                bot->enter({GameActivityType::Normal, 0});
                if (bot->awaitTurn())
                    bot->shoot(80);
                game.wait(2);
            }};
}

/// The bytes go in at every layer, since chance would never get them through the cipher.
Subject transferText() {
    using namespace BinarySaveGame;
    keep<Engine>(0);
    Settings::load(std::nullopt);
    std::string image(GameSave::DATA_SIZE, '\0');
    toBytes(image, {});
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): a sample that cannot be made ends the run.
    return {{toTransferText({}).value(), compress(image).value(), image}, [](std::string_view bytes) {
                const auto sealed = [](std::string_view packed) {
                    return BinaryHelper::toBase64(encrypt(packed, Key(), IV()).value());
                };
                fromTransferText(bytes);
                fromTransferText(sealed(bytes));
                fromTransferText(sealed(compress(bytes).value()));
            }};
}

} // namespace Tarvend::Quellmoor::Fuzz
