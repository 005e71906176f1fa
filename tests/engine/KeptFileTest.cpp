// A kept file and the one before it: a write never lets a record that holds nothing the game wrote push out a whole
// backup, and the backup is a file of its own, which a damage of the file in place does not reach.

#include "engine/io/KeptFile.h"
#include "engine/io/Files.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"
#include "support/Process.h"

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Tarvend::Quellmoor {
namespace {

namespace fs = std::filesystem;

using KeptFileWrites = EngineTest;

TEST_F(KeptFileWrites, ARecordInPlaceThatHoldsNothingTheGameWroteNeverBecomesTheBackup) {
    const std::string whole = R"({"coins": 12345, "registered": true})";
    const std::string written = R"({"coins": 0, "registered": false})";
    int run = 0;
    for (const auto& [damage, inPlace] : std::initializer_list<std::pair<const char*, std::string>>{
             {"no fields", "{}"},
             {"a field null", R"({"coins": null, "registered": true})"},
             {"a field of another type", R"({"coins": "12345", "registered": true})"},
             {"cut short", whole.substr(0, whole.size() / 2)},
             {"a key given twice", R"({"coins": 12345, "registered": true, "coins": 0})"},
             {"no JSON", "\xff"},
         }) {
        SCOPED_TRACE(damage);
        // A file of its own for each case, as this run has neither read nor written it.
        const KeptFile file(Files::dataFolder() / fmt::format("account-{}.json", ++run), "account",
                            holding({{"coins", KeptType::Number}, {"registered", KeptType::Bool}}));
        ASSERT_TRUE(Files::writeAtomically(file.backupPath(), whole));
        ASSERT_TRUE(Files::writeAtomically(file.path(), inPlace));

        EXPECT_TRUE(file.write(written));
        EXPECT_EQ(Files::read(file.backupPath()), whole) << "the whole backup stays";
        EXPECT_EQ(Files::read(file.path()), written);
        EXPECT_EQ(Files::read(file.path().string() + ".damaged"), inPlace) << "what was in place is kept aside";

        // What was written is whole, and becomes the backup at the next write.
        EXPECT_TRUE(file.write(whole));
        EXPECT_EQ(Files::read(file.backupPath()), written);
        EXPECT_EQ(Files::read(file.path()), whole);
    }
}

/// An account whose coins are counted, as long as a veteran's save.
class KeptAccount : public EngineTest {
protected:
    const KeptFile file{Files::dataFolder() / "account.json", "account", holding({{"coins", KeptType::Number}})};

    static std::string account(int coins) { return toText({{"coins", coins}, {"history", std::string(100'000, 'x')}}); }

    /// The coins that a read takes, from the file or its backup; -1 when neither is whole.
    int read() const {
        int coins = -1;
        file.read([&](const std::string& text) {
            coins = parseJson(text).value("coins", -1);
            return true;
        });
        return coins;
    }

    static int coinsIn(const fs::path& path) { return parseJson(Files::read(path).value_or("")).value("coins", -1); }

    /// That the backup is a file of its own, and that it holds what the next read takes when the file is emptied in
    /// place.
    void expectABackupOfItsOwn() const {
        struct stat ofFile {
        }, ofBackup{};
        ASSERT_EQ(::stat(file.path().c_str(), &ofFile), 0);
        ASSERT_EQ(::stat(file.backupPath().c_str(), &ofBackup), 0) << "a whole file has a backup";
        EXPECT_NE(ofFile.st_ino, ofBackup.st_ino);
        EXPECT_EQ(ofBackup.st_nlink, 1u);
        const int backup = coinsIn(file.backupPath());
        EXPECT_GE(backup, 0) << "the backup is whole";
        fs::resize_file(file.path(), 0);
        EXPECT_EQ(read(), backup);
    }

    void removeWhatWasKeptAside() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(Files::dataFolder()))
            if (entry.path().string().find(".damaged") != std::string::npos)
                fs::remove_all(entry.path());
    }
};

/// A game killed at any moment of a write, of a read that puts the backup in the file's place, or of one that makes a
/// damaged backup anew, leaves what either file held whole, in two files of their own.
TEST_F(KeptAccount, LongSeriesOfKillsWhileWritingOrRestoringLosesNothingEitherFileHeldWhole) {
    SeriesOfWrites writing;
    enum Step { Writing, Restoring, MakingTheBackupAnew };
    // Each read is prepared from a damaged file or backup beside a whole one, and given as long as it takes
    // undisturbed.
    const auto prepare = [&](Step step) {
        removeWhatWasKeptAside();
        const bool fileWhole = step == MakingTheBackupAnew;
        ASSERT_TRUE(Files::writeAtomically(file.path(), fileWhole ? account(8) : account(8).substr(0, 50'000)));
        ASSERT_TRUE(Files::writeAtomically(file.backupPath(), fileWhole ? account(7).substr(0, 50'000) : account(7)));
    };
    const auto readInAChild = [&](std::optional<std::chrono::microseconds> killAfter) {
        const pid_t reader = fork();
        if (reader == 0) {
            read();
            _exit(0);
        }
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            ::kill(reader, SIGKILL);
        }
        waitpid(reader, nullptr, 0);
    };
    std::array<int, 3> readMicroseconds{};
    for (const Step step : {Restoring, MakingTheBackupAnew}) {
        prepare(step);
        const auto started = std::chrono::steady_clock::now();
        readInAChild(std::nullopt);
        readMicroseconds[step] = static_cast<int>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
    }

    for (int kill = 0; kill < 150; ++kill) {
        const auto step = static_cast<Step>(kill % 3);
        SCOPED_TRACE(testing::Message() << "kill " << kill << ", step " << step);
        if (step == Writing) {
            removeWhatWasKeptAside();
            const int last = writing.killWhileWriting([this](int coins) { (void)file.write(account(coins)); },
                                                      std::chrono::microseconds(rng().range(0, 5000)));
            const int found = read();
            ASSERT_THAT(found, testing::AnyOf(last, last - 1));
            ASSERT_THAT(coinsIn(file.backupPath()), testing::AnyOf(found, found - 1));
        } else {
            prepare(step);
            readInAChild(std::chrono::microseconds(rng().range(0, readMicroseconds[step])));
            ASSERT_EQ(read(), step == Restoring ? 7 : 8);
        }
        expectABackupOfItsOwn();
        if (HasFailure())
            return;
    }
}

TEST_F(KeptAccount, AWriteThatTheDiskRefusesLeavesTheBackupAFileOfItsOwn) {
    ASSERT_TRUE(file.write(account(1)));
    ASSERT_TRUE(file.write(account(2)));
    {
        const FileSizeLimit full(account(3).size() / 2);
        EXPECT_FALSE(file.write(account(3)));
    }
    EXPECT_EQ(coinsIn(file.path()), 2);
    EXPECT_EQ(coinsIn(file.backupPath()), 1);
    expectABackupOfItsOwn();
}

} // namespace
} // namespace Tarvend::Quellmoor
