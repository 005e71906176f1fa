// The stored preferences that the game knows, read when neither the store nor its backup is whole.

#include "core/StoredPreferences.h"
#include "core/Constants.h"
#include "core/KDUtility.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Preferences.h"
#include "support/Fixtures.h"

#include <set>

namespace Tarvend::Quellmoor {
namespace {

using StoredPreferences = EngineTest;

TEST_F(StoredPreferences, AMarkOfAGrantThatBothStoresLostIsReadAsMadeNowAndNothingElseIsMade) {
    // Each mark whose loss would grant again: the skull ball's trial, the transfer of an old installation, and the
    // times of the last videos that gave a bonus game or a heart.
    const std::map<std::string, Json> spent{{Constants::TRY_SKULLBALL, 1},
                                            {"alreadyTransferData", 1},
                                            {Constants::BONUS_ADS_TIMEKEY, KDUtility::nowSeconds()},
                                            {Constants::UNLIMITEDLIFE_ADS_TIMEKEY, KDUtility::nowSeconds()}};
    Preferences::declareKeys(knownPreferences());
    // Cut before any of them, in both files.
    const std::string cut = R"({"language": "Chinese", "gdpr": 1, "musicOff": 1, "x)";
    for (const char* name : {"preferences.json", "preferences.json.bak"})
        ASSERT_TRUE(Files::writeAtomically(Files::dataFolder() / name, cut));
    EXPECT_EQ(Preferences::getInt("gdpr", -1), 1);
    const std::set<std::string> held{"language", "gdpr", "musicOff"};
    for (const KeptField& field : knownPreferences()) {
        SCOPED_TRACE(field.name);
        const auto mark = spent.find(field.name);
        EXPECT_EQ(bool(field.whenLost), mark != spent.end());
        if (mark == spent.end())
            EXPECT_EQ(Preferences::has(field.name), held.contains(field.name)) << "nothing else is made";
        else
            EXPECT_EQ(Preferences::getLong(field.name, -1), mark->second.get<std::int64_t>());
    }
    Preferences::declareKeys({});
}

} // namespace
} // namespace Tarvend::Quellmoor
