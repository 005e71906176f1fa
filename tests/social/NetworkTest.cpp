/*
 * Checks requests, downloads, pictures, remote tables and the kept device id and account, mostly
 * against a ScriptedServer whose address a test puts into a setting or into the URL itself.
 * Requests are routines that fill a ServerResponse passed by reference, and finish() runs the game
 * until one has ended. Downloads go through the queue of KDWebRequestManager, and enqueue() has
 * their results gathered in `finished`. Replies are given out in the order in which requests
 * arrive, the last one again for any further request, so the order of the calls in a test decides
 * who gets what.
 */
#include "engine/io/JsonRecord.h"
#include "social/SocialFixtures.h"
#include "social/friends/FBFriendInfo.h"
#include "social/gifts/GiftRecords.h"
#include "social/network/Addresses.h"
#include "social/network/KDWebRequestManager.h"
#include "social/network/QMAsyncImageDownload.h"
#include "social/network/QMCompensation.h"
#include "social/network/QMNetwork.h"
#include "social/network/QMRemoteConfig.h"
#include "support/PeakMemory.h"

#define ZLIB_CONST
#include <zlib.h>

namespace Tarvend::Quellmoor {
namespace {

namespace fs = std::filesystem;
using enum RESPONSE_STATE;
using testing::ElementsAre;
using testing::HasSubstr;

class NetworkTest : public SocialTest {
protected:
    NetworkTest() { startOnMap(); }

    static KDWebRequestManager& web() { return *KDWebRequestManager::Instance; }
    static std::string picture() { return Sprite("avatars/default").encodePng(); }

    // The request writes its result into an object of the caller, which therefore has to outlive
    // this call. A request that does not end fails in until().
    void finish(Routine request) {
        const RoutineId running = web().startRoutine(std::move(request));
        until([&] { return !running.running(); }, "the request ends");
    }
    bool enqueue(const std::string& url, const std::string& name, const std::string& format, bool prior = false) {
        // Added at each call, yet a download must be noted once: BadDownloadsLeaveNoFile calls
        // this four times, has one call refused and expects three entries.
        web().OnDownloadFinished.addOnce(_note);
        return web().EnqueueToDownload(url, name, format, web().object(), "Files", prior);
    }

    // Copies of the results in the order in which they came, failures among them, so a test can
    // look at them after the queue has moved on.
    std::vector<DownloadObject> finished;

private:
    // One callback held by the fixture, so every enqueue() adds the same one. It captures `this`
    // and must not be called once the fixture is gone.
    Callback<const DownloadObject&> _note = Callback<const DownloadObject&>::unowned(
        [this](const DownloadObject& download) { finished.push_back(download); });
};

TEST_F(NetworkTest, OnlyTransportFailuresAreRetried) {
    // On success ErrorMessage carries the reply's data as JSON text, hence the quotes around
    // "text". A reply without a status counts as OK but leaves it empty. An answer that arrived
    // and makes no sense is final after one request; only an empty body and an HTTP error are
    // tried three times.
    const std::tuple<ScriptedServer::Reply, RESPONSE_STATE, std::string, int> cases[]{
        {{R"({"status":"1","data":"text"})"}, OK, "\"text\"", 1},
        {{R"({"data":1})"}, OK, "", 1},
        {{R"({"status":65535})"}, InvalidRequest_ServerInternalrror, "", 1},
        {{R"({"status":1.5})"}, InvalidResponse_UnknownError, "", 1},
        {{"<html>"}, InvalidResponse_UnknownError, "", 1},
        {{""}, InvalidResponse_DataLost, "", 3},
        {{"oops", 500}, WWWError, "HTTP 500", 3},
    };
    for (const auto& [reply, state, message, attempts] : cases) {
        const ScriptedServer server({reply});
        setSetting("server.gameHost", server.origin());
        ServerResponse response;
        finish(web().RequestLeaderBoard_Co(response));
        EXPECT_EQ(response.State, state) << reply.body;
        EXPECT_EQ(response.ErrorMessage, message) << reply.body;
        EXPECT_EQ(std::ssize(server.requests()), attempts) << reply.body;
    }
}

TEST_F(NetworkTest, TheTimeOutStandsStillWhileTheGameIsPaused) {
    const ScriptedServer server({{.hangs = true}});
    setSetting("server.gameHost", server.origin());
    ServerResponse response;
    const RoutineId attempt = web().startRoutine(web().SendHTTPRequest_Co("slow", {}, 1, response));
    // Waiting for 2 would outlast the time-out, which is over within 1.1 once time runs again. The
    // attempt must still be running after it.
    Time::setScale(0);
    wait(2);
    EXPECT_TRUE(attempt.running());
    Time::setScale(1);
    wait(1.1f);
    EXPECT_EQ(response.State, WWWError_ConnectTimeout);
}

TEST_F(NetworkTest, ALapsedTokenIsRenewedAndNeverLogged) {
    app().userToken = "lapsed";
    ServerResponse profile, supplies;
    finish(web().UpdatePlayerProfile_Co("Ann", "", profile));
    finish(web().RequestForCompensate_Co(supplies));
    EXPECT_EQ(profile.State, OK);
    EXPECT_EQ(supplies.ErrorMessage, "[]");
    // The token is read after both requests, so the log is searched for the renewed one and not
    // for "lapsed".
    EXPECT_FALSE(logged(app().userToken));
}

TEST_F(NetworkTest, TheLoginNeverLogsInAgain) {
    // Every request gets this status, the login too. The first one leads to a login and one more
    // try; if the login's own reply led to a login as well, the paths would not stop at three.
    const ScriptedServer server({{R"({"status":21011})"}});
    setSetting("server.address", server.origin());
    ServerResponse response;
    finish(web().RequestSyncLeaderboardData(3, 2, 100, response));
    EXPECT_THAT(server.paths(), ElementsAre("/game/pvesave", "/1/Device/login", "/game/pvesave"));
    EXPECT_THAT(server.requests()[0].body, testing::StartsWith("client_id="));
    // The arguments 3, 2 and 100 are star, level and score, in that order.
    EXPECT_THAT(server.requests()[0].body, HasSubstr("&gameid=0&mapid=1&star=3&level=2&score=100&nickname="));
}

TEST_F(NetworkTest, ARemoteTableCannotTakeALevelPastItsBalls) {
    const LevelConfig& level = *app().settings->levelList[1];
    // `level` refers to the live settings that AdjustLevel changes in place, so the values to
    // compare with have to be copied first.
    const LevelConfig before = level;
    QMRemoteConfig::AdjustLevel(R"({"levels":[{"level":1,"extra_balls":2147483647,"rank1":-5}]})");
    // The number asked for is cut to the bound before it is added, which also keeps the sum from
    // overflowing: a level of 20 balls would get 1,020.
    EXPECT_EQ(level.initialBallCount, before.initialBallCount + QMRemoteConfig::LevelAdjustment::MostExtraBalls);
    // A negative score is passed over, and the level keeps the one it had.
    EXPECT_EQ(level.rank1Score, before.rank1Score);
    for (int time = 0; time < 2; ++time) // From the bound's 1,000 balls more to below none.
        QMRemoteConfig::AdjustLevel(R"({"levels":[{"level":1,"extra_balls":-2147483648}]})");
    EXPECT_EQ(level.initialBallCount, 1);
    EXPECT_TRUE(logged("extra_balls 2147483647 -> 1000"));
}

/// A list of `count` copies of `entry`, as the member `key` of an object.
std::string replyOf(std::string_view key, std::string_view entry, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list.append(i == 0 ? "" : ",").append(entry);
    // Doubled braces are fmt's way to write one: key "data", entry "{}" and count 2 give
    // {"data":[{},{}]}.
    return fmt::format(R"({{"{}":[{}]}})", key, list);
}

TEST_F(NetworkTest, AReplyKeepsNoMoreEntriesThanTheGameShows) {
    QMFriendWrapper friends;
    // Entries past the bound are dropped without failing the read, so a player with too many
    // friends still sees the first ones.
    EXPECT_TRUE(readJson(parseJson(replyOf("data", R"({"id":"1","name":"A"})", MostFriends + 7)), friends, "x"));
    EXPECT_EQ(friends.data.size(), MostFriends);
    QMBallsGiftWrapper gifts;
    EXPECT_TRUE(readJson(parseJson(replyOf("data", R"({"id":"1"})", MostFriends + 1)), gifts, "x"));
    EXPECT_EQ(gifts.data.size(), MostFriends);
    QMRemoteConfig::LevelAdjustments table;
    EXPECT_TRUE(readJson(parseJson(replyOf("levels", R"({"level":1})", 10'000)), table, "x"));
    EXPECT_EQ(table.levels.size(), QMRemoteConfig::LevelAdjustments::MostLevels);

    FBProgressObject progress;
    EXPECT_TRUE(readJson(parseJson(R"({"Level":2147483647,"Stars":-1,"Scores":)" + std::string(R"([)") +
                                   [] {
                                       std::string scores = "1";
                                       // One score before the loop and 99,999 in it make 100,000.
                                       for (int i = 1; i < 100'000; ++i)
                                           scores += ",1";
                                       return scores;
                                   }() +
                                   "]}"),
                         progress, "a friend's progress"));
    // Each member is brought into its range by itself: the level down to the highest there is, the
    // stars up to 0, and the scores cut to one for each level.
    EXPECT_EQ(std::tuple(progress.Level, progress.Stars, progress.Scores.size()),
              std::tuple(FBProgressObject::MostLevels, 0, std::size_t{FBProgressObject::MostLevels}));
    // The name handed to readJson opens the log line.
    EXPECT_TRUE(logged("a friend's progress holds more than the game can use"));
}

/// A whole black PNG of side x side pixels, which zlib packs into a few kilobytes.
std::string blackPng(std::uint32_t side) {
    // PNG stores its numbers with the highest byte first: 10,000 becomes 00 00 27 10.
    const auto bigEndian = [](std::uint32_t number) {
        return std::string{static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                           static_cast<char>(number >> 8), static_cast<char>(number)};
    };
    // A chunk is length, kind, data and checksum. The length counts the data alone, but the
    // checksum covers the kind too, which is why the two are joined first.
    const auto chunk = [&](std::string_view kind, const std::string& data) {
        const std::string named = std::string(kind) + data;
        const auto bytes = reinterpret_cast<const Bytef*>(named.data());
        return bigEndian(static_cast<std::uint32_t>(data.size())) + named +
               bigEndian(static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(named.size()))));
    };
    // The bits are rounded up to whole bytes behind the filter byte: 10,000 pixels take 1 + 1,250
    // bytes. Zero bits are black in a grey picture.
    const std::string row(1 + (side + 7) / 8, '\0'); // No filter, and a bit a pixel.
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // Sized for the worst case of all rows together, so the loop below never has to empty the
    // buffer or continue a row.
    std::string packed(deflateBound(&stream, static_cast<uLong>(row.size()) * side), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    // Feeds the same row again for each line, so the unpacked picture is never held here. Only the
    // last row ends the stream, so a side of 0 would leave it without an end.
    for (std::uint32_t y = 0; y < side; ++y) {
        stream.next_in = reinterpret_cast<const Bytef*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        deflate(&stream, y + 1 == side ? Z_FINISH : Z_NO_FLUSH);
    }
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    constexpr char Grey = 0, OneBit = 1;
    // The header holds 13 bytes: width, height, one bit a pixel, grey, and three zeros for the
    // standard packing and filters and no interlacing.
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", bigEndian(side) + bigEndian(side) + std::string{OneBit, Grey, 0, 0, 0}) +
           chunk("IDAT", packed) + chunk("IEND", "");
}

TEST_F(NetworkTest, APictureOrADownloadLargerThanTheGameTakesIsRefusedBeforeItIsHeld) {
    const std::string huge = blackPng(10'000); // 400 MB once decoded, twice over while it is converted.
    // The replies match the three requests below in turn. The last is 9,437,184 bytes long, one
    // mebibyte over the bound named in the log line.
    const ScriptedServer server({{huge}, {huge}, {std::string(9 << 20, 'x')}});
    // Taken once the replies exist, so that their own bytes do not count. A peak never falls, so
    // the difference shows even memory that has long been freed.
    const std::int64_t before = peakMemory();

    auto& image = Object::create("Picture").add<Image>();
    QMAsyncImageDownload::Instance().SetAsyncImage(server.origin() + "/face.png", image);
    step(3);
    EXPECT_FALSE(image.sprite);
    enqueue(server.origin() + "/face.jpg", "face.jpg", "jpg");
    wait(1);
    enqueue(server.origin() + "/save.txt", "save.txt", "txt");
    wait(1);

    // The picture set through SetAsyncImage is not among these; the two enqueued downloads are,
    // though both were refused.
    ASSERT_EQ(finished.size(), 2u);
    for (const DownloadObject& download : finished) {
        EXPECT_FALSE(download.DownloadResult) << download.Name;
        EXPECT_FALSE(Files::exists(download.localPath())) << download.Name;
    }
    constexpr std::int64_t Room = 64 << 20;
    EXPECT_LT(peakMemory() - before, Room);
    EXPECT_TRUE(logged("[DATA] A picture of 10000 x 10000 pixels is larger than the game can show"));
    EXPECT_TRUE(logged("[DATA] The answer from " + server.origin() + "/save.txt has more than the 8388608 bytes"));
}

TEST_F(NetworkTest, AFriendsPictureIsKeptNoLargerThanItsPlaceOnTheScreen) {
    const ScriptedServer server({{blackPng(4'000)}}); // 64 MB a picture as it comes, held for the whole run.
    constexpr int Side = Constants::LargestPortraitSide;
    const auto sideOf = [](std::string_view bytes) {
        // Bytes that are no picture give 0 x 0, so a missing file fails the comparison instead of
        // stopping the test.
        const auto bitmap = Bitmap::decode(bytes);
        return bitmap ? std::pair(bitmap->width, bitmap->height) : std::pair(0, 0);
    };

    auto& image = Object::create("Picture").add<Image>();
    // The 7 names the file in the cache, which holds a picture in spite of its .txt ending.
    QMAsyncImageDownload::Instance().SetAsyncImage(server.origin() + "/face.png", image, 7);
    step(3);
    EXPECT_EQ(image.sprite.size(), Vec2(Side));
    EXPECT_EQ(sideOf(Files::read(dataFolder() / "ImageCache/7.txt").value_or("")), std::pair(Side, Side));

    // The queue is a second way in, and there both the bytes handed over and the file on disk have
    // to be the reduced picture.
    enqueue(server.origin() + "/face.jpg", "face.jpg", "jpg");
    wait(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(sideOf(finished[0].Bytes), std::pair(Side, Side));
    EXPECT_EQ(sideOf(Files::read(finished[0].localPath()).value_or("")), std::pair(Side, Side));
}

TEST(Addresses, OnlyWebAddressesWithADomainOrAnExtensionAreDownloaded) {
    for (const char* url : {"https://cdn.test/a", "cdn.test:8/a", "http://127.0.0.1:80/ab.png?1"})
        EXPECT_TRUE(Addresses::isDownloadable(url)) << url;
    // Turned down are an empty text, a host without a dot, a numeric address without an extension,
    // schemes other than the web's, an ending of eight letters and one in capitals.
    for (const char* url : {"", "http://host/a", "http://127.0.0.1/x", "file:///etc/ab.txt", "file:/ab.txt",
                            "ftp://cdn.test/a", "http://ab.toolongx", "http://ab.PNG"})
        EXPECT_FALSE(Addresses::isDownloadable(url)) << url;
    // A matcher that calls itself for each character would run out of stack on a text this long.
    EXPECT_FALSE(Addresses::isDownloadable(std::string(1'000'000, '.')));
}

TEST_F(NetworkTest, DownloadsGoOneAtATimeWithPriorOnesFirst) {
    const ScriptedServer server({{"text"}});
    const auto ask = [&](const std::string& name, bool prior) {
        enqueue(server.origin() + '/' + name, name, "txt", prior);
    };
    ask("aa.txt", false);
    // Lets aa.txt start, so that none of the prior ones asked for later can overtake it.
    step();
    ask("bb.txt", false);
    ask("cc.txt", false);
    ask("dd.txt", true);
    ask("ee.txt", true);
    ask("bb.txt", true);  // Dropped.
    ask("ee.txt", false); // Replaces the prior one.
    // Puts cc.txt at the very front, before dd.txt, which was already prior.
    EXPECT_TRUE(web().LetItPrior(server.origin() + "/cc.txt"));
    EXPECT_FALSE(web().LetItPrior("other"));
    wait(1);
    // With aa.txt under way, the prior ones are cc.txt and dd.txt. Then come bb.txt, whose second
    // request changed nothing, and ee.txt, which lost its prior place and went to the end.
    EXPECT_THAT(server.paths(), ElementsAre("/aa.txt", "/cc.txt", "/dd.txt", "/bb.txt", "/ee.txt"));
    // A text fresh from the server is reported without its bytes; the repeated request below reads
    // the file and does bring them.
    EXPECT_EQ(finished.back().Bytes, "");

    ask("aa.txt", false);
    EXPECT_EQ(finished.back().Bytes, "text") << "a file on disk is delivered within the call";
}

TEST_F(NetworkTest, BadDownloadsLeaveNoFile) {
    const ScriptedServer server({{"no picture"}, {"gone", 404}, {picture()}});
    // A name that leads out of the download folder is refused at once. It uses up no reply and
    // adds nothing to `finished`, so aa.jpg gets the first reply.
    EXPECT_FALSE(enqueue(server.origin() + "/aa.png", "../GameSave.dat", "txt"));
    for (const char* name : {"aa.jpg", "bb.jpg", "cc.jpg"})
        enqueue(server.origin() + '/' + name, name, "jpg");
    wait(1);
    ASSERT_EQ(finished.size(), 3u);
    for (const DownloadObject& download : finished) {
        EXPECT_EQ(download.DownloadResult, download.Name == "cc.jpg");
        EXPECT_EQ(Files::exists(download.localPath()), download.DownloadResult);
    }
    EXPECT_EQ(finished[1].ResponseCode, 404);
}

TEST_F(NetworkTest, APictureIsFetchedOnceForAllRuns) {
    const ScriptedServer server({{"no picture"}, {picture()}});
    // Each call makes a new Image, so a sprite can only come from the downloader and not from an
    // earlier showing.
    const auto show = [&] {
        auto& image = Object::create("Picture").add<Image>();
        QMAsyncImageDownload::Instance().SetAsyncImage(server.origin() + "/face.png", image);
        step(3);
        return static_cast<bool>(image.sprite);
    };
    // The first reply is no picture and must not be kept as one, or the second showing would fail
    // too.
    EXPECT_FALSE(show());
    EXPECT_TRUE(show());
    EXPECT_TRUE(show());
    // Drops what was held in memory, so the last showing has to come from the disk. Four showings
    // thus cost two requests, one of them for the bad reply.
    relaunch();
    untilMap();
    EXPECT_TRUE(show());
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(NetworkTest, ACompensationIsGrantedOnceAndOnlyOnItsDevice) {
    const auto offerTo = [&](const std::string& device) {
        QMCompensation::offer(
            fmt::format(R"({{"title":"T","content":"C","coinAmount":70,"did":"{}","id":"c1"}})", device));
        return visible("Message Box");
    };
    const int before = coins();
    EXPECT_FALSE(offerTo("another"));
    ASSERT_TRUE(offerTo(QMNetwork::app().did));
    tap("Confirm");
    untilHidden("Message Box");
    // Reads the save from disk, so the coins must have been written by the time the box is gone.
    EXPECT_EQ(LocalSaveGame::load().itemAmounts[ItemIndex::Coin], before + 70);
    // The same id is not offered a second time, although the device matches.
    EXPECT_FALSE(offerTo(QMNetwork::app().did));
}

TEST_F(NetworkTest, ADamagedDeviceIdIsTakenFromItsBackupSoThatWhatIsOfferedToTheDeviceStillReachesIt) {
    const std::string device = QMNetwork::app().did;
    const fs::path file = dataFolder() / "device-id";
    const auto timesRestored = [&] {
        return std::ranges::count_if(log(), [&](const Log::Entry& entry) {
            return entry.message.starts_with("[DATA] The device id cannot be read. It is kept as " + file.string());
        });
    };
    // The last is a damage in place, which reaches whatever else names the same bytes.
    for (int times = 1;
         const std::string& damaged : {device.substr(0, device.size() / 2), std::string(), std::string()}) {
        // The game is stopped before the damage, so it cannot write the file again over it.
        quit();
        if (times < 3)
            ASSERT_TRUE(Files::writeAtomically(file, damaged));
        else
            fs::resize_file(file, 0);
        relaunch();
        untilMap();
        EXPECT_EQ(QMNetwork::app().did, device);
        // The count grows by one a launch, 1, 2 and 3. The increment comes after `times` has
        // chosen the kind of damage above, so only the third round damages the file in place.
        EXPECT_EQ(timesRestored(), times++);
        EXPECT_EQ(Files::read(file.string() + ".damaged"), damaged);
        EXPECT_EQ(Files::read(file), device);
        // Without this, the next round could find the copy of the round before and pass without a
        // new one.
        fs::remove(file.string() + ".damaged");
    }
}

TEST_F(NetworkTest, ADamagedSocialAccountIsTakenFromItsBackup) {
    signInAndCollect("Ann");
    const fs::path file = dataFolder() / "social-account.json";
    const std::string whole = Files::read(file).value();
    quit();
    ASSERT_TRUE(Files::writeAtomically(file, whole.substr(0, whole.size() / 2)));
    relaunch();
    untilMap();
    EXPECT_TRUE(logged("[DATA] The social account cannot be read. It is kept as " + file.string() + ".damaged"));
    EXPECT_EQ(parseJson(Files::read(file).value_or("")).value("name", ""), "Ann") << "the sign-in before the last";
    // The account written back from the backup must stay closed to other users of the machine.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST_F(NetworkTest, ARemoteTableAdjustsLevels) {
    const LevelConfig& level = *app().settings->levelList[1];
    const LevelConfig before = level;
    // Leaves out rank1, which therefore keeps its score, and lists a level 9999 that must do no
    // harm to the entry before it.
    QMRemoteConfig::AdjustLevel(R"({"levels":[{"level":1,"extra_balls":4,"rank2":77},{"level":9999}]})");
    EXPECT_EQ(level.initialBallCount, before.initialBallCount + 4);
    EXPECT_EQ(std::pair(level.rank1Score, level.rank2Score), std::pair(before.rank1Score, 77));
    EXPECT_EQ(QMRemoteConfig::LevelRemote("1").extra_balls, 0);
    // The table has been held since AdjustLevel, but LevelRemote gives plain defaults until this
    // flag is set. A level that the table does not list is given as -1 even then.
    QMRemoteConfig::isReady() = true;
    EXPECT_EQ(QMRemoteConfig::LevelRemote("1").extra_balls, 4);
    EXPECT_EQ(QMRemoteConfig::LevelRemote("2").level, -1);

    QMRemoteConfig::InitializeRemoteConfig();
    EXPECT_TRUE(logged("[QMRemoteConfig] FetchInstanceId"));
    QMRemoteConfig::RemoteConfigEndSucc();
    EXPECT_TRUE(logged("[compensation] json:-1"));
}

} // namespace
} // namespace Tarvend::Quellmoor
