// Every file that holds what a player owns, through every damage beside a whole backup.

#include "SocialFixtures.h"
#include "core/Constants.h"
#include "core/StoredPreferences.h"
#include "engine/io/JsonRecord.h"
#include "support/HeldWhole.h"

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

/// Of the records that may hold fields the game did not always write, those that every record holds, or that the game
/// knows: the stored preferences hold whatever the player has set, and always the language. Every field of the other
/// records, the saved game's among them, is one that every record of their version holds, none as null, and each is
/// damaged in turn.
std::set<std::string> fieldsToDamage(const std::string& name) {
    std::set<std::string> known;
    if (name == "preferences.json")
        for (const KeptField& field : knownPreferences())
            known.insert(field.name);
    return known;
}

/// The ways a kept file is found damaged: a text that parses with no fields, each field that every version wrote or
/// that the game knows null or of another type, each fixed list one entry short, a key given twice, a cut at each
/// twentieth, and one byte that can be in no JSON text.
std::vector<std::pair<std::string, std::string>> damagesOf(const std::string& name, const std::string& whole) {
    std::vector<std::pair<std::string, std::string>> damages{{"no fields", "{}"}};
    const std::set<std::string> some = fieldsToDamage(name);
    if (const Json record = parseJson(whole); record.is_object()) {
        // A known key that the store does not hold yet is damaged in the same ways, as one it holds.
        std::vector<std::pair<std::string, Json>> fields;
        for (const auto& [key, value] : record.items())
            if (some.empty() || some.contains(key))
                fields.emplace_back(key, value);
        if (name == "preferences.json")
            for (const KeptField& field : knownPreferences())
                if (!record.contains(field.name))
                    fields.emplace_back(field.name, field.type == KeptType::Text ? Json("") : Json(0));
        // A known key holding a number that the game never writes there: a fraction, and one past either end.
        if (name == "preferences.json")
            for (const KeptField& field : knownPreferences())
                if (const auto within = field.wholeWithin) {
                    const auto [least, most] = *within;
                    std::vector<Json> misfits{Json(static_cast<double>(least)), Json(1e10)};
                    if (least > std::numeric_limits<std::int64_t>::min())
                        misfits.emplace_back(least - 1);
                    if (most < std::numeric_limits<std::int64_t>::max())
                        misfits.emplace_back(most + 1);
                    for (const Json& value : misfits) {
                        Json misfit = record;
                        misfit[field.name] = value;
                        damages.emplace_back(field.name + " as " + toText(value), toText(misfit));
                    }
                }
        for (const auto& [key, value] : fields) {
            Json nulled = record, retyped = record;
            nulled[key] = nullptr;
            retyped[key] = value.is_string() ? Json(12345) : Json(toText(value));
            damages.emplace_back(key + " null", toText(nulled));
            damages.emplace_back(key + " of another type", toText(retyped));
            if (value.is_array() && !value.empty() && name == "GameSave.dat" && key != "unpaidBoxRewards") {
                Json shorter = record;
                shorter[key].erase(shorter[key].size() - 1);
                damages.emplace_back(key + " one entry short", toText(shorter));
            }
        }
        const std::string firstKey = record.begin().key();
        const Json& firstValue = record.begin().value();
        std::string twice = whole;
        const Json other = firstValue.is_number() ? Json(0) : firstValue.is_string() ? Json("") : Json(nullptr);
        twice.insert(twice.rfind('}'), fmt::format(",\"{}\":{}", firstKey, toText(other)));
        damages.emplace_back(firstKey + " given twice", twice);
    }
    for (int twentieth = 1; twentieth < 20; ++twentieth)
        damages.emplace_back(fmt::format("cut at {}%", twentieth * 5), whole.substr(0, whole.size() * twentieth / 20));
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

TEST_F(KeptFilesTest, LongEveryKeptFileAndItsBackupCutAtAnyByteKeepEveryFieldTheCutHeldWhole) {
    std::set<std::string> kept = keptFiles();
    // The save is cut at every byte through its salvage alone, which takes less than a launch for each.
    kept.erase("GameSave.dat");
    for (const char* name : {"cash.json", "preferences.json", "social-account.json", "device-id"})
        EXPECT_TRUE(kept.contains(name)) << name;
    for (const std::string& name : kept) {
        const std::string whole = Files::read(dataFolder() / name).value();
        const Json undamaged = launchedFrom(name, whole, whole), again = launchedFrom(name, whole, whole);
        // A file that is no record holds one field, itself.
        const std::vector<HeldField> fields =
            undamaged.is_object() ? fieldsOfText(whole) : std::vector{HeldField{"", whole, whole.size()}};
        std::vector<std::string> lost;
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const Json launched = launchedFrom(name, whole.substr(0, cut), whole.substr(0, cut));
            for (const HeldField& field : fields) {
                // What every launch changes, such as the days on which the game was opened, is no loss.
                const Json& value = undamaged.is_object() ? undamaged.value(field.key, Json()) : undamaged;
                if (field.isWholeIn(cut) && value == (again.is_object() ? again.value(field.key, Json()) : again) &&
                    (launched.is_object() ? launched.value(field.key, Json()) : launched) != value)
                    lost.push_back(fmt::format("{} of {} at {}", field.key, name, cut));
            }
        }
        EXPECT_THAT(lost, testing::IsEmpty()) << name << ": " << lost.size() << " fields held whole are lost";
    }
}

TEST_F(KeptFilesTest, LongWhenNeitherFileIsWholeNothingGrantedOnceIsOfferedAgain) {
    // What a launch grants or marks once, and must not again: the compensation, the first launch, the star keys made
    // from stardust, and the new player's packet.
    const auto granted = [](const Json& save) {
        return std::tuple(save.value("oldCrystalCalculated", false), save.value("oldCrystalRewarded", false),
                          save.value("pendingCompensationCrystals", -1), save.value("starkeyLevel", -1));
    };
    // A player some way in, who has made star keys of stardust.
    GameSave& save = *app().gameSave;
    save.highestLevel = save.lastLevelIndex = 7;
    std::fill_n(save.levelRanks.begin(), 7, 3);
    std::fill_n(save.levelUnlockedFlags.begin(), 8, true);
    save.accumulatedStars = 21;
    save.lastRewardStars = 20;
    save.starkeyLevel = save.itemAmounts[ItemIndex::StarKey] = 8;
    save.itemAmounts[ItemIndex::Stardust] = 4;
    app().itemStore->readLocal();
    app().saveGame();
    for (const char* name : {"GameSave.dat", "cash.json"}) {
        const std::string whole = Files::read(dataFolder() / name).value();
        const Json before = launchedFrom(name, whole, whole);
        for (int twentieth = 1; twentieth < 20; ++twentieth) {
            SCOPED_TRACE(fmt::format("{}, both cut at {}%", name, twentieth * 5));
            const std::string cut = whole.substr(0, whole.size() * twentieth / 20);
            const Json launched = launchedFrom(name, cut, cut);
            if (std::string_view(name) == "cash.json") {
                // An account of which nothing was read is written again only once it changes.
                EXPECT_TRUE(!launched.is_object() || launched.value("registered", false) ||
                            launched.value("walletCents", 0) == 0)
                    << "the packet is paid again only with the wallet it was paid into lost";
            } else if (!app().isFirstTimeRun) {
                EXPECT_EQ(granted(launched), granted(before));
                EXPECT_FALSE(visible("Compensation"));
                EXPECT_LE(launched["itemAmounts"][ItemIndex::StarKey], before["itemAmounts"][ItemIndex::StarKey]);
            }
        }
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
