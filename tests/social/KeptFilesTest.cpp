// Every file that holds what a player owns, through every damage beside a whole backup.

#include "SocialFixtures.h"
#include "core/Constants.h"
#include "engine/io/JsonRecord.h"

#include <set>

namespace Tarvend::Quellmoor {
namespace {

namespace fs = std::filesystem;

class KeptFilesTest : public KeptFilesOfAPlayer {
protected:
    /// What the file holds a little after a launch from this text beside this backup, field by field when it is a
    /// record.
    Json launchedFrom(const std::string& name, const std::string& text, const std::string& backup) {
        quit();
        for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder()))
            if (entry.path().string().ends_with(".damaged"))
                fs::remove_all(entry.path());
        EXPECT_TRUE(Files::writeAtomically(dataFolder() / name, text));
        EXPECT_TRUE(Files::writeAtomically(dataFolder() / (name + ".bak"), backup));
        relaunch();
        wait(3.0f); // A damage may bring up a dialog, which is no loss.
        const std::string held = Files::read(dataFolder() / name).value_or("");
        const Json record = parseJson(held);
        return record.is_object() ? record : Json(held);
    }
};

/// Of the records that may hold fields the game did not always write, those that every record holds: the stored
/// preferences hold whatever the player has set, and always the language. Every field of the other records, the saved
/// game's among them, is one that every record of their version holds, none as null, and each is damaged in turn.
const std::map<std::string, std::set<std::string>> FieldsOfEveryVersion{
    {"preferences.json", {Constants::GAME_LANGUAGE}}};

/// The ways a kept file is found damaged: a text that parses with no fields, each field that every version wrote null
/// or of another type, a cut at each tenth, and one byte that can be in no JSON text.
std::vector<std::pair<std::string, std::string>> damagesOf(const std::string& name, const std::string& whole) {
    std::vector<std::pair<std::string, std::string>> damages{{"no fields", "{}"}};
    const auto some = FieldsOfEveryVersion.find(name);
    if (const Json record = parseJson(whole); record.is_object()) {
        for (const auto& [key, value] : record.items()) {
            if (some != FieldsOfEveryVersion.end() && !some->second.contains(key))
                continue;
            Json nulled = record, retyped = record;
            nulled[key] = nullptr;
            retyped[key] = value.is_string() ? Json(12345) : Json(toText(value));
            damages.emplace_back(key + " null", toText(nulled));
            damages.emplace_back(key + " of another type", toText(retyped));
        }
    }
    for (int tenth = 1; tenth < 10; ++tenth)
        damages.emplace_back(fmt::format("cut at {}0%", tenth), whole.substr(0, whole.size() * tenth / 10));
    std::string changed = whole;
    changed[changed.size() / 2] = '\xff';
    damages.emplace_back("one byte changed", changed);
    return damages;
}

TEST_F(KeptFilesTest, LongEveryDamageBesideAWholeBackupLosesNothingTheBackupHeld) {
    const std::set<std::string> kept = keptFiles();
    // Whatever the game keeps joins this walk by its backup; these are the ones it must at least keep.
    for (const char* name : {"GameSave.dat", "cash.json", "preferences.json", "social-account.json", "device-id"})
        EXPECT_TRUE(kept.contains(name)) << name;
    std::map<std::string, std::string> wholes;
    for (const std::string& name : kept)
        wholes[name] = Files::read(dataFolder() / name).value();
    for (const auto& [name, whole] : wholes) {
        // What every launch changes, such as the days on which the game was opened, is no loss.
        const Json undamaged = launchedFrom(name, whole, whole), again = launchedFrom(name, whole, whole);
        for (const auto& [damage, text] : damagesOf(name, whole)) {
            SCOPED_TRACE(name + ", " + damage);
            const Json launched = launchedFrom(name, text, whole);
            if (!undamaged.is_object()) {
                EXPECT_EQ(launched, undamaged);
            } else {
                for (const auto& [key, value] : undamaged.items())
                    if (again.value(key, Json()) == value)
                        EXPECT_EQ(launched.value(key, Json()), value) << key;
            }
            EXPECT_EQ(Files::read(dataFolder() / (name + ".damaged")), text) << "the damaged file is kept aside";
        }
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
