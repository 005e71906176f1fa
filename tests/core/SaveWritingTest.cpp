// A save that grows from outside, and a disk that will not take it.

#include "core/HubTest.h"
#include "engine/io/JsonRecord.h"
#include "support/FileSizeLimit.h"
#include "support/LoggedMessages.h"
#include "support/SaveRecords.h"

#include <climits>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Tarvend::Quellmoor {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string repeated(std::string_view text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

using SaveGrownFromOutside = EngineTest;

/// A save that one field from outside fills to just short of the length that can be read, while every other field
/// is missing and left to its default to fill out.
std::string grown(std::string_view field, const std::function<Json(std::size_t room)>& value) {
    // The record is measured first with the field as null, and the value then gets what is left of
    // LongestJsonText, less 100 bytes. That slack takes up the quotes or brackets around the
    // value.
    const Json text = leastSaveRecord({{"highestLevel", 7}, {field, nullptr}});
    Json full = text;
    full[field] = value(LongestJsonText - 100 - toText(text).size());
    return toText(full);
}

// A save just short of the limit grows when it is written back, since the missing fields are then
// written too. Unless something is cut, the first save would make a file that the next load cannot
// read.
TEST_F(SaveGrownFromOutside, StaysReadableAfterEverySave) {
    const auto text = [](std::size_t room) { return Json(std::string(room, 'x')); };
    const auto sameTheme = [](std::size_t room) { return Json(std::vector(room / 2, 3)); };
    const auto manyThemes = [](std::size_t room) {
        Json themes = Json::array();
        // length starts at 2 for the brackets and adds the digits and a comma for each number: 0
        // to 9 bring it to 22, and 10 to 25. No number comes twice, so dropping repeats would not
        // shorten this list.
        for (std::size_t theme = 0, length = 2; length < room - 10; ++theme) {
            themes.push_back(theme);
            length += std::to_string(theme).size() + 1;
        }
        return themes;
    };
    const auto longRewards = [](std::size_t room) {
        // Each reward gets a 99th of the room, less 70 bytes for its field names and other values.
        // The room has to be at least 6,930 bytes, or the unsigned subtraction would wrap to a
        // huge length.
        const GameSave::BoxReward reward{.gaItemId = std::string(room / 99 - 70, 'x')};
        return toJson(std::vector(99, reward));
    };
    using Growth = std::pair<std::string, std::function<Json(std::size_t)>>;
    for (const auto& [field, value] : {Growth{"facebookName", text},
                                       {"avatar", text},
                                       {"friendGiftDataStr", text},
                                       {"bindedFacebookID", text},
                                       {"facebookID", text},
                                       {"bossThemesCleared", sameTheme},
                                       {"bossThemesCleared", manyThemes},
                                       {"unpaidBoxRewards", longRewards}}) {
        const std::string save = grown(field, value);
        // Guards the test itself: a value that left much of the room unused would pass without
        // coming near the limit. The leeway covers what the 99 rewards lose to rounding.
        ASSERT_GT(save.size(), LongestJsonText - 2000) << field;
        ASSERT_TRUE(Files::writeAtomically(LocalSaveGame::savePath(), save));
        for (int level = 0; level < 3; ++level) {
            GameSave loaded = LocalSaveGame::load();
            // With no readable file the game starts over at highestLevel 0, so 7 shows that the
            // save was read.
            ASSERT_EQ(loaded.highestLevel, 7) << field << " after " << level << " levels";
            ++loaded.levelRanks[level];
            LocalSaveGame::save(loaded);
            ++loaded.levelPlayedCounts[level];
            LocalSaveGame::save(loaded);
            for (const fs::path& file : {LocalSaveGame::savePath(), LocalSaveGame::backupPath()})
                EXPECT_LE(fs::file_size(file), LongestJsonText) << field << ": " << file.filename();
        }
        EXPECT_FALSE(LocalSaveGame::lostProgress()) << field;
        // Every field's save has highestLevel 7, so a backup left from this one could stand in for
        // the next field's unreadable save and hide the failure.
        fs::remove(LocalSaveGame::backupPath());
    }
}

TEST_F(SaveGrownFromOutside, EveryTextAndListIsBoundedSoThatAnyRecordFitsInAFile) {
    // Every number at its longest, and every text of characters that the file holds as six bytes each. A data version
    // is never below 0.
    Json values = parseJson(LocalSaveGame::toJson({})).flatten();
    // Flattening gives each number a path of its own, however deep it lies, so one loop reaches
    // them all. INT_MIN is the longest int, eleven characters with its sign against ten for
    // INT_MAX.
    for (auto& [path, value] : values.items())
        if (value.is_number())
            value = path.starts_with("/guid") || path.starts_with("/padding") ? Json(255)
                    : path == "/version"                                      ? Json(INT_MAX)
                                                                              : Json(INT_MIN);
    GameSave save = LocalSaveGame::fromJson(toText(unflattenedRecord(values))).value();
    // Set apart from the loop above, since these are 64 bits wide: LLONG_MIN takes 20 characters
    // where INT_MIN takes 11.
    for (std::int64_t& ticks : save.timerTicks)
        ticks = LLONG_MIN;
    // At six bytes a character, this would take 120 million bytes in each of the five fields below
    // if nothing cut it.
    const std::string worst(20'000'000, '\x01');
    save.bindedFacebookID = save.facebookID = save.facebookName = save.avatar = save.nickName = worst;
    // Exactly at its bound, because a longer table is not cut but replaced by {}, which would make
    // the record shorter.
    save.friendGiftDataStr = std::string(GameSave::LongestGiftTable, '\x01');
    const std::string longText(1000, '\x01');
    save.unpaidBoxRewards.assign(1000, {longText, INT_MIN, INT_MIN, longText, longText});
    // The numbers all differ, as repeats would be dropped and leave the list short. The last is
    // -2146483649, still eleven characters long.
    for (int theme = 0; theme < 1'000'000; ++theme)
        save.bossThemesCleared.push_back(INT_MIN + theme);

    const std::string text = LocalSaveGame::toJson(save);
    EXPECT_LE(text.size(), LongestJsonText);
    const GameSave read = LocalSaveGame::fromJson(text).value();
    EXPECT_EQ(read.facebookName.size(), GameSave::LongestName);
    EXPECT_EQ(read.friendGiftDataStr, save.friendGiftDataStr) << "at its bound, it is kept";
    EXPECT_EQ(read.unpaidBoxRewards.size(), GameSave::MostUnpaidBoxRewards);
    EXPECT_EQ(read.unpaidBoxRewards.back().gaItemId.size(), GameSave::BoxReward::LongestText);
    EXPECT_EQ(read.bossThemesCleared.size(), GameSave::MostBossThemesCleared);
    // Read back, the counts below zero are 0; the record written then stays as it is.
    const std::string again = LocalSaveGame::toJson(read);
    EXPECT_EQ(LocalSaveGame::toJson(LocalSaveGame::fromJson(again).value()), again);

    const auto readBack = [](const Json& json) {
        return LocalSaveGame::fromJson(toText(leastSaveRecord(json))).value();
    };
    // The first of each number stays, in the order of the list; nothing is sorted.
    EXPECT_EQ(readBack({{"bossThemesCleared", {3, 1, 3, 3, 1, 2}}}).bossThemesCleared, (std::vector{3, 1, 2}));
    // The bound counts bytes, and the cut falls between characters: 名 takes three in UTF-8, so 85
    // of them make 255, and an 86th would need 258.
    EXPECT_EQ(readBack({{"facebookName", repeated("名", 1000)}}).facebookName, repeated("名", 85));
    EXPECT_EQ(readBack({{"friendGiftDataStr", std::string(GameSave::LongestGiftTable + 1, ' ')}}).friendGiftDataStr,
              "{}")
        << "a table cut short would be no table";
}

/// Something that keeps every save from being written, while it lasts.
struct Hardship {
    std::string name;
    std::function<void()> begin, end;
};

/// As a folder that the system has made read-only, for a root user too.
Hardship readOnlyFolder() {
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return {"a read-only folder",
            [=] {
                fs::permissions(Files::dataFolder(), writable, fs::perm_options::remove);
                // Permission bits do not hold root back, so root acts as another user meanwhile.
                // The bits go first, while the process may still change the folder.
                if (geteuid() == 0)
                    ASSERT_EQ(seteuid(65534), 0);
            },
            [=] {
                // Asks for the real user, which seteuid left at 0; the effective one is 65534 by
                // now. Root has to be back before the folder's bits can be restored.
                if (getuid() == 0)
                    ASSERT_EQ(seteuid(0), 0);
                fs::permissions(Files::dataFolder(), writable, fs::perm_options::add);
            }};
}

/// A disk that fills up halfway through the save.
Hardship fileSizeLimit() {
    static rlimit before{};
    return {"a file-size limit",
            [] {
                getrlimit(RLIMIT_FSIZE, &before);
                // Only the soft limit is lowered. The hard one stays, as a process without
                // privileges could not raise it again in end.
                const rlimit half{LocalSaveGame::toJson({}).size() / 2, before.rlim_max};
                setrlimit(RLIMIT_FSIZE, &half);
            },
            [] { setrlimit(RLIMIT_FSIZE, &before); }};
}

using SaveOnAFailingDisk = EngineTest;

// Reads the one file directly, without the fallback to the backup that load() has. A file that is
// missing or holds no save gives -1, which no save here has as its level.
int highestLevelIn(const fs::path& file) {
    const auto save = LocalSaveGame::fromJson(Files::read(file).value_or(""));
    return save ? save->highestLevel : -1;
}

TEST_F(SaveOnAFailingDisk, KeepsTheLastSaveAndItsBackupAndLogsEachFailureOnce) {
    for (const Hardship& hardship : {readOnlyFolder(), fileSizeLimit()}) {
        SCOPED_TRACE(hardship.name);
        LocalSaveGame::save({.highestLevel = 1});
        LocalSaveGame::save({.highestLevel = 2});
        const LoggedMessages log;
        hardship.begin();
        for (int level = 3; level < 10; ++level)
            LocalSaveGame::save({.highestLevel = level});
        EXPECT_TRUE(LocalSaveGame::savingFails());
        hardship.end();

        // The colon tells the save from its backup, whose path begins with the same text.
        ASSERT_THAT(log.messages(), testing::Contains(HasSubstr(LocalSaveGame::savePath().string() + ":")));
        EXPECT_LE(log.messages().size(), 2u) << "one for the save, and perhaps one for its backup";
        for (const std::string& message : log.messages())
            EXPECT_EQ(occurrences(message, Files::dataFolder().string()), 1) << message;
        EXPECT_EQ(highestLevelIn(LocalSaveGame::savePath()), 2);
        // 2 if the backup was renewed before the save itself failed, 1 if not.
        EXPECT_THAT(highestLevelIn(LocalSaveGame::backupPath()), testing::AnyOf(1, 2));

        LocalSaveGame::save({.highestLevel = 10});
        EXPECT_FALSE(LocalSaveGame::savingFails());
        EXPECT_EQ(LocalSaveGame::load().highestLevel, 10);
        EXPECT_LE(log.messages().size(), 2u) << testing::PrintToString(log.messages());
    }
}

/// A file that nobody may remove or replace while it lasts, not even a root user, where it stands in the way.
class Immovable {
public:
    explicit Immovable(fs::path file) : _file(std::move(file)) {
        _made = Files::writeAtomically(_file, "in the way") && setImmutable(true);
    }
    ~Immovable() {
        // The flag has to go first, since Linux refuses to remove an immutable file.
        if (_made)
            setImmutable(false);
        fs::remove(_file);
    }
    Immovable(const Immovable&) = delete;
    Immovable& operator=(const Immovable&) = delete;

    /// False where the file system or the user may not make a file immutable.
    bool made() const { return _made; }

private:
    bool setImmutable(bool immutable) const {
        const int descriptor = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        // The current flags are fetched so that only the one bit changes. Each ioctl runs only if
        // the steps before it worked, and an open descriptor is closed either way.
        bool done = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        return done;
    }

    fs::path _file;
    bool _made;
};

TEST_F(SaveOnAFailingDisk, AFailedSaveIsLoggedAfterAFailedBackup) {
    const LoggedMessages log;
    LocalSaveGame::save({.highestLevel = 1});
    {
        // Stands at the name under which the new backup is first written, so the backup fails
        // while the save still goes through.
        const Immovable backupInTheWay(LocalSaveGame::backupPath().string() + ".tmp");
        if (!backupInTheWay.made())
            GTEST_SKIP() << "no file can be made immutable here";
        LocalSaveGame::save({.highestLevel = 2});
        LocalSaveGame::save({.highestLevel = 3});
    }
    ASSERT_EQ(log.messages().size(), 1u) << testing::PrintToString(log.messages());
    EXPECT_THAT(log.messages()[0], HasSubstr(LocalSaveGame::backupPath().string()));
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 3);

    {
        // The failure of the save has a report of its own: that of the backup, already given, does
        // not silence it.
        const Immovable saveInTheWay(LocalSaveGame::savePath().string() + ".tmp");
        LocalSaveGame::save({.highestLevel = 4});
        LocalSaveGame::save({.highestLevel = 5});
    }
    ASSERT_EQ(log.messages().size(), 2u) << testing::PrintToString(log.messages());
    EXPECT_THAT(log.messages()[1], HasSubstr(LocalSaveGame::savePath().string() + ":"));
    // A longer path that starts with the save's, such as that of its .tmp file, would count as
    // well.
    EXPECT_EQ(occurrences(log.messages()[1], LocalSaveGame::savePath().string()), 1) << log.messages()[1];
}

/// A folder, with something in it, where the save or its backup belongs. It failed every save, launch after launch.
TEST_F(SaveOnAFailingDisk, AFolderInTheWayIsKeptAsideAndTheSaveIsWritten) {
    for (const char* name : {"GameSave.dat.tmp", "GameSave.dat", "GameSave.dat.bak.tmp", "GameSave.dat.bak"}) {
        SCOPED_TRACE(name);
        LocalSaveGame::save({.highestLevel = 1});
        const fs::path obstacle = Files::dataFolder() / name;
        fs::remove(obstacle);
        fs::create_directories(obstacle / "in the way");
        const LoggedMessages log;
        LocalSaveGame::save({.highestLevel = 2});
        EXPECT_FALSE(LocalSaveGame::savingFails());
        ASSERT_EQ(log.messages().size(), 1u) << testing::PrintToString(log.messages());
        EXPECT_THAT(log.messages()[0], HasSubstr(obstacle.string() + ".damaged"));
        EXPECT_TRUE(fs::exists(obstacle.string() + ".damaged/in the way")) << "what it held is kept";
        EXPECT_EQ(highestLevelIn(LocalSaveGame::savePath()), 2);
        // A second save moves 2 into the backup, which shows that the backup can be written again
        // too.
        LocalSaveGame::save({.highestLevel = 3});
        EXPECT_EQ(highestLevelIn(LocalSaveGame::backupPath()), 2);
        EXPECT_EQ(LocalSaveGame::load().highestLevel, 3);
        fs::remove_all(obstacle.string() + ".damaged");
    }
}

/// The same folder found where the save is read: the backup takes its place, as it would for a damaged save.
TEST_F(SaveOnAFailingDisk, AFolderWhereTheSaveIsReadIsKeptAsideForTheBackup) {
    // Leaves 1 in the backup, which is what load() has to fall back on once a folder replaces the
    // save.
    LocalSaveGame::save({.highestLevel = 1});
    LocalSaveGame::save({.highestLevel = 2});
    fs::remove(LocalSaveGame::savePath());
    fs::create_directories(LocalSaveGame::savePath() / "in the way");
    const LoggedMessages log;
    EXPECT_EQ(LocalSaveGame::load().highestLevel, 1);
    EXPECT_FALSE(LocalSaveGame::lostProgress());
    EXPECT_THAT(log.messages(), testing::Contains(HasSubstr("It is kept as " + LocalSaveGame::savePath().string() +
                                                            ".damaged, and the one before it")));
    EXPECT_TRUE(fs::exists(LocalSaveGame::savePath().string() + ".damaged/in the way"));
    // load() also puts the backup's content back at the save's own path.
    EXPECT_EQ(highestLevelIn(LocalSaveGame::savePath()), 1);
}

using FailingSaves = HubTest;

TEST_F(FailingSaves, AreToldOfOnceUntilASaveSucceedsAgain) {
    startOnMap();
    const std::size_t tooShort = LocalSaveGame::toJson(save()).size() / 2;
    auto full = std::make_optional<FileSizeLimit>(tooShort);
    ++save().levelPlayedCounts[0];
    app().saveGame();
    untilVisible("Message Box");
    EXPECT_THAT(textOf("Message Box/Frame/Content"), HasSubstr("游戏进度无法保存"));
    tap("Confirm");
    untilHidden("Message Box");
    for (int level = 1; level < 4; ++level) {
        ++save().levelPlayedCounts[level];
        app().saveGame();
        wait(1);
        EXPECT_FALSE(visible("Message Box")) << "told once";
    }
    // One save that succeeds makes the next failure news again, so the box has to come back.
    full.reset();
    ++save().levelPlayedCounts[0];
    app().saveGame();
    wait(1);
    full.emplace(tooShort);
    ++save().levelPlayedCounts[0];
    app().saveGame();
    untilVisible("Message Box");
}

} // namespace
} // namespace Tarvend::Quellmoor
