/*
 * Runs downloads and file writes against an HTTP server inside the test process and checks what
 * reaches the screen and the disk. The fixture serves a temporary folder from a port picked at run
 * time, and the tests hand its address to the image downloaders and the configuration loader, then
 * wait for a condition to hold. The parameterised suite built on it works in three steps whose
 * order matters: it plants links where the game writes, has the game write, then examines both
 * ends of each link. The data folder's lock is tested apart, on an engine of its own.
 */
#include "core/KDLogHandler.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "core/save/LocalSaveGame.h"
#include "device/Journal.h"
#include "device/desktop/DeviceId.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "helpers/BatchDownloadImages.h"
#include "server/Server.h"
#include "services/platform/Sharing.h"
#include "social/network/KDWebRequestManager.h"
#include "social/network/QMAsyncImageDownload.h"
#include "support/Fixtures.h"
#include "support/LoggedMessages.h"

#include <httplib.h>
#include <sys/stat.h>

namespace Tarvend::Quellmoor {
namespace {

/// Serves a folder over HTTP. The address "/slow" answers only when the test is over.
class Downloads : public EngineTest {
protected:
    // Binding comes before the thread starts, so the address holds the real port by the time a
    // test runs. The loop then waits for the server to run, because stopping one that is not yet
    // running has no effect and the destructor's join would hang.
    Downloads() {
        _server.set_mount_point("/", _served.path());
        _server.Get("/slow", [this](const auto&, auto&) { _over.wait(false); });
        address = fmt::format("http://127.0.0.1:{}", _server.bind_to_any_port("127.0.0.1"));
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::yield();
    }

    ~Downloads() override {
        // The flag must change before the wake-up, as a waiter that still reads false goes back to
        // sleep. Both come before the stop: a "/slow" handler still waiting would keep the
        // listening thread from ending, and the join with it.
        _over = true;
        _over.notify_all();
        _server.stop();
        _thread.join();
    }

    // A failed assertion leaves only this helper, so the calling test runs on, though marked as
    // failed.
    void publish(const char* name, std::string_view bytes) {
        ASSERT_TRUE(Files::writeAtomically(_served.path() / name, bytes));
    }

    /// A loader of the configuration from this server, once it has read the packaged one.
    RemoteHotfixLoader& loaderFromHere() {
        Object::create("Web").add<KDWebRequestManager>();
        auto& loader = Object::create("Loader").add<RemoteHotfixLoader>();
        // Both addresses are replaced before the loader is told to check, so that what it
        // downloads comes from the local server.
        loader.downloadConfigUrl = loader.downloadLevelUrl = address;
        loader.checkAndDownloadHotfixConfigs();
        until([&] { return loader.GetConfigLoaded(); }, "the packaged configuration is loaded");
        return loader;
    }

    std::string address;

private:
    // Members are destroyed in reverse order, so the folder outlives the server that reads from
    // it.
    TemporaryFolder _served;
    httplib::Server _server;
    std::atomic<bool> _over = false;
    std::thread _thread;
};

TEST_F(Downloads, PicturesBecomeSpritesSixteenAtATime) {
    publish("dot.png", Sprite("ui/circle").encodePng());
    publish("text.png", "no picture");
    auto& images = Object::create("Images").add<BatchDownloadImages>();
    std::vector<int> completed;
    images.OnDownloadCompleted.add(images, [&](int id) { completed.push_back(id); });

    images.request(address + "/dot.png");
    images.request(address + "/text.png");
    for (int id = 2; id < 16; ++id)
        EXPECT_EQ(images.request(address + "/dot.png"), id);
    // Identifiers 0 to 15 are out by now, so a seventeenth request is refused with -1. Cancelling
    // 2 to 15 then leaves just the picture and the text to finish.
    EXPECT_EQ(images.request(address + "/dot.png"), -1);
    for (int id = 2; id < 16; ++id)
        images.cancel(id);

    until([&] { return completed.size() == 2; }, "both downloads have ended");
    // The text file ends as -1 instead of its identifier 1. The order is left open, since either
    // download may end first.
    EXPECT_THAT(completed, testing::UnorderedElementsAre(0, -1));
    EXPECT_TRUE(images[0]);
    images.removeSprite(0);
    EXPECT_FALSE(images[0]);
    // Numbering goes on from 15: the refused request used up no number, and cancelled or removed
    // ones are not given out again.
    EXPECT_EQ(images.request(address + "/dot.png"), 16);
}

TEST_F(Downloads, APictureTimesOutInGameTime) {
    Clock::useSystem(); // On a simulated clock, a frame waits for the server.
    auto& images = Object::create("Images").add<BatchDownloadImages>();
    std::vector<int> overtimed;
    images.OnDownloadOvertimed.add(images, [&](int id) { overtimed.push_back(id); });
    images.request(address + "/slow");
    // With time scaled to zero, eleven seconds of waiting must not count towards the timeout; the
    // same wait at normal scale must exceed it, and report the request once.
    Time::setScale(0.0f);
    wait(11.0f);
    EXPECT_TRUE(overtimed.empty());
    Time::setScale(1.0f);
    wait(11.0f);
    EXPECT_EQ(overtimed, std::vector{0});
}

TEST_F(Downloads, ANewerConfigurationBringsItsPatchesButNoOtherFiles) {
    // The first name climbs out of the hotfix folder to the saved game planted below, which must
    // keep its content. The second is fetched from beneath the container path, as
    // "/set.two/magma-01".
    publish("hotfix_list.json", R"({"version": 999999, "hpConfig": {"hp": 42}, "containerPath": "/set.two",
                                    "filenames": ["../GameSave.dat", "magma-01"]})");
    publish("set.two/magma-01", R"({"version": 3})");
    ASSERT_TRUE(Files::writeAtomically(Files::dataFolder() / "GameSave.dat", "precious"));
    LocalHotfixStore store;
    RemoteHotfixLoader& loader = loaderFromHere();
    loader.downloadConfig();
    until([&] { return store.lookForHotfix({.name = "magma-01"}); }, "the patch has arrived");
    EXPECT_EQ(loader.GetHpConfig()->hp, 42);
    EXPECT_TRUE(Files::exists(store.hotfixFolder() / "hotfix_list.json"));
    EXPECT_EQ(Files::read(Files::dataFolder() / "GameSave.dat"), "precious");
}

TEST_F(Downloads, AMissingOrBrokenConfigurationLeavesThePackagedOneInUse) {
    LocalHotfixStore store;
    RemoteHotfixLoader& loader = loaderFromHere();
    // The pointer is kept, not the values, so the checks below show that the very same object
    // stays in use.
    const HpConfig* packaged = loader.GetHpConfig();

    // In the first pass nothing is published and the server answers that the file is missing; in
    // the second the JSON breaks off in the middle.
    for (const bool served : {false, true}) {
        if (served)
            publish("hotfix_list.json", R"({"version": 999999, "hpConfig": )");
        loader.downloadConfig();
        until([&] { return loader.GetConfigLoaded(); }, "the download has ended");
        EXPECT_EQ(loader.GetHpConfig(), packaged);
        EXPECT_FALSE(Files::exists(store.hotfixFolder() / "hotfix_list.json"));
    }
}

/// A file or folder that the game writes in its data folder.
struct Written {
    std::string path;
    bool folder = false;
    bool always = true; ///< Written whatever stands there; else only where nothing that it can read does.
};

/// Every one of them, but for the lock, which is taken before a test can plant anything (see below). The cash account,
/// the social account and the copies of the cloud and of the logs for a mail are written as the saved game is, through
/// `KeptFile` and `Files::writeAtomically`.
const std::vector<Written>& writtenInTheDataFolder() {
    // A folder has to stand before what lies in it, because the test skips an entry once a link is
    // planted above it. The name in the image cache is computed from the same "/dot.png" that is
    // downloaded later, so the two must change together.
    static const std::vector<Written> written{
        {"GameSave.dat"},
        {"GameSave.dat.bak"},
        {"GameSaveBin.dat"},
        {"preferences.json"},
        {"preferences.json.bak"},
        {"fb.to"},
        {"device-id"},
        {"device.jsonl"},
        {"device.old.jsonl"},
        {"QM.jpg"},
        {"VantorLogs", true},
        {"VantorLogs/vantor.log"},
        {"VantorLogs/vantor_last.log"},
        {"LevelHotfixes", true},
        {"LevelHotfixes/hotfix_list.json"},
        {"HotfixTemp", true},
        {"ImageCache", true},
        {fmt::format("ImageCache/{}.txt", QMAsyncImageDownload::codeOf("/dot.png"))},
        {"server", true},
        {"server/server.sqlite"},
        {"server/server.sqlite-wal", false, false}, // Gone once the database is closed.
        {"server/server.sqlite-shm", false, false},
        {"server/files", true},
    };
    return written;
}

/// What is planted in the place of each file, or of each folder.
enum class Planted {
    // The order must match the array in `nameOf`, which is indexed by these values.
    LinkToAFileOutside,
    DanglingLink,
    SecondNameOfAFileOutside,
    LinkToAFolderOutside,
    DanglingFolderLink
};

class LinksInTheDataFolder : public Downloads, public testing::WithParamInterface<Planted> {
protected:
    /// Has the game write each of them.
    void writeEverything() {
        publish("dot.png", Sprite("ui/circle").encodePng());
        publish("hotfix_list.json", R"({"version": 999999})");

        LocalSaveGame::save(GameSave{});
        // The second save is what gives the first one cause to become the ".bak" copy. The
        // preferences below are flushed twice for the same reason, with a changed value in
        // between.
        LocalSaveGame::save(GameSave{});
        LocalSaveGame::saveBinary(GameSave{});
        Preferences::setInt("musicOff", 1);
        Preferences::flush();
        Preferences::setInt("musicOff", 0);
        Preferences::flush();
        LocalSaveGame::SaveFBToken("a token");
        EXPECT_FALSE(device::deviceId().empty());
        device::Journal::record("test", "call");
        // Three entries of half the limit come to one and a half times what a file may hold, so
        // the journal has to start a new one.
        const std::string half(device::Journal::MaxFileSize / 2, 'x');
        for (int entry = 0; entry < 3; ++entry) // Full, so that it becomes the older one.
            device::Journal::record("test", "long", {{"bytes", half}});
        QMShare::WriteImageToFile();

        auto& logs = Object::create("KDLogHandler").add<KDLogHandler>();
        logs.StartSaveLogToFile();
        Log::info("a line");
        logs.StopSaveLogToFile();
        logs.StartSaveLogToFile();
        Log::info("a line of the next run");
        logs.StopSaveLogToFile();

        LocalHotfixStore store;
        RemoteHotfixLoader& loader = loaderFromHere();
        loader.downloadConfig();
        // The flag alone could still stem from the packaged copy. The served one has no stamina
        // section, so an `hp` of 0 tells that it has taken over.
        until([&] { return loader.GetConfigLoaded() && loader.GetHpConfig()->hp == 0; }, "the configuration arrives");

        auto& pictures = Object::create("Pictures").add<QMAsyncImageDownload>();
        auto& image = Object::create("Picture").add<Image>();
        pictures.SetAsyncImage(address + "/dot.png", image, QMAsyncImageDownload::codeOf("/dot.png"));
        until([&] { return static_cast<bool>(image.sprite); }, "the picture arrives");

        // Lives until the function returns, so the database is closed again before the test looks
        // at the folder.
        const server::Server own({.folder = Files::dataFolder() / "server"});
    }
};

TEST_P(LinksInTheDataFolder, EveryFileTheGameWritesReplacesALinkPlantedInItsPlace) {
    namespace fs = std::filesystem;
    const TemporaryFolder outside;
    const bool folders = GetParam() == Planted::LinkToAFolderOutside || GetParam() == Planted::DanglingFolderLink;
    const bool dangling = GetParam() == Planted::DanglingLink || GetParam() == Planted::DanglingFolderLink;
    constexpr std::string_view AsItWas = "outside, as it was\n"; // No file of the game's.
    std::vector<std::pair<Written, fs::path>> planted;
    for (const Written& each : writtenInTheDataFolder()) {
        // The slash limits the match to what lies inside: without it, a link at "GameSave.dat"
        // would also rule out "GameSave.dat.bak".
        const auto within = [&](const auto& link) { return each.path.starts_with(link.first.path + "/"); };
        if (each.folder != folders || std::ranges::any_of(planted, within)) // A link above stands for it.
            continue;
        // Numbered by what is planted so far, so no two share a target. For folders, "VantorLogs"
        // gets 0 and "server" gets 4, while "server/files" is skipped.
        const fs::path target = outside.path() / std::to_string(planted.size());
        if (!dangling && folders)
            fs::create_directory(target);
        else if (!dangling)
            ASSERT_TRUE(Files::writeAtomically(target, AsItWas));
        const fs::path link = Files::dataFolder() / each.path;
        fs::create_directories(link.parent_path());
        // A hard link does not show as a link afterwards. What gives a write through it away is
        // the content of the file outside, which would no longer be as it was.
        if (GetParam() == Planted::SecondNameOfAFileOutside)
            fs::create_hard_link(target, link);
        else
            fs::create_symlink(target, link);
        planted.emplace_back(each, target);
    }

    writeEverything();

    for (const auto& [each, target] : planted) {
        SCOPED_TRACE(each.path);
        // Nothing outside was written, made or changed.
        if (dangling)
            EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        else if (folders)
            EXPECT_TRUE(fs::is_empty(target));
        else
            EXPECT_EQ(Files::read(target), AsItWas);
        // The game's own file or folder took the link's place.
        const fs::file_status status = fs::symlink_status(Files::dataFolder() / each.path);
        // The status is that of the name itself, not of what a link leads to. An entry that need
        // not exist passes here when it is absent.
        EXPECT_FALSE(fs::is_symlink(status));
        if (each.always)
            EXPECT_EQ(status.type(), each.folder ? fs::file_type::directory : fs::file_type::regular);
    }
}

std::string nameOf(const testing::TestParamInfo<Planted>& planted) {
    constexpr std::array Names{"LinkToAFileOutside", "DanglingLink", "SecondNameOfAFileOutside", "LinkToAFolderOutside",
                               "DanglingFolderLink"};
    // A value without a name throws here instead of reading past the array.
    return Names.at(static_cast<std::size_t>(planted.param));
}

INSTANTIATE_TEST_SUITE_P(, LinksInTheDataFolder,
                         testing::Values(Planted::LinkToAFileOutside, Planted::DanglingLink,
                                         Planted::SecondNameOfAFileOutside, Planted::LinkToAFolderOutside,
                                         Planted::DanglingFolderLink),
                         nameOf);

TEST(DataFolderLock, IsTakenOnNoLinkPlantedInItsPlace) {
    namespace fs = std::filesystem;
    for (const bool dangling : {false, true}) {
        const TemporaryFolder folder, outside;
        const fs::path target = outside.path() / "lock";
        if (!dangling)
            ASSERT_TRUE(Files::writeAtomically(target, "outside"));
        // The link has to be there before the data folder is opened, as that is when the lock is
        // taken.
        fs::create_symlink(target, folder.path() / ".lock");
        const Engine engine(0);
        Files::openDataFolder(folder.path());
        EXPECT_EQ(fs::symlink_status(folder.path() / ".lock").type(), fs::file_type::regular);
        // The file outside exists only in the pass that made it: opening the folder must not
        // create the target of a dangling link.
        EXPECT_EQ(fs::exists(target), !dangling);
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
