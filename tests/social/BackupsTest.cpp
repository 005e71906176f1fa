// Every file that holds what a player owns keeps a backup of its own, however the backup came to be: a damage of the
// one in place never reaches the other.

#include "SocialFixtures.h"

#include <fstream>
#include <sys/stat.h>

namespace Tarvend::Quellmoor {
namespace {

namespace fs = std::filesystem;

class KeptBackups : public KeptFilesOfAPlayer {
protected:
    /// A launch of the game, from its files as they are, until it has had time to write what it writes.
    void launch() {
        relaunch();
        wait(3.0f); // A damage may bring up a dialog, which is no loss.
        quit();
    }

    /// The lines logged since the one at `from` that say this.
    long timesLogged(std::size_t from, std::string_view text) const {
        return std::count_if(log().begin() + static_cast<std::ptrdiff_t>(from), log().end(),
                             [&](const Log::Entry& entry) { return entry.message.find(text) != std::string::npos; });
    }
};

/// Replaces a file with one that holds the first half of it, as a failing disk leaves it.
void cutInHalf(const fs::path& file) {
    const std::string whole = Files::read(file).value();
    ASSERT_TRUE(Files::writeAtomically(file, whole.substr(0, whole.size() / 2)));
}

/// How a backup comes to be, from a game that has quit.
const std::vector<std::pair<std::string, std::function<void(const fs::path& file, const fs::path& backup)>>> Ways{
    {"a write after the first", [](const fs::path&, const fs::path&) {}},
    {"a restore at load", [](const fs::path& file, const fs::path&) { cutInHalf(file); }},
    {"a damaged backup made anew at load", [](const fs::path&, const fs::path& backup) { cutInHalf(backup); }},
    {"what neither of two cut files holds whole",
     [](const fs::path& file, const fs::path& backup) { cutInHalf(file), cutInHalf(backup); }},
    {"a first write", [](const fs::path& file, const fs::path& backup) { fs::remove(file), fs::remove(backup); }},
};

/// The ways a file is damaged where it stands, through its own name: whatever else names the same bytes changes too.
const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> DamagesInPlace{
    {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
    {"truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
    {"overwritten",
     [](const fs::path& file) {
         std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << std::string(fs::file_size(file), '#');
     }},
};

TEST_F(KeptBackups, LongEveryBackupIsAFileOfItsOwnThatADamageInPlaceOfTheOtherDoesNotReach) {
    const std::set<std::string> kept = keptFiles();
    for (const char* name : {"GameSave.dat", "cash.json", "preferences.json", "social-account.json", "device-id"})
        EXPECT_TRUE(kept.contains(name)) << name;
    quit();
    for (const std::string& name : kept) {
        const fs::path file = dataFolder() / name, backup = dataFolder() / (name + ".bak");
        for (const auto& [way, make] : Ways) {
            SCOPED_TRACE(name + ", " + way);
            make(file, backup);
            launch();
            if (!Files::exists(file))
                continue; // This launch wrote nothing of it, and there is nothing to lose.
            struct stat ofFile {
            }, ofBackup{};
            ASSERT_EQ(::stat(file.c_str(), &ofFile), 0);
            ASSERT_EQ(::stat(backup.c_str(), &ofBackup), 0) << "a kept file has a backup";
            EXPECT_NE(ofFile.st_ino, ofBackup.st_ino);
            EXPECT_EQ(ofBackup.st_nlink, 1u);
            for (const auto& [damaged, other] : {std::pair{file, backup}, {backup, file}}) {
                const std::string held = Files::read(damaged).value(), otherHeld = Files::read(other).value();
                for (const auto& [damage, apply] : DamagesInPlace) {
                    apply(damaged);
                    EXPECT_EQ(Files::read(other), otherHeld) << damaged.filename() << " " << damage;
                    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << held; // In place again.
                }
            }
            // The backup is whole, and takes the place of a file emptied in place.
            const std::size_t logged = log().size();
            fs::resize_file(file, 0);
            launch();
            EXPECT_EQ(timesLogged(logged, "and the one before it takes its place"), 1);
            EXPECT_EQ(timesLogged(logged, "nor its backup can be read"), 0);
            for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder()))
                if (entry.path().string().find(".damaged") != std::string::npos)
                    fs::remove_all(entry.path());
        }
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
