#include "fuzz/Subjects.h"

#include "core/hotfix/LevelHotfixData.h"
#include "core/hotfix/RemoteHotfixConfig.h"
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

} // namespace

Subject save() {
    return {
        {LocalSaveGame::toJson({}), Files::read(Files::executableFolder() / "test-saves/veteran/GameSave.dat").value()},
        [](std::string_view text) {
            const Engine engine(0);
            if (const auto read = LocalSaveGame::fromJson(text)) {
                const std::string written = LocalSaveGame::toJson(*read);
                if (LocalSaveGame::toJson(LocalSaveGame::fromJson(written).value()) != written)
                    throw std::logic_error("a save does not come back as it was written");
            }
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

Subject hotfixList() {
    return {{engine::toText(engine::parseJson(Files::readResource("hotfix_list.json")))},
            [](std::string_view text) { tryReading<RemoteHotfixConfig>(text); }};
}

Subject levelPatch() {
    keep<QuietGame>(); // For its themes and levels.
    const CentralConfig& config = *QuellmoorGame::Instance->settings;
    return {{config.levelList.front()->toHotfixData().toJson()}, [&config](std::string_view text) {
                if (const auto patch = tryReading<LevelHotfixData>(text))
                    LevelConfig(*config.levelList.front()).applyHotfix(*patch, config);
            }};
}

/// The bytes go in at every layer, since chance would never get them through the cipher.
Subject transferText() {
    using namespace BinarySaveGame;
    keep<Engine>(0);
    Settings::load(std::nullopt);
    std::string image(GameSave::DATA_SIZE, '\0');
    toBytes(image, {});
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
