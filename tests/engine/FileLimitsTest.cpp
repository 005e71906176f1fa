// What a JSON file may be, read or written: never more than can be read again, never a pipe or a device.

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Preferences.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"
#include "support/LoggedMessages.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Tarvend::Quellmoor {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using JsonFileLimits = EngineTest;

/// What `readJsonFile` gives, from a child process that must be done in two seconds: "hung" when it is not.
/// Whether a reading, in a child that is given 2 s, read the file, refused it or hung.
std::string readInAChild(const fs::path& file, std::optional<std::string> (*read)(const fs::path&)) {
    // The reading runs in a process of its own, since an open or a read that blocks can't be
    // broken off from within; only the exit status comes back.
    const pid_t reader = fork();
    // The child leaves through _exit, so that it doesn't run on into the rest of the test or the
    // exit handlers it shares with the parent. 0 stands for a text, 1 for none.
    if (reader == 0)
        _exit(read(file) ? 0 : 1);
    int status = 0;
    // 200 ticks of 10 ms make the two seconds. With WNOHANG, waitpid gives 0 while the child runs
    // and its id once it has ended, which breaks the loop early and fills status.
    for (int tick = 0; tick < 200 && waitpid(reader, &status, WNOHANG) == 0; ++tick)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A child already reaped by the loop gives -1 here, not 0, so its status stays as it was and
    // is judged below.
    if (waitpid(reader, &status, WNOHANG) == 0) {
        kill(reader, SIGKILL);
        // This wait may block, as SIGKILL can't be ignored; it reaps the child, which would
        // otherwise stay a zombie.
        waitpid(reader, &status, 0);
        return "hung";
    }
    return WIFEXITED(status) ? (WEXITSTATUS(status) == 0 ? "read" : "refused") : "ended by a signal";
}

TEST_F(JsonFileLimits, APipeOrADeviceIsRefusedAtOnceAndARegularFileIsReadThroughALink) {
    const fs::path folder = Files::dataFolder();
    ASSERT_TRUE(Files::writeAtomically(folder / "regular.json", "{}"));
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((folder / "pipe with a writer").c_str(), 0600), 0);
    // O_RDWR makes this process a writer of the pipe without waiting for a reader. With "{}" in it
    // and the writer still open, a plain read would get two bytes and then wait for an end that
    // doesn't come, so the refusal can't rest on the pipe being empty.
    const int writer = open((folder / "pipe with a writer").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "{}", 2), 2);
    for (const auto& [name, target] : {std::pair<std::string, fs::path>{"link to a file", folder / "regular.json"},
                                       {"link to a pipe", folder / "pipe"},
                                       {"link to zeros", "/dev/zero"}})
        fs::create_symlink(target, folder / name);

    const LoggedMessages log;
    for (const auto& [name, outcome] :
         std::initializer_list<std::pair<std::string, std::string>>{{"regular.json", "read"},
                                                                    {"link to a file", "read"},
                                                                    {"pipe", "refused"},
                                                                    {"pipe with a writer", "refused"},
                                                                    {"link to a pipe", "refused"},
                                                                    {"link to zeros", "refused"},
                                                                    {"missing", "refused"}})
        for (const auto read : {&readJsonFile, &Files::read}) // Every other file of the data folder, too.
            EXPECT_EQ(readInAChild(folder / name, read), outcome) << name;
    close(writer);

    // Read in this process now, as the children above have shown that it doesn't hang. What they
    // logged went into their own copies of the memory, so log holds just the messages of these two
    // calls.
    EXPECT_FALSE(readJsonFile("/dev/zero"));
    EXPECT_FALSE(readJsonFile(folder));
    EXPECT_THAT(log.messages(), testing::ElementsAre(HasSubstr("/dev/zero is not read: it is no regular file"),
                                                     HasSubstr(folder.string() + " is not read")));
}

TEST_F(JsonFileLimits, WhatWouldNotBeReadAgainIsNotWrittenAndTheFileStays) {
    const fs::path file = Files::dataFolder() / "record.json";
    ASSERT_TRUE(writeJsonFile(file, "{\"last\": \"good\"}"));
    // Exactly LongestJsonText bytes is still allowed. Spaces are no JSON, but writing and reading
    // go by length here, not by syntax.
    EXPECT_TRUE(writeJsonFile(file, std::string(LongestJsonText, ' ')));
    EXPECT_TRUE(readJsonFile(file));
    // The spaces have replaced the good record, so it is put back for the refusals to leave in
    // place.
    ASSERT_TRUE(writeJsonFile(file, "{\"last\": \"good\"}"));
    for (const std::size_t size : {LongestJsonText + 1, std::size_t{20'000'000}}) {
        const Files::Outcome refused = writeJsonFile(file, std::string(size, ' '));
        EXPECT_FALSE(refused);
        EXPECT_EQ(occurrences(refused.error, file.string()), 1) << refused.error;
        EXPECT_THAT(refused.error, HasSubstr(std::to_string(size)));
        EXPECT_EQ(readJsonFile(file), "{\"last\": \"good\"}");
    }
}

TEST(PreferencesLimits, TooLongAStoreIsNotWrittenAndAFailingWriteIsLoggedOnceUntilOneSucceeds) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "preferences.json";
    {
        // Nothing is flushed in this run: the value reaches the file by the time the engine ends,
        // and the next run counts on it.
        const Engine engine(0);
        Files::openDataFolder(folder.path());
        Preferences::setInt("musicOff", 1);
    }
    {
        const Engine engine(0);
        Files::openDataFolder(folder.path());
        const LoggedMessages log;
        // The value alone fills the limit, so its key and the braces take the store past it.
        Preferences::setString("long", std::string(LongestJsonText, 'x'));
        Preferences::flush();
        Preferences::setInt("count", 1);
        Preferences::flush();
        EXPECT_EQ(parseJson(readJsonFile(file).value_or("{}")).value("musicOff", -1), 1);
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_EQ(occurrences(log.messages()[0], file.string()), 1) << log.messages()[0];

        Preferences::remove("long");
        constexpr std::size_t TooShort = 8;
        // An optional, so that the limit can be lifted and set again in mid-run. Declared after
        // the engine, it is destroyed before it, which lets the last write at the engine's end go
        // through.
        auto full = std::make_optional<FileSizeLimit>(TooShort);
        for (int frame = 2; frame < 8; ++frame) {
            Preferences::setInt("count", frame);
            Preferences::flush();
        }
        EXPECT_EQ(log.messages().size(), 1u) << "the same failure, once";
        // With the limit lifted, this flush succeeds; the next failure is then a new one and gets
        // the second message.
        full.reset();
        Preferences::setInt("count", 8);
        Preferences::flush();
        full.emplace(TooShort);
        Preferences::setInt("count", 9);
        Preferences::flush();
        EXPECT_EQ(log.messages().size(), 2u) << "a success ends the failure that was logged";
    }
    const Engine engine(0);
    Files::openDataFolder(folder.path());
    EXPECT_EQ(Preferences::getInt("musicOff", -1), 1);
    EXPECT_EQ(Preferences::getInt("count", -1), 9) << "the failed write is tried again, at the end of the run";
}

} // namespace
} // namespace Tarvend::Quellmoor
