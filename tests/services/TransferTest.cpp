/*
 * Moves a player's save from one game to another, as a text typed into the transfer dialog and as
 * a Base64 stream handed to the transfer tool. An accepted record restarts the game, so the tests
 * wait for the old game to go before they look at the new one. A refused record has to leave the
 * running save as it was. Values out of range are brought back within bounds on the way in.
 */
#include "core/App.h"
#include "core/save/BinarySaveGame.h"
#include "device/Phone.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "services/transfer/KDTransferAppTool.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;

class TransferTest : public GameTest {
protected:
    static GameSave& save() { return *QuellmoorGame::Instance->gameSave; }

    void openDialog() {
        tap("Settings");
        tap("Transfer");
    }

    // Takes the first matching entry and drops the opening and the closing bracket: "[DATA]
    // OpenURL(abc)" has 19 characters, less 15 and 1 leaves "abc".
    std::string loggedText() const {
        constexpr std::string_view Opening = "[DATA] OpenURL(";
        for (const Log::Entry& entry : log())
            if (entry.message.starts_with(Opening))
                return entry.message.substr(Opening.size(), entry.message.size() - Opening.size() - 1);
        return {};
    }

    // Call it after the import is triggered but before the old game is gone. The reference turns
    // false when that game is destroyed; taken too late, it would hold the new game and the wait
    // would not end.
    void untilRestarted() {
        const engine::Ref<QuellmoorGame> old = QuellmoorGame::Instance;
        until([&] { return !old; }, "the game restarts");
        untilMap();
    }

    // A length of four bytes in the machine's own order, then the bytes. With extraLength the
    // block claims more bytes than it carries.
    static std::string block(std::string_view bytes, std::uint32_t extraLength = 0) {
        const std::uint32_t length = bytes.size() + extraLength;
        return std::string(reinterpret_cast<const char*>(&length), sizeof length).append(bytes);
    }
};

TEST_F(TransferTest, ATextMadeInOneFolderIsAppliedInAnother) {
    startOnMap();
    QuellmoorGame::Instance->itemStore->grant(ItemIndex::Quake, 39);
    save().levelRanks[30] = 2;
    std::fill_n(save().levelUnlockedFlags.begin(), 10, true); // Short of the challenge event, which would pop up.
    openDialog();
    tap("Sending/Next");
    tap("Export");
    EXPECT_EQ(textOf("Transfer Code"), loggedText());
    EXPECT_EQ(device::phone().clipboard(), loggedText());
    device::phone().copyToClipboard("");
    tap("Made Code/Copy");
    EXPECT_EQ(device::phone().clipboard(), loggedText());
    quit();

    const TemporaryFolder other;
    // Without the recursive option this copies the files of the folder but not its subfolders.
    std::filesystem::copy(Files::executableFolder() / "test-saves/settled", other.path());
    launch({other.path()});
    untilMap();
    openDialog();
    tap("Receiving/Code");
    // With its first four characters gone the text must be refused: the dialog stays and the rank
    // is unchanged.
    type(loggedText().substr(4));
    tap("Import");
    wait(1);
    ASSERT_TRUE(visible("Transfer Dialog"));
    EXPECT_EQ(save().levelRanks[30], 0);

    findVisible("Receiving/Code").at(0)->require<TextInput>().setText("");
    tap("Receiving/Code");
    type(loggedText());
    tap("Import");
    // The old game may still show its map, so its end is awaited before the map.
    until([] { return !QuellmoorGame::Instance; }, "the game restarts");
    untilMap();
    EXPECT_EQ(QuellmoorGame::Instance->itemStore->GetItemAmount(ItemIndex::Quake), 42);
    EXPECT_EQ(LocalSaveGame::load().levelRanks[30], 2);
    EXPECT_EQ(save().highestLevel, 9);
}

TEST_F(TransferTest, ARecordThatPointsOutsideTheGameIsRepaired) {
    startOnMap();
    GameSave odd = save();
    odd.highestLevel = odd.lastLevelIndex = 1'000'000;
    openDialog();
    tap("Receiving/Code");
    type(*BinarySaveGame::toTransferText(odd));
    tap("Import");
    // The restart proves that the record was accepted; the bound below would hold for the
    // untouched save as well.
    until([] { return !QuellmoorGame::Instance; }, "the game restarts");
    untilMap();
    EXPECT_LT(LocalSaveGame::load().highestLevel, GameSave::LEVEL_COUNT);
}

TEST_F(TransferTest, StarsPastWhatTheLevelsGiveAreReadAsTheMostAndOweNoMoreThanThat) {
    startOnMap();
    GameSave starry = save();
    // Two such ranks already overflow an int when added, so a total is sound only over capped
    // ranks.
    starry.levelRanks.fill(std::numeric_limits<int>::max());
    starry.accumulatedStars = std::numeric_limits<int>::max();
    openDialog();
    tap("Receiving/Code");
    type(*BinarySaveGame::toTransferText(starry));
    tap("Import");
    untilRestarted();
    EXPECT_THAT(save().levelRanks, Each(3));
    EXPECT_EQ(save().accumulatedStars, GameSave::MostStars);
    EXPECT_TRUE(logged("past what play can reach"));
    const int owed = save().pendingCompensationCrystals;
    EXPECT_GT(owed, 0);
    EXPECT_LE(owed, GameSave::MostCompensationCrystals);
    EXPECT_LE(QuellmoorGame::Instance->itemStore->GetItemAmount(ItemIndex::StarKey), 50);
}

TEST_F(TransferTest, OnlyAWholeSaveRecordIsHandedOverAndOnlyOnce) {
    startOnMap();
    GameSave older = save();
    older.levelRanks[30] = 2;
    // This local hides the fixture's type(), which cannot be called by its plain name in this
    // test.
    const std::string type = block(KDTransferAppTool::RecordType), fields = LocalSaveGame::toJson(older);
    KDTransferAppTool& tool = KDTransferAppTool::Instance();
    tool.CheckAppTransfer();
    EXPECT_TRUE(logged("[Update App] CheckOldAppTransfer"));

    tool.Base64ToGameSaveStr("not base64");
    // In turn: another type name, one byte too few, a huge length with nothing behind it, an array
    // instead of an object, no second block, and a record padded with 1,048,576 spaces. Trailing
    // spaces are valid JSON, so only size sets the last apart.
    for (const std::string& stream :
         {block("System.Process") + block(fields), type + block(fields, 1), type + block("", 0xFFFF'FFFF),
          type + block("[1]"), type, type + block(fields + std::string(1 << 20, ' '))})
        tool.Base64ToGameSaveStr(Codec::toBase64(stream));
    EXPECT_EQ(save().levelRanks[30], 0);

    tool.Base64ToGameSaveStr(Codec::toBase64(type + block(fields)));
    untilRestarted();
    // The first handover still counts after the restart: this record changes nothing and reports
    // no second event.
    tool.Base64ToGameSaveStr(Codec::toBase64(type + block("{}")));
    EXPECT_EQ(save().levelRanks[30], 2);
    EXPECT_THAT(reported("qm_transfer"), ElementsAre(R"({"type":"1"})"));
}

} // namespace
} // namespace Tarvend::Quellmoor
