/*
 * Checks how a player's record is written, read back, repaired and moved between devices. A record
 * goes to a JSON file with a backup of the one before it, to a fixed binary image, or to a
 * transfer text made from that image by compression, encryption and Base64. A load tries the file,
 * then the backup, then whatever can be salvaged from damaged text, and only then begins a new
 * record. The tests share the files in the data folder and the state that `LocalSaveGame` keeps
 * about its last load, such as `lostProgress()`, so they remove `.damaged` copies between cases
 * and read that state right after the load it describes.
 */
#include "core/ItemType.h"
#include "core/save/BinaryHelper.h"
#include "core/save/BinarySaveGame.h"
#include "core/save/LocalSaveGame.h"
#include "economy/SafeBoxDialog.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"
#include "support/HeldWhole.h"
#include "support/LoggedMessages.h"
#include "support/SaveRecords.h"

#include <climits>
#include <set>

namespace Tarvend::Quellmoor {
namespace {

namespace fs = std::filesystem;

// Gives each test a way to put any text in the save file, a record that differs from a new one,
// and the binary image of a record for comparing.
class Save : public EngineTest {
protected:
    // Writes the file directly, past `LocalSaveGame::save`, so the backup stays as it was and the
    // text need not be a record. It returns void because ASSERT_TRUE leaves the function without a
    // value; a failure ends this helper only, and the test goes on.
    static void store(std::string_view text) { ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::savePath(), text)); }

    /// A record in which no stored field has its default, and no two numbers are alike.
    static GameSave unusualSave() {
        // Flattening turns the record into one list of paths and plain values, so a single loop
        // reaches the numbers inside lists too. An empty list flattens to null and is passed over
        // by the loop, which is why the two lists of varying length are filled by hand further
        // down.
        Json values = parseJson(LocalSaveGame::toJson({})).flatten();
        int number = 1000;
        for (auto& [path, value] : values.items()) {
            // The opposite of the default, so that a flag which is not stored, or is lost on
            // reading, can be told from one that came back.
            if (value.is_boolean())
                value = !value.get<bool>();
            else if (value.is_string())
                value = path;
            else if (value.is_number())
                value = path.starts_with("/guid") || path.starts_with("/padding") ? ++number % 256 : ++number;
        }
        // Read through the game's own reader, so the record already holds what the reader's bounds
        // leave of these numbers, for instance no more than 3 stars for a level. That is why a
        // second reading can give an equal record. `value()` throws if the text is refused.
        GameSave save = LocalSaveGame::fromJson(toText(unflattenedRecord(values))).value();
        save.bossThemesCleared = {2};
        save.unpaidBoxRewards = {{"trial", 4, 1, "Chest", "Daily"}, {"", 1, 700, "", ""}};
        save.lastLoginTicks = 639'000'000'000'000'001; // More digits than a double holds.
        return save;
    }

    static std::string imageOf(const GameSave& save) {
        std::string image(GameSave::DATA_SIZE, '\0');
        // `toBytes` returns the number of bytes written, here the whole of the image. The check is
        // an EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(BinarySaveGame::toBytes(image, save), 4584);
        return image;
    }
};

TEST_F(Save, EveryStoredFieldComesBack) {
    const GameSave save = unusualSave();
    LocalSaveGame::save(save);
    // The number of keys in the file. A field added to or dropped from the stored record changes
    // it, and with it the other count of 118 further down.
    EXPECT_EQ(parseJson(*Files::read(LocalSaveGame::savePath())).size(), 118u);
    EXPECT_EQ(LocalSaveGame::load(), save);
    EXPECT_FALSE(LocalSaveGame::justPerformedUpdate());
}

TEST_F(Save, AnUnchangedRecordIsNotWrittenAgain) {
    GameSave save;
    LocalSaveGame::save(save);
    // With the file gone, its absence after the next call shows that nothing was written. An equal
    // record is recognised without looking at the file.
    fs::remove(LocalSaveGame::savePath());
    LocalSaveGame::save(save);
    EXPECT_FALSE(LocalSaveGame::hasSaveFile());
    // The last entry of a long list is changed, so a comparison that stopped early would miss it
    // and leave the file unwritten.
    ++save.levelRanks.back();
    LocalSaveGame::save(save);
    EXPECT_TRUE(LocalSaveGame::hasSaveFile());
}

TEST_F(Save, AFailedWriteLeavesTheOldFileAndIsTriedAgain) {
    LocalSaveGame::save({.highestLevel = 1});
    const GameSave newer{.highestLevel = 2};
    {
        // Room for half of the new text only, so the write breaks off in the middle. The limit
        // ends with this block, before the second attempt.
        const FileSizeLimit full(LocalSaveGame::toJson(newer).size() / 2);
        LocalSaveGame::save(newer);
    }
    EXPECT_EQ(LocalSaveGame::LoadGameSaveFromFile(LocalSaveGame::savePath()).highestLevel, 1);
    // The same record as in the failed attempt. It must not count as already written, or the
    // player's progress would stay out of the file until something else changed.
    LocalSaveGame::save(newer);
    EXPECT_EQ(LocalSaveGame::load(), newer);
}

TEST_F(Save, AnUnreadableFileIsKeptAsideAndTheOneBeforeItTakesItsPlace) {
    LocalSaveGame::save({.highestLevel = 3});
    // The second save moves the first one to the backup: the file now holds level 4 and the backup
    // level 3. The text stored next lacks its closing brace, so the 3 read below can come only
    // from the backup.
    LocalSaveGame::save({.highestLevel = 4});
    store(R"({"highestLevel": 5)");
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 3);
    EXPECT_FALSE(LocalSaveGame::lostProgress());
    EXPECT_EQ(Files::read(LocalSaveGame::savePath().string() + ".damaged"), R"({"highestLevel": 5)");
    EXPECT_EQ(LocalSaveGame::fromJson(*Files::read(LocalSaveGame::savePath()))->highestLevel, 3);

    // The file being replaced is the restored one with level 3, so that is what the backup holds
    // afterwards. The damaged text with level 5 must not get into the backup.
    LocalSaveGame::save({.highestLevel = 6});
    EXPECT_EQ(LocalSaveGame::fromJson(*Files::read(LocalSaveGame::backupPath()))->highestLevel, 3);
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 6);
}

TEST_F(Save, OnlyWhenTheBackupCannotBeReadEitherIsTheProgressLost) {
    using Backup = std::optional<std::string>;
    // No backup at all, then one that is cut as well. In both texts the only number ends the text,
    // so nothing shows whether 4 was all of it or the beginning of 41, and the load is expected to
    // give 0.
    for (const Backup& backup : {Backup(), Backup(R"({"highestLevel": 3)")}) {
        store("{\"highestLevel\": 4");
        if (backup)
            ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), *backup));
        EXPECT_EQ(LocalSaveGame::load().highestLevel, 0) << backup.has_value();
        EXPECT_TRUE(LocalSaveGame::lostProgress());
        EXPECT_EQ(Files::read(LocalSaveGame::savePath().string() + ".damaged"), "{\"highestLevel\": 4");
        // Without a backup both sides are an empty optional, so the same line also checks that no
        // copy is set aside for a file that never existed.
        EXPECT_EQ(Files::read(LocalSaveGame::backupPath().string() + ".damaged"), backup);

        LocalSaveGame::load();
        EXPECT_FALSE(LocalSaveGame::lostProgress()) << "it is said once";
        // The copies are removed so that the next turn cannot pass on files left by this one.
        for (const fs::path& file : {LocalSaveGame::savePath(), LocalSaveGame::backupPath()})
            fs::remove(file.string() + ".damaged");
    }
}

TEST_F(Save, AMissingSaveIsTakenFromTheBackupAndOnlyWithoutBothDoesARecordBeginAnew) {
    LocalSaveGame::save({.highestLevel = 3});
    LocalSaveGame::save({.highestLevel = 4});
    // A missing file is treated like an unreadable one: the backup with level 3 is read and
    // written back in its place. The save of level 5 then moves that 3 to the backup again.
    fs::remove(LocalSaveGame::savePath());
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 3);
    EXPECT_FALSE(LocalSaveGame::lostProgress());
    EXPECT_FALSE(LocalSaveGame::startsAnew());
    EXPECT_EQ(LocalSaveGame::fromJson(*Files::read(LocalSaveGame::savePath()))->highestLevel, 3);
    LocalSaveGame::save({.highestLevel = 5});
    EXPECT_EQ(LocalSaveGame::fromJson(*Files::read(LocalSaveGame::backupPath()))->highestLevel, 3);

    // Now the file is missing and the backup is cut. A backup that cannot be read shows that there
    // once was progress, so the load both begins anew and reports a loss.
    fs::remove(LocalSaveGame::savePath());
    ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), "{\"highestLevel\": 3"));
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 0);
    EXPECT_TRUE(LocalSaveGame::lostProgress()) << "the player is told";
    EXPECT_TRUE(LocalSaveGame::startsAnew());

    // Once the copy set aside is gone too, the load counts as a first run. It begins anew like the
    // one before, but reports no loss, so the player of a fresh installation is not told of one.
    fs::remove(LocalSaveGame::backupPath().string() + ".damaged");
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 0);
    EXPECT_FALSE(LocalSaveGame::lostProgress()) << "a first run";
    EXPECT_TRUE(LocalSaveGame::startsAnew());
}

TEST_F(Save, ATextThatTheGameCouldNotHaveWrittenIsDamagedAndTheBackupTakesItsPlace) {
    // Carries level 9, while the backup written for each text below carries level 3. The level
    // that a load returns therefore tells which of the two was read.
    const Json whole = parseJson(LocalSaveGame::toJson({.highestLevel = 9}));
    Json noVersion = whole, textVersion = whole, oneWrong = whole, allWrong = whole;
    noVersion.erase("version");
    textVersion["version"] = "167";
    // Nor is one whose data version no game wrote.
    Json halfVersion = whole, negativeVersion = whole;
    halfVersion["version"] = 166.5;
    negativeVersion["version"] = -1;
    oneWrong["itemAmounts"] = "lots";
    // Each field gets a value of a type it cannot have, a number for a text and a text for
    // anything else, the version included.
    for (auto& [key, value] : allWrong.items())
        value = value.is_string() ? Json(1) : Json("x");
    // None of these is a record that any version wrote: each lacks the level, the stars or the items, or has a field
    // of the older part as null or empty.
    Json allNull = whole, noItems = whole, emptyItems = whole, noLevel = whole, noStars = whole, emptyFlags = whole;
    for (auto& [key, value] : allNull.items())
        if (key != "version")
            value = nullptr;
    noItems["itemAmounts"] = nullptr;
    emptyItems["itemAmounts"] = Json::array();
    // Both fields go, because either of them tells the level: an older record has only
    // `lastLevelIndex`, from which the highest level is taken.
    noLevel.erase("lastLevelIndex");
    noLevel.erase("highestLevel");
    noStars.erase("levelRanks");
    emptyFlags["levelUnlockedFlags"] = Json::array();
    Json timersNull = whole, itemsMissing = whole;
    timersNull["timerTicks"] = nullptr;
    itemsMissing.erase("itemAmounts");
    // Nor is one of the current version without a field that it writes, or with one as null.
    Json highestNull = whole, loginNull = whole, tutorialNull = whole, noNickname = whole, noCash = whole;
    highestNull["highestLevel"] = loginNull["lastLoginTicks"] = tutorialNull["bossTutorialShown"] = nullptr;
    noNickname.erase("nickName");
    noCash.erase("newRedPack");
    // Nor is one that gives a key twice, or a fixed list of another length than its version writes.
    std::string levelTwice = toText(whole), itemsTwice = levelTwice;
    // Inserted as text just before the closing brace, since a `Json` object cannot hold a key
    // twice. A parser that keeps the last value would quietly read level 5 in place of 9.
    levelTwice.insert(levelTwice.size() - 1, R"(,"highestLevel":5)");
    itemsTwice.insert(itemsTwice.size() - 1, R"(,"itemAmounts":[5])");
    std::vector<std::string> texts{levelTwice, itemsTwice};
    for (const auto& [key, value] : whole.items())
        if (value.is_array() && !value.empty() && key != "unpaidBoxRewards" && key != "bossThemesCleared") {
            Json shorter = whole, longer = whole;
            shorter[key].erase(shorter[key].size() - 1);
            longer[key].push_back(value.back());
            texts.push_back(toText(shorter));
            texts.push_back(toText(longer));
        }
    for (const Json& text : {Json::object(),
                             Json{{"highestLevel", 9}},
                             noVersion,
                             textVersion,
                             halfVersion,
                             negativeVersion,
                             oneWrong,
                             allWrong,
                             Json{{"version", 167}, {"levelRanks", {1, "2"}}},
                             Json{{"version", 167}},
                             Json{{"version", 150}},
                             allNull,
                             noItems,
                             emptyItems,
                             noLevel,
                             noStars,
                             emptyFlags,
                             timersNull,
                             itemsMissing,
                             highestNull,
                             loginNull,
                             tutorialNull,
                             noNickname,
                             noCash})
        texts.push_back(toText(text));
    for (const std::string& text : texts) {
        // Written anew for each text, so that no turn depends on the files that the last one left
        // behind.
        ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), LocalSaveGame::toJson({.highestLevel = 3})));
        store(text);
        EXPECT_EQ(LocalSaveGame::load().highestLevel, 3) << text.substr(0, 80);
        EXPECT_FALSE(LocalSaveGame::lostProgress());
        // Compared inside EXPECT_TRUE, so that a failure does not print two whole records.
        EXPECT_TRUE(Files::read(LocalSaveGame::savePath().string() + ".damaged") == text) << "kept aside";
        fs::remove(LocalSaveGame::savePath().string() + ".damaged");
    }

    // What the game writes, what older versions wrote, and the prepared saves are records; so is one of the current
    // version without the fields that it gained since its first records, and one of an older version without the
    // fields that newer versions added.
    EXPECT_TRUE(LocalSaveGame::fromJson(LocalSaveGame::toJson({})));
    // These three may be missing from a record of the current version, unlike `nickName` or
    // `newRedPack` above, whose absence makes it damaged. A field added to the record without a
    // new data version needs the same leave, or existing saves would be refused.
    Json withoutLater = whole;
    for (const char* key : {"uncountedAmounts", "unpaidBoxRewards", "unpaidBoxTakesStars"})
        withoutLater.erase(key);
    EXPECT_TRUE(LocalSaveGame::fromJson(toText(withoutLater)));
    Json withoutNewer = whole;
    // One version lower is enough to make the missing fields acceptable: what the older game did
    // not write takes its default, as the check of `evLvUnlF` shows.
    withoutNewer["version"] = GameSave::DATA_VERSION - 1;
    for (const char* key : {"uncountedAmounts", "unpaidBoxRewards", "evLvUnlF", "hisLvStars", "techtreeItemLevels",
                            "curHp", "nickName", "highestLevel"})
        withoutNewer.erase(key);
    const auto newer = LocalSaveGame::fromJson(toText(withoutNewer));
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->evLvUnlF, GameSave().evLvUnlF);
    // An older record is held to less: null fields, a missing item list and a list of only two
    // ranks are accepted, though each would make a current record damaged. The two ranks go to the
    // first two places.
    const auto older = LocalSaveGame::fromJson(
        R"({"version": 150, "highestLevel": 9, "hisLvStars": null, "nickName": null, "levelRanks": [3, 3]})");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->highestLevel, 9);
    EXPECT_EQ(older->levelRanks[1], 3);
    for (const char* name : {"settled", "veteran", "wealthy", "finalist"}) {
        const auto text = Files::read(Files::executableFolder() / "test-saves" / name / "GameSave.dat");
        ASSERT_TRUE(text) << name;
        EXPECT_TRUE(LocalSaveGame::fromJson(*text)) << name;
    }
}

TEST_F(Save, WhenNeitherFileIsWholeADamagedFieldCostsThatFieldOnly) {
    const GameSave unusual = unusualSave();
    const Json whole = parseJson(LocalSaveGame::toJson(unusual));
    // The same text goes to both files, so the backup cannot help and the load has to make the
    // best of the damage. The lambda returns nothing, as ASSERT_TRUE requires.
    const auto loadBoth = [&](const std::string& text) {
        store(text);
        ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), text));
    };
    // Called after each load, so that copies set aside in one case are not there in the next.
    const auto removeDamaged = [] {
        for (const fs::path& file : {LocalSaveGame::savePath(), LocalSaveGame::backupPath()})
            fs::remove(file.string() + ".damaged");
    };

    // A whole number past what its field holds takes the nearest, and one with a fraction of 0 is that number.
    struct Case {
        // The field to damage, what is stored in it, and the change that turns the undamaged
        // record into the one expected. A list in `stored` replaces only the first entries of the
        // field's list; the others keep their values.
        std::string field;
        Json stored;
        std::function<void(GameSave&)> expect;
    };
    // The first value, 2 to the power of 63, is one more than a signed 64-bit number holds and so
    // reads as the largest. -1e300 reads as the smallest. 7.0 loses nothing in value, yet the game
    // writes no whole number that way, so the record still counts as damaged and the log names the
    // field.
    const std::initializer_list<Case> bounded = {
        {"lastLoginTicks", Json(std::uint64_t{1} << 63),
         [](GameSave& save) { save.lastLoginTicks = std::numeric_limits<std::int64_t>::max(); }},
        {"timerTicks", Json::array({-1e300}),
         [](GameSave& save) { save.timerTicks[0] = std::numeric_limits<std::int64_t>::min(); }},
        {"highestLevel", Json(7.0), [](GameSave& save) { save.highestLevel = 7; }},
        {"unpaidBoxRewards",
         Json::array(
             {Json{{"kind", "trial"}, {"item", 4}, {"amount", 1e12}, {"gaItemType", "Chest"}, {"gaItemId", "Daily"}}}),
         [](GameSave& save) { save.unpaidBoxRewards[0].amount = std::numeric_limits<int>::max(); }},
        {"levelPlayedCounts", Json::array({std::int64_t{1} << 31, 4}),
         [](GameSave& save) {
             save.levelPlayedCounts[0] = std::numeric_limits<int>::max();
             save.levelPlayedCounts[1] = 4;
         }},
        {"itemAmounts", Json::array({1e10, -1e10, 2.5}),
         [](GameSave& save) {
             save.itemAmounts[0] = std::numeric_limits<int>::max();
             save.itemAmounts[1] = 0; // Below zero no count goes.
             save.itemAmounts[2] = 2; // A fraction holds the whole number toward 0.
         }},
        {"highestLevel", Json(7.5), [](GameSave& save) { save.highestLevel = 7; }},
    };
    for (const Case& c : bounded) {
        Json text = whole;
        // A plain value has size 1 in this JSON library, so the loop needs the test for a list as
        // well; without it, it would index into a number.
        for (std::size_t at = 0; at < c.stored.size() && c.stored.is_array(); ++at)
            text[c.field][at] = c.stored[at];
        // A value that is not a list replaces the whole field.
        if (!c.stored.is_array())
            text[c.field] = c.stored;
        loadBoth(toText(text));
        GameSave expected = unusual;
        c.expect(expected);
        const LoggedMessages log;
        EXPECT_EQ(LocalSaveGame::toJson(LocalSaveGame::load()), LocalSaveGame::toJson(expected)) << c.field;
        EXPECT_FALSE(LocalSaveGame::lostProgress()) << c.field;
        // The names of the damaged fields end the line. Matching the colon and the field right up
        // to the end shows that this field alone was named.
        EXPECT_THAT(log.messages(), testing::Contains(testing::AllOf(testing::HasSubstr("damaged, and read as"),
                                                                     testing::EndsWith(": " + c.field))));
        removeDamaged();
    }

    // Every other field of another type, or missing, is lost, and the rest of the record is kept. A lost field reads as
    // what the record implies: what was done stays done, and what was granted stays granted. Where the record implies
    // nothing, and the default grants or offers nothing again, it reads as the new player's.
    const std::set<std::string> done{"isFirstLaunch",          "controlTutorialShown",      "starChestTutorialShown",
                                     "itemTutorialShown",      "bonusGameTutorialShown",    "bigBangTutorialShown",
                                     "bossTutorialShown",      "techtreeTutorShown",        "oldCrystalCalculated",
                                     "oldCrystalRewarded",     "hasUnClaimedCheckinReward", "bonusFreePlay",
                                     "isFirstShowLeaderboard", "isFirstShowGiftAlert",      "unpaidBoxTakesStars"};
    // What a lost field reads as when the rest of the record tells something about it, written as
    // a change to the undamaged record. Only one field is lost at a time, so the others can be
    // used: lost stars in total are the sum of the ranks, and lost ranks are 1 each. Fields in
    // `done` need no entry: `unusualSave` already gives those flags the opposite of their default,
    // and that is what a lost one must read as.
    const std::map<std::string, std::function<void(GameSave&)>> implied{
        {"version", [](GameSave& save) { save.version = GameSave::DATA_VERSION; }},
        {"highestLevel", [](GameSave& save) { save.highestLevel = GameSave::LEVEL_COUNT - 1; }},
        {"levelUnlockedFlags", [](GameSave& save) { save.levelUnlockedFlags.fill(true); }},
        {"levelRanks", [](GameSave& save) { save.levelRanks.fill(1); }},
        {"accumulatedStars", [](GameSave& save) { save.accumulatedStars = sumOfCounts(save.levelRanks); }},
        {"lastRewardStars", [](GameSave& save) { save.lastRewardStars = save.accumulatedStars; }},
        {"refreshRewardAdCountTimeStamp",
         [](GameSave& save) { save.refreshRewardAdCountTimeStamp = save.lastLoginTicks; }},
        {"showDailyRewardAdsCount", [](GameSave& save) { save.showDailyRewardAdsCount = 0; }},
        {"showRewardAdsForGoldenAimCount", [](GameSave& save) { save.showRewardAdsForGoldenAimCount = 0; }},
        {"showInLvRewardAdsCount", [](GameSave& save) { save.showInLvRewardAdsCount = 0; }},
        {"showFailedLvRewardAdsCount", [](GameSave& save) { save.showFailedLvRewardAdsCount = 0; }},
        {"showInshopRewardAdsCount", [](GameSave& save) { save.showInshopRewardAdsCount = 0; }},
        {"stardustRewardCount", [](GameSave& save) { save.stardustRewardCount = 0; }},
        {"inviteNum", [](GameSave& save) { save.inviteNum = std::numeric_limits<int>::max(); }},
        {"starkeyLevel",
         [](GameSave& save) {
             // Keys still held plus the levels in the tree: 8 keys and levels that sum to 3 give
             // 11. A lower number would let keys that were already made be made once more.
             save.starkeyLevel = save.itemAmounts[ItemIndex::StarKey] + sumOfCounts(save.techtreeItemLevels);
         }},
        {"evLvUnlF", [](GameSave& save) { save.evLvUnlF.fill(true); }},
        {"evRank", [](GameSave& save) { save.evRank = GameSave::RankRewardClaimed; }},
        {"historyRewardIndex", [](GameSave& save) { save.historyRewardIndex = std::ssize(SafeBoxDialog::Milestones); }},
        {"historyRewardCrystalIdx", [](GameSave& save) { save.historyRewardCrystalIdx = 0; }},
        {"isUnlockHis", [](GameSave& save) { save.isUnlockHis = 1; }},
        {"hasSafeBox", [](GameSave& save) { save.hasSafeBox = 1; }},
        {"newRedPack", [](GameSave& save) { save.newRedPack = 0; }},
    };
    // Goes through the fields of the record itself, so a field added later is checked without
    // being listed here. It is then expected to read as its default, unless it is entered in
    // `done` or `implied`.
    for (const auto& [key, value] : whole.items()) {
        for (const bool missing : {false, true}) {
            Json text = whole;
            if (missing)
                text.erase(key);
            else
                text[key] = value.is_string() ? Json(1) : Json("x");
            loadBoth(toText(text));
            const LoggedMessages log;
            GameSave loaded = LocalSaveGame::load();
            removeDamaged();
            GameSave expected = unusual;
            // A record of the current version may lack what it gained since its first records, and is then whole.
            const bool gainedLater = key.starts_with("unpaid") || key == "uncountedAmounts";
            // Three outcomes: a field in `implied` takes the value worked out there, one in `done`
            // stays as it is, and any other takes its default. `unpaidBoxTakesStars` meets two of
            // them: of another type it stays as in `done`, but when missing it takes its default,
            // because a record without it is whole.
            if (const auto found = implied.find(key); found != implied.end()) {
                found->second(expected);
            } else if (!done.contains(key) || (missing && gainedLater)) {
                Json defaulted = whole;
                defaulted.erase(key);
                // The default is found by reading the record without the key. The reader refuses a
                // current record that lacks a required field, so the rest passes through
                // `leastSaveRecord` first, and `value()` throws if the result is still refused.
                expected = LocalSaveGame::fromJson(toText(leastSaveRecord(defaulted))).value();
            }
            // Lost guid bytes are not foretold here: whatever the load gives is taken as expected,
            // so that the comparison covers the remaining fields.
            expected.guidBytes = key == "guidBytes" ? loaded.guidBytes : expected.guidBytes;
            EXPECT_EQ(loaded, expected) << key << (missing ? " missing" : " of another type");
            EXPECT_FALSE(LocalSaveGame::lostProgress()) << key;
            // A record that merely lacks a field gained later is whole, so no line about damage is
            // asked for.
            if (!missing || !gainedLater)
                EXPECT_THAT(log.messages(),
                            testing::Contains(testing::EndsWith("as the nearest value they hold: " + key)));
        }
    }
    // A name in either list that no longer matches a stored field would never be looked up, and
    // its rule would go unchecked without notice. These two lines catch a renamed or misspelt key.
    EXPECT_TRUE(std::ranges::all_of(done, [&](const std::string& key) { return whole.contains(key); }));
    EXPECT_TRUE(std::ranges::all_of(implied, [&](const auto& entry) { return whole.contains(entry.first); }));

    // A field that every version wrote, and that is missing, is named too.
    Json noStars = whole;
    noStars.erase("levelRanks");
    loadBoth(toText(noStars));
    {
        const LoggedMessages log;
        const GameSave loaded = LocalSaveGame::load();
        EXPECT_THAT(loaded.levelRanks, testing::Each(1)) << "every level lies before the highest reached";
        EXPECT_EQ(loaded.highestLevel, unusual.highestLevel);
        EXPECT_THAT(log.messages(), testing::Contains(testing::EndsWith("they hold: levelRanks")));
        removeDamaged();
    }

    // With nothing of the progress left to go on with, the record begins anew.
    loadBoth(R"({"version": 167, "itemAmounts": "x", "levelRanks": null, "nickName": "Ada"})");
    // The nickname can be read, but level, stars and items cannot, so there is no progress to
    // keep. The record begins anew as a whole, and the nickname is dropped with the rest.
    EXPECT_EQ(LocalSaveGame::load().nickName, "");
    EXPECT_TRUE(LocalSaveGame::lostProgress());
}

TEST_F(Save, WhenNeitherFileParsesWhatCameBeforeTheFaultIsKept) {
    const auto settled = Files::read(Files::executableFolder() / "test-saves/settled/GameSave.dat");
    GameSave save = LocalSaveGame::fromJson(settled.value()).value();
    // Makes sure that the prepared save still has the values on which the checks after each damage
    // rest.
    ASSERT_EQ(save.highestLevel, 7);
    ASSERT_EQ(save.itemAmounts[ItemIndex::Coin], 1000);
    save.nickName = "Ada";
    const std::string whole = LocalSaveGame::toJson(save);
    // Swaps one part of the written text. If the part is not there, `find` gives `npos` and
    // `replace` throws, so a change in how the game writes its record cannot leave the text
    // undamaged unnoticed.
    const auto replaced = [&](std::string_view part, std::string_view by) {
        std::string text = whole;
        return text.replace(text.find(part), part.size(), by);
    };
    // 400,000 brackets in all. A reader that calls itself once for each level could run out of
    // stack on them.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    // The same damaged text goes to both files, so nothing but the salvage can give the level, the
    // coins and the ranks. The cases cover a missing end, broken syntax, bytes that are not valid
    // UTF-8, an escape that forms no character, and nesting without a sensible depth.
    for (const auto& [damage, text] : std::initializer_list<std::pair<const char*, std::string>>{
             {"cut at 95%", whole.substr(0, whole.size() * 95 / 100)},
             {"a quote dropped", replaced(R"("nickName")", R"(nickName")")},
             {"a byte 0xff in the nickname", replaced(R"("Ada")", "\"A\xff\"")},
             {"a lone surrogate", replaced(R"("Ada")", R"("A\ud800")")},
             {"a trailing comma", whole.substr(0, whole.size() - 1) + ",}"},
             {"a gift table nested 200,000 deep",
              replaced(R"("friendGiftDataStr":"{}")", "\"friendGiftDataStr\":" + deep)},
         }) {
        SCOPED_TRACE(damage);
        store(text);
        ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), text));
        const LoggedMessages log;
        const GameSave loaded = LocalSaveGame::load();
        EXPECT_EQ(loaded.highestLevel, 7);
        EXPECT_EQ(loaded.itemAmounts[ItemIndex::Coin], 1000);
        EXPECT_EQ(loaded.levelRanks, save.levelRanks);
        EXPECT_FALSE(LocalSaveGame::lostProgress());
        // The line must say how far the reading got and how long the text was, so that the extent
        // of a loss can be seen from the log.
        EXPECT_THAT(log.messages(), testing::Contains(testing::AllOf(
                                        testing::HasSubstr("The saved game is read as far as it can be, which is "),
                                        testing::HasSubstr(fmt::format(" of its {} bytes", text.size())))));
        for (const fs::path& file : {LocalSaveGame::savePath(), LocalSaveGame::backupPath()})
            fs::remove(file.string() + ".damaged");
    }
}

TEST_F(Save, ASalvagedVeteranIsNoNewPlayerAndIsOwedNothingAgain) {
    const auto veteranText = Files::read(Files::executableFolder() / "test-saves/veteran/GameSave.dat");
    GameSave veteran = LocalSaveGame::fromJson(veteranText.value()).value();
    // As the first launch leaves it: its stardust made into keys, its compensation paid long ago.
    veteran.starkeyLevel = veteran.itemAmounts[ItemIndex::StarKey] = 8;
    veteran.itemAmounts[ItemIndex::Stardust] = 4;
    ASSERT_FALSE(veteran.isFirstLaunch);
    ASSERT_TRUE(veteran.oldCrystalCalculated && veteran.oldCrystalRewarded);
    const std::string whole = LocalSaveGame::toJson(veteran);
    int salvaged = 0;
    // Nineteen cuts, from 5% to 95% of the text. Which fields are missing differs from cut to cut,
    // and each time they have to be filled in from those that remain.
    for (int twentieth = 1; twentieth < 20; ++twentieth) {
        SCOPED_TRACE(twentieth);
        const std::string cut = whole.substr(0, whole.size() * twentieth / 20);
        store(cut);
        ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), cut));
        const GameSave loaded = LocalSaveGame::load();
        // Done before the test for lost progress, since `continue` would otherwise leave the
        // copies for the next turn.
        for (const fs::path& file : {LocalSaveGame::savePath(), LocalSaveGame::backupPath()})
            fs::remove(file.string() + ".damaged");
        if (LocalSaveGame::lostProgress())
            continue; // Cut before anything of the progress: the player is told, and starts over.
        ++salvaged;
        EXPECT_FALSE(loaded.isFirstLaunch);
        EXPECT_TRUE(loaded.oldCrystalCalculated && loaded.oldCrystalRewarded) << "the compensation is not paid again";
        EXPECT_EQ(loaded.starkeyLevel, 8) << "the keys made are not made again";
        EXPECT_EQ(loaded.highestLevel, 41);
        EXPECT_TRUE(loaded.levelUnlockedFlags[41]);
        // The difference is what still counts towards a star chest. It may shrink when fields are
        // lost, but it must not grow, or the player would be given a chest a second time.
        EXPECT_LE(loaded.accumulatedStars - loaded.lastRewardStars, veteran.accumulatedStars - veteran.lastRewardStars)
            << "no star chest is given again";
    }
    // At most one of the nineteen cuts may lose the progress. Without this bound the loop could
    // skip its checks at each turn and still pass.
    EXPECT_GE(salvaged, 18);

    // Without its data version, or with it as a text, a record is read as the version whose fields it holds.
    const auto settled = Files::read(Files::executableFolder() / "test-saves/settled/GameSave.dat");
    // An empty value stands for a version left out. The others are a text, a fraction, a negative
    // number and one beyond any integer, and all of them must end as the current version without
    // an upgrade.
    for (const Json& version : {Json(), Json("167"), Json(166.5), Json(-1), Json(1e300)}) {
        Json record = parseJson(settled.value());
        // What only the current version holds is kept: the record is read as of the version whose fields it holds.
        record["starChestTutorialShown"] = true;
        // One of the fields that only the current version has. An upgrade from an older version
        // could reset it, so its survival shows that the record was not taken for an older one.
        record["bossThemesCleared"] = {2};
        if (version.is_null())
            record.erase("version");
        else
            record["version"] = version;
        store(toText(record));
        ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), toText(record)));
        const GameSave loaded = LocalSaveGame::load();
        EXPECT_FALSE(LocalSaveGame::lostProgress()) << version;
        EXPECT_EQ(loaded.version, GameSave::DATA_VERSION) << version;
        EXPECT_EQ(loaded.highestLevel, 7) << version;
        EXPECT_EQ(loaded.itemAmounts[ItemIndex::Coin], 1000) << version;
        EXPECT_TRUE(loaded.starChestTutorialShown) << version;
        EXPECT_THAT(loaded.bossThemesCleared, testing::ElementsAre(2)) << version;
        EXPECT_FALSE(LocalSaveGame::justPerformedUpdate()) << version;
        for (const fs::path& file : {LocalSaveGame::savePath(), LocalSaveGame::backupPath()})
            fs::remove(file.string() + ".damaged");
    }
    // One that holds only what every version wrote is of the version before, and is upgraded.
    const std::string older = R"({"lastLevelIndex": 7, "levelRanks": [3, 3, 2], "itemAmounts": [1000]})";
    store(older);
    ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), older));
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 7);
    EXPECT_TRUE(LocalSaveGame::justPerformedUpdate());
}

/// The veteran's record as the game writes it once it has launched: its stardust made into keys, its days counted.
GameSave launchedVeteran() {
    const auto text = Files::read(Files::executableFolder() / "test-saves/veteran/GameSave.dat");
    GameSave veteran = LocalSaveGame::fromJson(text.value()).value();
    veteran.starkeyLevel = veteran.itemAmounts[ItemIndex::StarKey] = 8;
    veteran.itemAmounts[ItemIndex::Stardust] = 4;
    // Both times are set to the present moment, in one step, so that they are equal.
    veteran.lastLoginTicks = veteran.installationTimestamp = Clock::now().ticks;
    return veteran;
}

TEST_F(Save, LongBothFilesCutAtAnyByteKeepEveryFieldThatTheCutHeldWhole) {
    const std::string whole = LocalSaveGame::toJson(launchedVeteran());
    const std::vector<HeldField> fields = fieldsOfText(whole);
    // Makes sure that the text was split into all of its fields, because a field overlooked here
    // would never be compared.
    ASSERT_EQ(fields.size(), 118u);
    std::vector<std::string> lost;
    // From the empty text up to the one that lacks only its closing brace. The loop runs once for
    // each byte of the record, so the salvage is called directly, and files are written only where
    // it gives nothing.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        // The one salvage, as a load gives both files to it; a load of its own where it can make nothing of them.
        auto salvaged = LocalSaveGame::readWhatCanBeRead(whole.substr(0, cut));
        if (!salvaged) {
            store(whole.substr(0, cut));
            ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::backupPath(), whole.substr(0, cut)));
            salvaged = LocalSaveGame::load();
            // If nothing can be salvaged, a load must say so. The new record it returns is still
            // compared below, so fields that the cut held whole must agree with it as well.
            ASSERT_TRUE(LocalSaveGame::lostProgress());
            for (const fs::path& file : {LocalSaveGame::savePath(), LocalSaveGame::backupPath()})
                fs::remove(file.string() + ".damaged");
        }
        const Json loaded = parseJson(LocalSaveGame::toJson(*salvaged));
        // A field counts only if the cut left it whole. Losses are collected rather than checked
        // one by one, so that a failure gives a single list of fields and cut positions.
        for (const HeldField& field : fields)
            if (field.isWholeIn(cut) && loaded[field.key] != field.value)
                lost.push_back(fmt::format("{} at {}", field.key, cut));
    }
    EXPECT_THAT(lost, testing::IsEmpty()) << lost.size() << " fields held whole are lost";
}

TEST_F(Save, ACountBelowZeroOrPastWhatPlayReachesFromASaveOrATransferTextIsBoundedWithOneLineInTheLog) {
    GameSave negative;
    negative.itemAmounts[ItemIndex::Coin] = -5;
    negative.itemAmounts[ItemIndex::CashCoin] = std::numeric_limits<int>::min();
    negative.levelRanks[3] = negative.ballVisualTrialCounts[1] = negative.accumulatedStars = -1;
    negative.uncountedAmounts[ItemIndex::Stardust] = negative.techtreeItemLevels[0] = negative.starkeyLevel = -2;
    negative.stardustRewardCount = negative.hpRCo = negative.evLvScores[19] = negative.evHP = -3;
    negative.unpaidBoxRewards = {{"", ItemIndex::Coin, -700, "", ""}};
    negative.curHp = -1;                                                        // Not yet set.
    negative.lastLevelScore = negative.weekendPromoteIdx = negative.evMap = -1; // Not counts.
    // Stars, and what a save from before stardust is owed for them, go no further than the levels can give.
    negative.levelRanks[5] = negative.evLvStars[0] = negative.pendingCompensationCrystals = INT_MAX;
    negative.hisLvStars[39] = 4;
    negative.lastRewardStars = INT_MIN;
    negative.levelRanks[6] = negative.hisLvStars[0] = 3;
    negative.itemAmounts[ItemIndex::Stardust] = negative.levelHighscores[0] = INT_MAX; // Within what play reaches.
    // Expected after reading: a copy in which only the fields out of bounds are corrected. Fields
    // where -1 has a meaning of its own, such as `curHp`, stay at -1, and so do the stardust and
    // the high score at INT_MAX.
    GameSave counted = negative;
    counted.levelRanks[5] = counted.evLvStars[0] = counted.hisLvStars[39] = 3;
    counted.pendingCompensationCrystals = GameSave::MostCompensationCrystals;
    // This field may go below zero, so it is bounded on both sides: INT_MIN becomes minus the most
    // stars there can be, not 0.
    counted.lastRewardStars = -GameSave::MostStars;
    counted.itemAmounts[ItemIndex::Coin] = counted.itemAmounts[ItemIndex::CashCoin] = 0;
    counted.levelRanks[3] = counted.ballVisualTrialCounts[1] = counted.accumulatedStars = 0;
    counted.uncountedAmounts[ItemIndex::Stardust] = counted.techtreeItemLevels[0] = counted.starkeyLevel = 0;
    counted.stardustRewardCount = counted.hpRCo = counted.evLvScores[19] = counted.evHP = 0;
    counted.unpaidBoxRewards[0].amount = 0;

    // Collects the log over several readings. Each reading that corrects something must add
    // exactly one line, however many fields it corrects, so the size below goes from 1 to 2 to 3.
    struct Heard : Tracked {
        std::vector<std::string> lines;
    } heard;
    Log::listeners().add(heard, [&](const Log::Entry& entry) { heard.lines.push_back(entry.message); });
    EXPECT_EQ(LocalSaveGame::fromJson(LocalSaveGame::toJson(negative)), counted);
    ASSERT_EQ(heard.lines.size(), 1u);
    // Coins have index 0 and cash coins index 9. Corrected entries of a list are named by their
    // place, in ascending order.
    EXPECT_THAT(heard.lines[0], testing::HasSubstr("itemAmounts.0, itemAmounts.9, "));
    EXPECT_THAT(heard.lines[0], testing::HasSubstr("unpaidBoxRewards"));
    EXPECT_THAT(heard.lines[0], testing::AllOf(testing::HasSubstr("evHP"), testing::Not(testing::HasSubstr("curHp"))));

    const auto received = BinarySaveGame::fromTransferText(BinarySaveGame::toTransferText(negative).value());
    // Compared as images, since a transfer text carries only what the image holds and the other
    // fields would differ.
    EXPECT_EQ(imageOf(received.value()), imageOf(counted));
    EXPECT_EQ(heard.lines.size(), 2u);
    GameSave starry;
    starry.levelRanks.fill(INT_MAX);
    starry.accumulatedStars = INT_MAX;
    const auto starred = BinarySaveGame::fromTransferText(BinarySaveGame::toTransferText(starry).value()).value();
    EXPECT_THAT(starred.levelRanks, testing::Each(3));
    EXPECT_EQ(starred.accumulatedStars, GameSave::MostStars);
    ASSERT_EQ(heard.lines.size(), 3u);
    EXPECT_THAT(heard.lines[2], testing::HasSubstr("levelRanks.0, levelRanks.1, "));
    // Takes out the line about the ranks, so that the next reading's line is again the third.
    heard.lines.pop_back();

    negative.levelPlayedCounts.fill(-1);
    EXPECT_EQ(LocalSaveGame::fromJson(LocalSaveGame::toJson(negative))->levelPlayedCounts, counted.levelPlayedCounts);
    ASSERT_EQ(heard.lines.size(), 3u);
    // With the whole list of play counts below zero there are hundreds of corrected fields. The
    // line names the first of them and gives the number of the others, which keeps it short.
    EXPECT_THAT(heard.lines[2], testing::EndsWith(", and 548 more"));
}

TEST_F(Save, ANicknameLongerThanTheProfileTakesIsCut) {
    const std::string longest = "星辰大海追梦少年勇敢无畏奔向远方光明未来永不言"; // 23
    // The limit is 23 UTF-16 units, not bytes: the longest name takes 69 bytes in UTF-8. In the
    // last case 22 characters are followed by one that needs two units, which makes 24. It is
    // dropped whole, leaving 22, because keeping half of it would not give a valid text.
    for (const auto& [stored, read] : std::initializer_list<std::pair<std::string, std::string>>{
             {longest, longest},
             {longest + "弃", longest},
             {std::string(1'000'000, 'n'), std::string(23, 'n')},
             {"星辰大海追梦少年勇敢无畏奔向远方光明未来永不\U0001F600",
              "星辰大海追梦少年勇敢无畏奔向远方光明未来永不"}}) {
        const auto save = LocalSaveGame::fromJson(toText(leastSaveRecord({{"nickName", stored}})));
        ASSERT_TRUE(save) << stored.substr(0, 30);
        EXPECT_EQ(save->nickName, read) << stored.substr(0, 30);
    }
}

TEST_F(Save, OnlyAsManyUnpaidRewardsAsBoxesCanLeaveAreRead) {
    // Fewer than the limit, exactly the limit, and far more. Empty objects will do as rewards,
    // since only their number matters here.
    for (const std::size_t stored : {std::size_t{10}, GameSave::MostUnpaidBoxRewards, std::size_t{40'000}}) {
        const Json text = leastSaveRecord({{"unpaidBoxRewards", std::vector(stored, Json::object())}});
        const auto save = LocalSaveGame::fromJson(toText(text));
        ASSERT_TRUE(save) << stored;
        EXPECT_EQ(save->unpaidBoxRewards.size(), std::min(stored, GameSave::MostUnpaidBoxRewards)) << stored;
        // The shortened list has to fit the limit when it is read again; otherwise the game would
        // write a record that it then takes for damaged.
        LocalSaveGame::save(*save);
        EXPECT_EQ(LocalSaveGame::load(), *save) << stored << ": what is written is read again";
    }
}

TEST_F(Save, AnOldRecordIsUpgradedWithListsOfTheRightLength) {
    // Each list has another length than the current record's. Of the 600 ranks the surplus is
    // dropped, the single item amount is followed by zeros, and the two flags are filled up to 20,
    // the first of them being opened by the upgrade.
    const Json old{{"version", 120},        {"lastLevelIndex", 12},  {"levelRanks", std::vector(600, 2)},
                   {"itemAmounts", {7}},    {"hisLvStars", nullptr}, {"evLvUnlF", {false, true}},
                   {"facebookName", "Ada"}, {"nickName", "Ada"}};
    store(toText(old));
    const GameSave save = LocalSaveGame::load();
    EXPECT_TRUE(LocalSaveGame::justPerformedUpdate());
    EXPECT_EQ(save.version, 167);
    EXPECT_EQ(save.highestLevel, 12);
    EXPECT_EQ(save.levelRanks.back(), 2);
    EXPECT_EQ(save.itemAmounts, (std::array<int, 10>{7}));
    EXPECT_EQ(save.evLvUnlF, (std::array<bool, 20>{true, true}));
    EXPECT_EQ(save.nickName, "Ada");
    // The name stored under this key is not taken over from the old record, while the nickname is.
    EXPECT_EQ(save.facebookName, "");
}

TEST_F(Save, TheTokenIsScrambledAndOnlyItsOwnerMayReadIt) {
    const fs::path file = Files::dataFolder() / "fb.to";
    // Longer than the key, so that the key has to serve for more bytes than it has.
    LocalSaveGame::SaveFBToken("a token longer than its key");
    EXPECT_EQ(LocalSaveGame::GetFBToken(), "a token longer than its key");
    EXPECT_THAT(*Files::read(file), testing::Not(testing::HasSubstr("token")));
    // Reading and writing for the owner and nothing for anyone else; the comparison is exact, so
    // any further permission fails it.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    LocalSaveGame::DeleteSavedFBToken();
    EXPECT_EQ(LocalSaveGame::GetFBToken(), std::nullopt);
}

TEST_F(Save, TheImageHasEachFieldAtItsOffset) {
    GameSave save = unusualSave();
    // `expected` begins as zeros, and a flag that is false is a zero byte as well, so its offset
    // would go unchecked. Setting both flags to true makes their places visible.
    save.hasUnClaimedCheckinReward = save.isFirstLaunch = true;
    std::string expected(GameSave::DATA_SIZE, '\0');
    // Copies the bytes of a field as they lie in memory. The image has no gaps for alignment and
    // many offsets are odd, so a copy is needed in place of a write through a typed pointer.
    const auto at = [&](int offset, const auto& field) { std::memcpy(&expected[offset], &field, sizeof field); };
    // clang-format off
    at(0, save.version);                 at(4, save.lastSaveTimestamp);           at(12, save.guidBytes);
    // The offsets follow from the sizes: ten amounts of 4 bytes fill 28 to 68. Likewise the 550
    // flags of one byte reach from 80 to 630, and the 550 ranks of 4 bytes from there to 2830.
    // Changing the type or length of a field moves everything after it, and images already written
    // could no longer be read.
    at(28, save.itemAmounts);            at(68, save.lastLevelIndex);             at(72, save.lastThemeIndex);
    at(76, save.lastLevelScore);         at(80, save.levelUnlockedFlags);         at(630, save.levelRanks);
    at(2830, save.accumulatedStars);     at(2834, save.lastRewardStars);          at(2838, save.ballVisualIdx);
    at(2842, save.ballVisualUnlockedFlags);    at(2853, save.ballVisualTrialFlags);
    at(2864, save.ballVisualTrialTimestamps);  at(2952, save.ballVisualTrialCounts);
    at(2996, save.controlTutorialShown); at(2997, save.itemTutorialShown);        at(3007, save.interstitialRemoved);
    at(3009, save.starterKitPurchased);  at(3011, save.timerTicks);               at(3203, save.weekendPromoteIdx);
    at(3207, save.freeCoinAdCounter);    at(3211, save.nextCheckInReward);
    at(3215, save.hasUnClaimedCheckinReward);  at(3228, save.isFirstLaunch);      at(3230, save.enableLocalNotification);
    at(3231, save.showLocalNotificationTimeStamp);  at(3239, save.checksum);      at(3243, save.padding);
    // clang-format on
    EXPECT_EQ(imageOf(save), expected);

    // In a roomier buffer the play counts would fit, and must still be left out.
    std::string roomy(10'000, '\0');
    BinarySaveGame::toBytes(roomy, save);
    EXPECT_EQ(roomy.substr(0, GameSave::DATA_SIZE), expected);
    GameSave copy;
    // Reading, too, must ignore the space behind the image: the play counts of the copy stay at 0.
    BinarySaveGame::fromBytes(roomy, copy);
    EXPECT_EQ(imageOf(copy), expected);
    EXPECT_EQ(copy.levelPlayedCounts[0], 0);
}

TEST_F(Save, WhatDoesNotFitABufferIsLeftAlone) {
    // One byte too short for an image. The filling of twos shows whether anything was read from
    // it: a version taken from these bytes would not be 167.
    std::string buffer(GameSave::DATA_SIZE - 1, '\2');
    GameSave save;
    EXPECT_EQ(BinarySaveGame::toBytes(buffer, save), 0);
    BinarySaveGame::fromBytes(buffer, save);
    EXPECT_EQ(save.version, 167);

    bool flag = true;
    // The byte read is 2, and it gives false, although any value other than zero would convert to
    // true. The result 1 is the offset after the flag.
    EXPECT_EQ(BinaryHelper::read(buffer, flag, 0), 1);
    EXPECT_FALSE(flag);
    float number = 1.0f;
    // Four bytes from 4579 end at 4583, exactly the size of the buffer. From 4580 they would pass
    // it by one, so nothing is written and the offset comes back unchanged; the 2.5 read
    // afterwards confirms it.
    EXPECT_EQ(BinaryHelper::write(buffer, 2.5f, 4579), 4583);
    EXPECT_EQ(BinaryHelper::write(buffer, 3.5f, 4580), 4580);
    BinaryHelper::read(buffer, number, 4579);
    EXPECT_EQ(number, 2.5f);
}

TEST_F(Save, TheBinaryFileIsUpgradedAndRefusedWhenItIsFromTheFuture) {
    // Version 166 is upgraded, which sets the highest level from the last one, 9. Version 167
    // needs no upgrade, and as the image has no place for the highest level, it stays 0. Version
    // 168 is newer than the game, so nothing is taken from it and the last level is 0 too.
    for (const auto& [version, highestLevel] : {std::pair{166, 9}, {167, 0}, {168, 0}}) {
        LocalSaveGame::saveBinary({.version = version, .lastLevelIndex = 9});
        const GameSave save = LocalSaveGame::loadBinary();
        EXPECT_EQ(save.lastLevelIndex, version > 167 ? 0 : 9);
        EXPECT_EQ(save.highestLevel, highestLevel);
    }
}

TEST_F(Save, ACutOrEmptiedImageIsKeptAsideAndTheOneBeforeItTakesItsPlace) {
    const fs::path file = Files::dataFolder() / "GameSaveBin.dat";
    // Half an image, 2292 bytes, and an empty file. Two saves come first in each turn, so that the
    // backup holds level 4 while the file holds level 5.
    for (const int kept : {GameSave::DATA_SIZE / 2, 0}) {
        LocalSaveGame::saveBinary({.lastLevelIndex = 4});
        LocalSaveGame::saveBinary({.lastLevelIndex = 5});
        const std::string whole = *Files::read(file);
        ASSERT_TRUE(Files::writeAtomically(file, whole.substr(0, kept)));
        EXPECT_EQ(LocalSaveGame::loadBinary().lastLevelIndex, 4) << kept;
        EXPECT_EQ(Files::read(file.string() + ".damaged"), whole.substr(0, kept));
        EXPECT_EQ(Files::read(file), Files::read(file.string() + ".bak")) << "the backup has taken its place";
        fs::remove(file.string() + ".damaged");
    }
}

TEST_F(Save, StandardToolsOpenATransferText) {
    const GameSave save = unusualSave();
    const std::string text = BinarySaveGame::toTransferText(save).value();
    const fs::path file = Files::dataFolder() / "image";
    // Needs a shell with `openssl` and `gunzip`. `printf %s` adds no line break, and `-A` takes
    // the Base64 as a single line. The result of the pipeline is that of `gunzip`, its last
    // command, which fails when the decrypted bytes are not a gzip stream.
    const std::string command =
        fmt::format("printf %s '{}' | openssl enc -d -aes-128-cbc -a -A -K {} -iv {} | gunzip > '{}'", text,
                    Codec::toHex(BinarySaveGame::Key()), Codec::toHex(BinarySaveGame::IV()), file.string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Files::read(file), imageOf(save));
    EXPECT_EQ(imageOf(BinarySaveGame::fromTransferText(text).value()), imageOf(save));
}

TEST_F(Save, ATransferTextTakesTheHighestLevelFromTheUnlockedOnes) {
    for (const int highest : {0, 12, GameSave::LEVEL_COUNT - 1}) {
        GameSave save;
        // Levels are counted from 0, so a highest level of 12 means 13 flags. The last case sets
        // the whole list, where a search for the first locked level finds none.
        std::fill_n(save.levelUnlockedFlags.begin(), highest + 1, true);
        const auto received = BinarySaveGame::fromTransferText(BinarySaveGame::toTransferText(save).value());
        EXPECT_EQ(received.value().highestLevel, highest);
    }
}

TEST_F(Save, ABadTransferTextGivesNothing) {
    // Takes the same steps as a real transfer text: compress, encrypt, encode. The image and the
    // key can be chosen, so that a text made with it is wrong in one respect only.
    const auto sealed = [](std::string image, const std::string& key) {
        const std::string packed = *BinarySaveGame::compress(image);
        return BinaryHelper::toBase64(*BinarySaveGame::encrypt(packed, key, BinarySaveGame::IV()));
    };
    const std::string key = BinarySaveGame::Key();
    // An image of the right size under the right key is accepted, which shows that the refusals
    // below come from the fault in each text and not from the way it was made.
    ASSERT_TRUE(BinarySaveGame::fromTransferText(sealed(std::string(4584, '\0'), key)));
    // Bytes that do not compress make a text longer than any image does.
    const std::string noise = Codec::randomBytes(40'000);
    // In turn: nothing, no Base64, a key of the right length but another value, and an image one
    // byte short. Ten million zeros make a small text that unpacks to far more than an image, so
    // the reader cannot judge the size by the text alone.
    for (const std::string& text :
         {std::string(), std::string("not base64!"), sealed(std::string(4584, '\0'), "another 16 bytes"),
          sealed(std::string(4583, '\0'), key), sealed(std::string(10'000'000, '\0'), key), sealed(noise, key)})
        EXPECT_FALSE(BinarySaveGame::fromTransferText(text)) << text.substr(0, 20);
}

TEST_F(Save, LoadingIntoARecordTakesTheProgressOnly) {
    LocalSaveGame::save({.highestLevel = 7, .facebookName = "Ada"});
    GameSave target{.facebookName = "Bea"};
    LocalSaveGame::loadInto(&target);
    // A null target is allowed and does nothing; the record filled by the call before must stay as
    // it is.
    LocalSaveGame::loadInto(nullptr);
    EXPECT_EQ(target.highestLevel, 7);
    // The name belongs to the record that is being filled, so it is kept while the level is
    // replaced.
    EXPECT_EQ(target.facebookName, "Bea");
}

} // namespace
} // namespace Tarvend::Quellmoor
