/*
 * Checks the phone's side of the game: the journal of calls, the device's id, the addresses it
 * agrees to open, and system screens built from fields and buttons. The tests call the device
 * directly and read the outcome from the journal, the visible objects or the scaled time.
 */
#include "device/Phone.h"
#include "device/SystemScreen.h"
#include "engine/io/Files.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;
using PhoneTest = EngineTest;

TEST_F(PhoneTest, TheJournalMasksSecretsAndStaysSmall) {
    // The ticks exceed 2^53, so a number passed through a double would lose its last digit.
    device::Journal::record("test", "signIn",
                            {{"user", "ann"}, {"accessToken", "abc"}, {"ticks", 639'000'000'000'000'001}});
    EXPECT_EQ(toText(journalled("signIn").at(0)), R"({"user":"ann","accessToken":"***","ticks":639000000000000001})");

    // These records hold three million characters in all. The file must stay within its limit and
    // still keep some of them.
    for (int i = 0; i < 30; ++i)
        device::Journal::record("test", "fill", {{"text", std::string(100'000, 'x')}});
    EXPECT_LE(std::filesystem::file_size(device::Journal::path()), device::Journal::MaxFileSize);
    EXPECT_THAT(journalled("fill"), Not(IsEmpty()));
}

TEST(DeviceId, BelongsToItsDataFolder) {
    // Runs an engine of its own for each call, so the second id from the same folder must come
    // from what the first run stored there.
    const auto idIn = [](const TemporaryFolder& folder) {
        const Engine run(0);
        Files::openDataFolder(folder.path());
        return parseJson(device::phone().getPara())["did"].get<std::string>();
    };
    const TemporaryFolder one, other;
    EXPECT_EQ(idIn(one), idIn(one));
    EXPECT_NE(idIn(one), idIn(other));
}

TEST_F(PhoneTest, OpensPagesButNoOtherFilesOrPrograms) {
    // A file, an option, a path out of the pages, an unknown page and an empty address must all
    // open nothing.
    for (const char* address : {"file:///etc/passwd", "--help", "page:../settings", "page:missing", ""})
        device::phone().openAddress(address);
    EXPECT_FALSE(visible("Web Page"));

    device::phone().openAddress("page:terms");
    EXPECT_THAT(textOf("Web Page"), HasSubstr("使用条款"));
    tap("Done");
    EXPECT_FALSE(visible("Web Page"));
}

TEST_F(PhoneTest, AScreenStopsTheGameAndCanBeReadAsItCloses) {
    namespace Screen = device::SystemScreen;
    std::string answer;
    Screen::open("Form", "Title", [&](Node card) {
        const engine::Ref<TextInput> name = Screen::field(card, "Name", "A");
        const engine::Ref<Toggle> loud = Screen::choice(card, "Loud", "Loud");
        // The button holds the field and the toggle by value and the answer by reference, so the
        // answer has to outlive the form. Both are read while the screen closes.
        Screen::button(card, "OK", "OK", {*card, [=, &answer] { answer = name->text() + (loud->isOn() ? "!" : ""); }});
    });
    tap("Name");
    // Typing adds to the "A" already in the field, which gives "Ann", and the toggle adds the "!".
    type("nn");
    tap("Loud");
    EXPECT_EQ(Time::scaled(), 0.0f);
    tap("OK");
    EXPECT_EQ(answer, "Ann!");
    step(2);
    EXPECT_GT(Time::scaled(), 0.0f);
}

} // namespace
} // namespace Tarvend::Quellmoor
