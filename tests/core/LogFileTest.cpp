/*
 * Checks how log records reach the file in the data folder and what happens when that file cannot
 * be made or grows too large. The tests start a KDLogHandler, write through the global Log and
 * read the file back while the handler is still running, so records must not linger in a buffer.
 */
#include "core/KDLogHandler.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

class LogFile : public EngineTest {
protected:
    static KDLogHandler& startHandler() {
        auto& handler = Object::create("KDLogHandler").add<KDLogHandler>();
        handler.StartSaveLogToFile();
        return handler;
    }

    // A missing file throws here instead of passing for an empty one.
    static std::string current() { return Files::read(Files::dataFolder() / "VantorLogs/vantor.log").value(); }
};

TEST_F(LogFile, RecordsAreWrittenAtOnceAndThePreviousRunIsKept) {
    // A tick is 100 nanoseconds, so 420,000 of them are the 42 milliseconds in the expected lines.
    Clock::simulate(DateTime::of(2027, 3, 3, 9, 5, 7) + TimeSpan{420'000});
    KDLogHandler& first = startHandler();
    Log::info("hello");
    // Starting twice must neither empty the file nor write later records double.
    first.StartSaveLogToFile();
    Log::write({Log::Kind::Warning, "careful", "here\nthere"});
    // The detail follows the message on lines of its own. The empty line after "hello" is a detail
    // without text.
    const std::string firstRun = "I/Vantor 03-03 09:05:07.042: hello\n\n"
                                 "W/Vantor 03-03 09:05:07.042: careful\nhere\nthere\n";
    EXPECT_EQ(current(), firstRun);

    first.StopSaveLogToFile();
    startHandler();
    EXPECT_EQ(current(), "");
    EXPECT_EQ(Files::read(Files::dataFolder() / "VantorLogs/vantor_last.log"), firstRun);
}

TEST_F(LogFile, AFileBeyondTheLimitIsBegunAfresh) {
    // The frame is all that surrounds a message: 29 characters from the kind to the space after
    // the colon, and two line breaks.
    constexpr std::size_t Limit = 5'242'880, Frame = 31;
    startHandler();
    Log::info("{}", std::string(Limit - Frame, 'x'));
    ASSERT_EQ(current().size(), Limit);
    // A file of exactly the limit is still appended to. This record takes it 32 bytes beyond, so
    // the next one starts a new file of 31 + 1 bytes.
    Log::info("a");
    EXPECT_GT(current().size(), Limit);
    Log::info("b");
    EXPECT_EQ(current().size(), Frame + 1);
}

TEST_F(LogFile, WithoutAFileObserversStillHear) {
    auto& handler = Object::create("KDLogHandler").add<KDLogHandler>();
    std::string heard;
    handler.OnCatchLog.add(handler, [&](const Log::Entry& entry) { heard = entry.message; });
    {
        // The data folder is a file for a while: nothing can be made in it.
        namespace fs = std::filesystem;
        const fs::path folder = Files::dataFolder(), away = folder.string() + ".away";
        fs::rename(folder, away);
        ASSERT_TRUE(Files::writeAtomically(folder, "no folder"));
        handler.StartSaveLogToFile();
        fs::remove(folder);
        fs::rename(away, folder);
    }
    EXPECT_THAT(heard, testing::StartsWith("Create log file failed: "));
    // The listener writes to a local variable and must be gone before that variable is.
    handler.OnCatchLog.clear();
}

TEST_F(LogFile, AFileInTheFoldersPlaceIsMovedAside) {
    ASSERT_TRUE(Files::writeAtomically(KDLogHandler::GetLogDir(), "a file in the folder's place"));
    startHandler();
    Log::info("hello");
    EXPECT_THAT(current(), testing::HasSubstr("hello"));
    // The file in the way keeps its content under a new name, so nothing of the user's is deleted.
    EXPECT_EQ(Files::read(KDLogHandler::GetLogDir().string() + ".damaged"), "a file in the folder's place");
}

} // namespace
} // namespace Tarvend::Quellmoor
