// A kept file and the one before it: a write never lets a record that holds nothing the game wrote push out a whole
// backup.

#include "engine/io/KeptFile.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"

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

} // namespace
} // namespace Tarvend::Quellmoor
