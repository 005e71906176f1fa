#include "server/Server.h"

#include "drive/TemporaryFolder.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/Bitmap.h"
#include "server/Bounds.h"
#include "server/Call.h"
#include "server/Database.h"
#include "server/Services.h"
#include "server/Store.h"
#include "support/FileSizeLimit.h"
#include "support/LoggedMessages.h"
#include "support/Loopback.h"
#include "support/PeakMemory.h"
#include "support/Sanitizers.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fmt/ranges.h>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace server {
namespace {

using namespace engine;
using Tarvend::Quellmoor::FileSizeLimit;
using Tarvend::Quellmoor::isPrompt;
using Tarvend::Quellmoor::peakMemory;
using Tarvend::Quellmoor::SanitizersKeepFreedMemory;
using Fields = std::map<std::string, std::string>;

constexpr const char* ClientId = "testClient000001";
const std::string SaveName = "0123456789ABCDEF_gamesave";

Fields with(Fields fields, const Fields& changes) {
    for (const auto& [name, value] : changes)
        fields[name] = value;
    return fields;
}

class ServerTest : public testing::Test {
protected:
    ServerTest() { restart(); }

    void restart(std::int64_t storeLimit = Options::DefaultStoreLimit) {
        running.reset();
        running.emplace(Options{folder.path(), 0, ClientId, "app|secret", storeLimit});
    }
    httplib::Client client() { return httplib::Client(running->origin()); }
    int port() const { return std::stoi(running->origin().substr(running->origin().rfind(':') + 1)); }

    Json post(const std::string& path, const Fields& fields) {
        const Fields all = with({{"client_id", ClientId}}, fields);
        const auto reply = client().Post(path, httplib::Params(all.begin(), all.end()));
        return reply ? parseJson(reply->body) : Json();
    }
    Json get(const std::string& path) { return parseJson(client().Get(path)->body); }

    static Fields signedLogin(const std::string& device) {
        const std::string digest = Codec::toHex(Codec::md5(device + "android17"));
        return {{"did", device},
                {"time", "17"},
                {"dtype", "android"},
                {"sign", Codec::toHex(Codec::hmacMd5(ClientId + device, digest))}};
    }
    Fields logIn(const std::string& device) { return post("/1/Device/login", signedLogin(device))["data"]; }
    Fields signIn(const std::string& name) { return post("/graph/session", {{"name", name}}); }

    static Fields score(const Fields& player, int event, int points) {
        return with(player, {{"mapid", std::to_string(event)},
                             {"score", std::to_string(points)},
                             {"star", "3"},
                             {"level", "2"},
                             {"nickname", "'); DROP TABLE scores; --"},
                             {"avatar", ""}});
    }
    Json ranks(const Fields& player, int event) {
        return post("/game/pveranklist",
                    with(player, {{"mapid", std::to_string(event)}, {"pagesize", "50"}}))["data"]["ranklist"];
    }
    Json presign(const std::string& name) {
        return post("/feed/getPresignedUrl", {{"filename", name}, {"statype", "file"}, {"ext", "txt"}});
    }
    int put(const std::string& address, const std::string& content) {
        const auto reply = client().Put(address.substr(running->origin().size()), content, "application/octet-stream");
        return reply ? reply->status : 0;
    }

    std::filesystem::path databaseFile() const { return folder.path() / "server.sqlite"; }
    Database database() const { return {databaseFile(), ""}; }

    /// Files by their names.
    using Kept = std::vector<std::pair<std::string, std::string>>;
    /// A folder of its own, as an older server left it, which kept the files in its database.
    void keptByAnOlderServer(const Kept& kept) {
        running.reset();
        std::filesystem::remove_all(folder.path());
        Database older(databaseFile(), "CREATE TABLE files (name TEXT PRIMARY KEY, content BLOB)");
        for (const auto& [name, content] : kept)
            older.query("INSERT INTO files (name, content) VALUES (?, ?)", {name, content});
    }
    std::string download(const std::string& name) { return client().Get("/feed_storage/file/" + name)->body; }

    TemporaryFolder folder;
    std::optional<Server> running;
};

TEST_F(ServerTest, ADeviceKeepsItsIdAndGetsANewToken) {
    Fields first = logIn("a");
    restart();
    Fields again = logIn("a");
    EXPECT_EQ(first["uid"], again["uid"]);
    EXPECT_NE(first["access_token"], again["access_token"]);
    EXPECT_NE(logIn("b")["uid"], first["uid"]);
    EXPECT_EQ(post("/user/supplylist", first)["status"], 21011);
    EXPECT_EQ(post("/user/supplylist", again)["status"], 1);
}

TEST_F(ServerTest, BadInputIsRefusedAndStoresNothing) {
    const Fields player = logIn("a");
    const Json before = ranks(player, 1);
    const Fields good = score(player, 1, 5);
    const std::tuple<std::string, Fields, int> cases[]{
        {"/1/Device/login", with(signedLogin("a"), {{"did", "b"}}), 21000},
        {"/1/Device/login", with(signedLogin("a"), {{"client_id", "other"}}), 21100},
        {"/1/Device/login", {}, 65531},
        {"/game/pvesave", with(good, {{"uid", logIn("b")["uid"]}}), 21011},
        {"/game/pvesave", with(good, {{"uid", "1001"}, {"access_token", ""}}), 21011},
        {"/game/pvesave", with(good, {{"score", "-1"}}), 65532},
        {"/game/pvesave", with(good, {{"level", "1 OR 1"}}), 65532},
        {"/game/pvesave", with(good, {{"nickname", std::string(300, 'x')}}), 65532},
    };
    for (const auto& [path, fields, status] : cases)
        EXPECT_EQ(post(path, fields)["status"], status) << testing::PrintToString(fields);
    EXPECT_EQ(ranks(player, 1), before);
}

TEST_F(ServerTest, RanksTheBestScoreOfEachEvent) {
    Fields ann = logIn("ann"), bob = logIn("bob");
    post("/game/pvesave", score(ann, 1, 900'000));
    post("/game/pvesave", score(ann, 1, 10));
    post("/game/pvesave", score(bob, 1, 800'000));
    post("/game/pvesave", score(bob, 2, 999'000));
    post("/1/user/up_info", with(bob, {{"nickname", "Bob"}, {"avatar", "face"}}));

    Json list = ranks(ann, 1);
    EXPECT_EQ(list[0]["uid"], ann["uid"]);
    EXPECT_EQ(list[0]["score"], 900'000);
    EXPECT_EQ(list[1]["nickname"], "Bob");
    EXPECT_THAT(list[2]["nickname"].get<std::string>(), testing::HasSubstr("示例"));
    EXPECT_EQ(ranks(ann, 2).size(), list.size() - 1);
}

TEST_F(ServerTest, SuppliesAreHandedOverOnce) {
    Fields player = logIn("a");
    Database(folder.path() / "server.sqlite", "").query("INSERT INTO supplies VALUES (?, 0, 70)", {player["uid"]});
    EXPECT_EQ(toText(post("/user/supplylist", player)["data"]), R"([{"good":"0","good_num":70}])");
    EXPECT_EQ(post("/user/supplylist", player)["data"], Json::array());
}

TEST_F(ServerTest, AnUploadAddressTakesOneFileOfAKnownShape) {
    const std::string download = "/feed_storage/file/" + SaveName + ".txt?12";
    EXPECT_EQ(client().Get(download)->status, 404);
    const std::string address = presign(SaveName)["data"]["file"];
    EXPECT_NE(put(address, std::string((1 << 20) + 1, 'x')), 200);
    EXPECT_EQ(put(address, ""), 400);

    const std::string content("a\0\xFF", 3);
    EXPECT_EQ(put(address, content), 200);
    EXPECT_EQ(put(address, "again"), 403);
    restart();
    EXPECT_EQ(client().Get(download)->body, content);

    for (const char* name : {"", "../x", "0123456789abcdef_p", "0123456789ABCDEF", "0123456789ABCDEF_p/..", "0123_p"})
        EXPECT_EQ(presign(name)["status"], 65532) << name;
}

TEST_F(ServerTest, AnUploadTicketIsItsFilesAloneAndLastsSomeMinutes) {
    const auto ticket = [&](const std::string& name) { return presign(name)["data"]["file"].get<std::string>(); };
    const auto fileOf = [](int number) { return fmt::format("{:016X}_p", number); };
    const auto backDate = [&](const std::string& name, std::chrono::seconds by) {
        database().query("UPDATE upload_tickets SET issued = issued - ? WHERE file = ?", {by.count(), name + ".txt"});
    };

    // Another game asking in a loop, for one file or for many, takes nothing from this one.
    const std::string first = ticket(SaveName);
    for (int count = 0; count < 300; ++count)
        ticket(fileOf(0));
    for (int count = 0; count < 3000; ++count)
        ticket(fileOf(count));
    EXPECT_EQ(put(first, "first"), 200);

    const std::string replaced = ticket(SaveName), replacing = ticket(SaveName);
    EXPECT_EQ(put(replaced, "replaced"), 403);
    EXPECT_EQ(put(replacing, "replacing"), 200);

    const std::string late = ticket(SaveName), inTime = ticket(fileOf(1));
    backDate(SaveName, Storage::TicketLifetime + std::chrono::seconds(1));
    backDate(fileOf(1), Storage::TicketLifetime - std::chrono::minutes(1));
    EXPECT_EQ(put(late, "late"), 403);
    EXPECT_EQ(put(inTime, "in time"), 200);
    EXPECT_EQ(client().Get("/feed_storage/file/" + SaveName + ".txt")->body, "replacing");
}

TEST_F(ServerTest, TheOpenTicketsOfAllFilesTogetherAreBounded) {
    const std::string oldest = presign(SaveName)["data"]["file"];
    database().query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO upload_tickets (digest, file, issued) SELECT i, printf('%016X_p.txt', i), "
                     "(SELECT issued FROM upload_tickets) FROM n",
                     {Storage::MostOpenTickets});
    const std::string newest = presign("0123456789ABCDEF_p")["data"]["file"];
    EXPECT_EQ(database().query("SELECT COUNT(*) FROM upload_tickets").at(0).number(0), Storage::MostOpenTickets);
    EXPECT_EQ(put(oldest, "oldest"), 403);
    EXPECT_EQ(put(newest, "newest"), 200);
}

/// The files in the store's folder, and what they hold in all.
std::pair<int, std::uintmax_t> storedIn(const std::filesystem::path& folder) {
    int files = 0;
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "files"))
        files += 1, bytes += entry.file_size();
    return {files, bytes};
}

TEST_F(ServerTest, TheStoreHoldsNoMoreThanItsLimitAndAStoredFileCanAlwaysBeReplaced) {
    constexpr std::int64_t Limit = 64;
    restart(Limit);
    const auto [samples, samplesHold] = storedIn(folder.path()); // Which count against no limit.
    const std::string save(1 << 20, 's');
    testing::internal::CaptureStderr();
    int stored = 0, refused = 0;
    for (int number = 0; number < 100; ++number) {
        const int status = put(presign(fmt::format("{:016X}_gamesave", number))["data"]["file"], save);
        stored += status == 200;
        refused += status == 507;
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stored + refused, 100);
    EXPECT_GT(stored, 0);
    const auto [files, bytes] = storedIn(folder.path());
    EXPECT_LE(files - samples, Limit);
    EXPECT_LE(bytes - samplesHold, Limit << 20);
    EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;

    // Replaced, past the limit and after a restart, and every other route goes on.
    const std::string first = fmt::format("/feed_storage/file/{:016X}_gamesave.txt", 0);
    EXPECT_EQ(put(presign(fmt::format("{:016X}_gamesave", 0))["data"]["file"], "replaced"), 200);
    restart(Limit);
    EXPECT_EQ(client().Get(first)->body, "replaced");
    EXPECT_EQ(put(presign(fmt::format("{:016X}_gamesave", 0))["data"]["file"], save), 200);
    EXPECT_EQ(put(presign(fmt::format("{:016X}_gamesave", 100))["data"]["file"], save), 507);
    EXPECT_FALSE(logIn("a")["uid"].empty());
    EXPECT_EQ(signIn("Ann").count("access_token"), 1);
    EXPECT_EQ(storedIn(folder.path()), std::pair(files, bytes));

    // However large the limit, it is taken as it stands.
    restart(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(put(presign(fmt::format("{:016X}_gamesave", 100))["data"]["file"], save), 200);
}

TEST_F(ServerTest, ASaveRefusedForWantOfRoomKeepsItsTicketToTryAgainOnceThereIsRoom) {
    constexpr std::int64_t Limit = 12;
    restart(Limit);
    std::string refused;
    for (int number = 0; number <= Limit && refused.empty(); ++number) {
        const std::string address = presign(fmt::format("{:016X}_gamesave", number))["data"]["file"];
        if (put(address, "a save") == 507)
            refused = address.substr(address.find("/upload/"));
    }
    ASSERT_FALSE(refused.empty());
    restart(Limit + 1);
    EXPECT_EQ(put(running->origin() + refused, "a save"), 200);
    EXPECT_EQ(put(running->origin() + refused, "a save"), 403) << "used once";
}

TEST_F(ServerTest, EveryTableThatGrowsFromOutsideMeetsItsBound) {
    struct Case {
        const char* table;
        /// Adds a row, or changes the one that `number` gave before; whether it was taken.
        std::function<bool(int number)> add;
        /// Fills the rows that count together with those `add` gives up to `?2`, from the `?1` that they are.
        std::string fill;
        std::string within = "1"; ///< Which rows count together with those `add` gives.
    };
    const auto filler = [](const std::string& insert) {
        return "WITH RECURSIVE n(i) AS (SELECT ?1 + 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) " + insert;
    };
    // Those that add rows, before any table is full.
    const Fields sender = signIn("person1"), recipient = signIn("person2"), scorer = logIn("scorer");
    const std::vector<Case> cases{
        {"players",
         [&](int number) {
             return post("/1/Device/login", signedLogin(fmt::format("device{}", number)))["status"] == 1;
         },
         filler("INSERT INTO players (device) SELECT 'filler' || i FROM n")},
        {"people",
         [&](int number) {
             return post("/graph/session", {{"name", fmt::format("person{}", number)}}).contains("access_token");
         },
         filler("INSERT INTO people (name) SELECT 'filler' || i FROM n")},
        {"stored",
         [&](int number) { return put(presign(fmt::format("{:016X}_p", number))["data"]["file"], "progress") == 200; },
         filler("INSERT INTO stored (name) SELECT 'filler' || i FROM n")},
        {"upload_tickets", [&](int number) { return presign(fmt::format("{:016X}_gamesave", number))["status"] == 1; },
         filler("INSERT INTO upload_tickets (digest, file, issued) SELECT 'filler' || i, 'filler' || i, "
                "strftime('%s', 'now') FROM n")},
        {"scores", [&](int number) { return post("/game/pvesave", score(scorer, number, 1))["status"] == 1; },
         filler("INSERT INTO scores (event, player) SELECT -i, " + scorer.at("uid") + " FROM n"),
         "player = " + scorer.at("uid")},
        {"sessions", [&](int) { return signIn("person1").contains("access_token"); },
         filler("INSERT INTO sessions (token, person) SELECT 'filler' || i, " + sender.at("user_id") + " FROM n"),
         "person = " + sender.at("user_id")},
        {"requests",
         [&](int number) {
             // Signed in anew, since the oldest sessions may have given way.
             return post("/graph/apprequests",
                         with(signIn("person1"),
                              {{"to", recipient.at("user_id")}, {"message", "Hi"}, {"time", std::to_string(number)}}))
                 .contains("request");
         },
         filler("INSERT INTO requests (sender, recipient, message, created) SELECT " + sender.at("user_id") + ", " +
                recipient.at("user_id") + ", 'filler', 1 FROM n"),
         "recipient = " + recipient.at("user_id")},
    };

    // A person's oldest sessions give way to the newest, and the oldest requests to a recipient to the newest.
    std::vector<std::string> recipients(50, recipient.at("user_id"));
    const Fields gifts = with(sender, {{"to", fmt::format("{}", fmt::join(recipients, ","))}, {"message", "Hi"}});
    for (int time = 1; time * 50 <= Graph::MostRequestsPerRecipient + 50; ++time)
        post("/graph/apprequests", with(gifts, {{"time", std::to_string(time)}}));
    const Json kept =
        get(fmt::format("/graph/me/apprequests?since=0&access_token={}", recipient.at("access_token")))["data"];
    EXPECT_EQ(std::ssize(kept), Graph::MostRequestsPerRecipient); // With the samples' gifts, which came last.
    EXPECT_EQ(
        std::ranges::count_if(
            kept, [](const Json& request) { return request["created_time"].get<std::string>().ends_with(":01+0000"); }),
        0);

    std::vector<std::string> tokens;
    for (int count = 0; count <= Graph::MostSessionsPerPerson; ++count)
        tokens.push_back(signIn("person1")["access_token"]);
    const auto valid = [&](const std::string& token) {
        return get("/graph/debug_token?access_token=app%7Csecret&input_token=" + token)["data"]["is_valid"] == true;
    };
    EXPECT_FALSE(valid(tokens.front()));
    EXPECT_TRUE(valid(tokens[1]));
    EXPECT_TRUE(valid(tokens.back()));

    // Every table is declared, bounded or not, so that none added later is forgotten; and every bound is tried.
    const std::vector<Bound> bounds = boundsFor(Options{folder.path(), 0, ClientId, "app|secret"});
    std::set<std::string> declared, tables;
    for (const Bound& bound : bounds)
        declared.insert(bound.table);
    for (const std::string_view table : tablesWithoutBound())
        declared.emplace(table);
    for (const auto& row : database().query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                            "name NOT LIKE 'sqlite%'"))
        tables.insert(row.text(0));
    EXPECT_EQ(tables, declared);

    for (const Bound& bound : bounds) {
        SCOPED_TRACE(bound.table);
        const auto tried = std::ranges::find(cases, std::string_view(bound.table), &Case::table);
        ASSERT_NE(tried, cases.end()) << "no case tries this bound";
        const auto rows = [&](const char* what) {
            const std::string count = fmt::format("SELECT {} FROM {} WHERE {}", what, bound.table, tried->within);
            return database().query(count.c_str()).at(0).number(0);
        };
        EXPECT_TRUE(tried->add(101));
        database().query(tried->fill.c_str(), {rows("COUNT(*)"), bound.most});
        EXPECT_EQ(rows("COUNT(*)"), bound.most);
        if (bound.past == Bound::Refused) {
            EXPECT_FALSE(tried->add(102));
            EXPECT_TRUE(tried->add(101));
            EXPECT_EQ(rows("COUNT(*)"), bound.most);
        } else {
            const std::int64_t oldest = rows("MIN(rowid)"), newest = rows("MAX(rowid)");
            EXPECT_TRUE(tried->add(102));
            EXPECT_LE(rows("COUNT(*)"), bound.most);
            EXPECT_GT(rows("MIN(rowid)"), oldest);
            EXPECT_GT(rows("MAX(rowid)"), newest);
        }
    }
}

TEST_F(ServerTest, HeadIsAnsweredWhereverGetIs) {
    const std::string token = signIn("Ann")["access_token"];
    ASSERT_EQ(put(presign(SaveName)["data"]["file"], std::string(100'000, 's')), 200);
    for (const std::string& path : std::vector<std::string>{
             "/feed_storage/file/" + SaveName + ".txt", "/feed_storage/file/nothing.txt", "/pictures/1.png",
             "/graph/me?access_token=" + token, "/graph/me/friends?access_token=" + token,
             "/graph/me/invitable_friends?access_token=" + token, "/graph/me/apprequests?since=0&access_token=" + token,
             "/graph/debug_token?access_token=app%7Csecret&input_token=" + token, "/nothing"}) {
        const auto got = client().Get(path), head = client().Head(path);
        ASSERT_TRUE(got && head) << path;
        EXPECT_EQ(head->status, got->status) << path;
        EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(got->body.size())) << path;
        EXPECT_EQ(head->get_header_value("Content-Type"), got->get_header_value("Content-Type")) << path;
        EXPECT_EQ(head->body, "") << path;
    }
}

TEST_F(ServerTest, TheFilesOfAnOlderDatabaseMoveOutWithNothingLost) {
    // As an older server kept them, and a key that would name a path outside the folder were it taken as a name.
    const Kept kept{{SaveName + ".txt", std::string("a\0\xFF", 3)},
                    {"FEDCBA9876543210_p.txt", std::string(1 << 20, 'p')},
                    {"../../escaped.txt", "kept within"}};
    keptByAnOlderServer(kept);
    // As a stop would leave it after the first was moved out and before its row went.
    Store(folder.path() / "files").keep(kept[0].first, kept[0].second);

    for (int start = 0; start < 2; ++start) {
        restart();
        for (const auto& [name, content] : kept)
            if (name.find('/') == std::string::npos)
                EXPECT_EQ(client().Get("/feed_storage/file/" + name)->body, content) << name;
    }
    EXPECT_EQ(database().query("SELECT COUNT(*) FROM files").at(0).number(0), 0);
    EXPECT_FALSE(Files::exists(folder.path().parent_path() / "escaped.txt"));
    EXPECT_TRUE(Store(folder.path() / "files").holds("../../escaped.txt"));
}

/// What the files below the folder hold in all.
std::uintmax_t bytesIn(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        bytes += entry.is_regular_file() ? entry.file_size() : 0;
    return bytes;
}

TEST_F(ServerTest, FilesMovedOutOfAnOlderDatabaseGiveItsRoomBackAndADiskWithTooLittleIsToldWhatTheyNeed) {
    constexpr int Large = 12;
    Kept kept{{"0000000000000000_p.txt", "small"}};
    for (int number = 1; number <= Large; ++number)
        kept.emplace_back(fmt::format("{:016X}_gamesave.txt", number), std::string(1 << 20, char('a' + number)));
    keptByAnOlderServer(kept);
    const std::uintmax_t before = bytesIn(folder.path());
    {
        // Room for the small one, and for none of the others.
        const FileSizeLimit full(256 << 10);
        try {
            restart();
            ADD_FAILURE() << "started";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(fmt::format("{} of the {} files", Large, Large + 1)));
            EXPECT_THAT(error.what(), testing::HasSubstr(fmt::format("{} MiB", Large)));
        }
    }
    restart();
    for (const auto& [name, content] : kept)
        EXPECT_TRUE(download(name) == content) << name;
    EXPECT_EQ(database().query("SELECT COUNT(*) FROM files").at(0).number(0), 0);
    EXPECT_LT(bytesIn(folder.path()), before + before / 4);
}

TEST_F(ServerTest, AFileThatAnOlderServerStoredAfterTheMoveWinsAndTheChangeIsLogged) {
    const std::string other = "FEDCBA9876543210_p.txt";
    keptByAnOlderServer({{SaveName + ".txt", "moved out"}, {other, "progress"}});
    restart();
    EXPECT_EQ(download(SaveName + ".txt"), "moved out");
    running.reset();
    // Taken back to the older server, which keeps a newer save where it kept them all, and forward again; and a copy
    // of the same, as a stop between the move and the row's end leaves it.
    database().query("INSERT INTO files (name, content) VALUES (?, ?), (?, ?)",
                     {SaveName + ".txt", "newer", other, "progress"});
    const Tarvend::Quellmoor::LoggedMessages logged;
    restart();
    EXPECT_EQ(download(SaveName + ".txt"), "newer");
    EXPECT_EQ(download(other), "progress");
    EXPECT_THAT(logged.messages(), testing::ElementsAre(testing::HasSubstr(SaveName)));
    EXPECT_EQ(database().query("SELECT COUNT(*) FROM files").at(0).number(0), 0);
}

TEST_F(ServerTest, OnAFullDiskItStartsServesWhatItHoldsAndRefusesNewFilesUntilThereIsRoom) {
    const Fields ann = signIn("Ann");
    ASSERT_EQ(put(presign(SaveName)["data"]["file"], "kept"), 200);
    // Beside another program that reads the database, so that what connections share is there already, and alone,
    // where the disk has no room to make it.
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "beside a reader" : "alone");
        const std::string issued = presign("0123456789ABCDEF_p")["data"]["file"]; // While there was room.
        running.reset();
        std::optional<Database> reader;
        if (beside)
            reader.emplace(databaseFile(), "").query("SELECT COUNT(*) FROM people");
        {
            const FileSizeLimit full(0);
            ASSERT_NO_THROW(restart());
            EXPECT_EQ(download(SaveName + ".txt"), "kept");
            EXPECT_EQ(get("/graph/me?access_token=" + ann.at("access_token"))["name"], "Ann");
            EXPECT_EQ(put(issued, "new"), 507);
            EXPECT_EQ(presign(SaveName)["status"], Status::DatabaseError);
            EXPECT_EQ(client().Post("/graph/session", httplib::Params{{"name", "Bob"}})->status, 507);
        }
        EXPECT_EQ(put(issued, "new"), 200);
        EXPECT_EQ(put(presign(SaveName)["data"]["file"], "kept"), 200);
    }
}

TEST_F(ServerTest, OnlyThePlayersFilesCountAgainstTheStoreLimit) {
    for (const std::int64_t limit : {1, 8}) {
        running.reset();
        std::filesystem::remove_all(folder.path());
        restart(limit);
        int stored = 0;
        for (int number = 0; number <= limit; ++number)
            stored += put(presign(fmt::format("{:016X}_gamesave", number))["data"]["file"], "save") == 200;
        EXPECT_EQ(stored, limit);
        restart(limit); // Where the files are listed anew.
        EXPECT_EQ(put(presign(fmt::format("{:016X}_gamesave", 0))["data"]["file"], "again"), 200) << limit;
        EXPECT_EQ(put(presign(fmt::format("{:016X}_gamesave", limit))["data"]["file"], "again"), 507) << limit;
    }
}

TEST_F(ServerTest, ChecksTokensOnlyForTheApp) {
    Fields ann = signIn("Ann");
    const std::string check = "/graph/debug_token?input_token=" + ann["access_token"];
    EXPECT_EQ(get(check + "&access_token=app%7Csecret")["data"]["user_id"], ann["user_id"]);
    EXPECT_TRUE(get(check + "&access_token=guess").contains("error"));
    client().Delete("/graph/session?access_token=" + ann["access_token"]);
    EXPECT_EQ(get(check + "&access_token=app%7Csecret")["data"]["is_valid"], false);
    EXPECT_TRUE(get("/graph/me?access_token=" + ann["access_token"]).contains("error"));
    EXPECT_EQ(signIn(" Ann ")["user_id"], ann["user_id"]);
}

TEST_F(ServerTest, OnlyItsRecipientDeletesARequest) {
    Fields ann = signIn("Ann"), bob = signIn("Bob");
    const auto fromAnn = [&](int since) {
        Json list =
            get(fmt::format("/graph/me/apprequests?since={}&access_token={}", since, bob["access_token"]))["data"];
        return std::ranges::count_if(list, [&](Json& request) { return request["from"]["id"] == ann["user_id"]; });
    };
    const Fields gift = with(ann, {{"to", bob["user_id"]}, {"message", "Hi"}, {"time", "5000"}});
    EXPECT_TRUE(post("/graph/apprequests", with(gift, {{"to", bob["user_id"] + ",7"}})).contains("error"));
    const std::string id = post("/graph/apprequests", gift)["request"];
    EXPECT_EQ(fromAnn(4999), 1);
    EXPECT_EQ(fromAnn(5000), 0);

    EXPECT_EQ(client().Delete("/graph/?ids=" + id + "&access_token=" + ann["access_token"])->status, 400);
    EXPECT_EQ(client().Delete("/graph/?ids=" + id + "&access_token=" + bob["access_token"])->status, 200);
    EXPECT_EQ(fromAnn(0), 0);
}

TEST_F(ServerTest, AnInvitedSampleBecomesAFriendWithAPicture) {
    Fields ann = signIn("Ann");
    const std::string token = "?access_token=" + ann["access_token"];
    Json invited = get("/graph/me/invitable_friends" + token)["data"][0];
    post("/graph/apprequests", with(ann, {{"to", invited["id"]}, {"message", ""}, {"time", "1"}}));
    EXPECT_EQ(get("/graph/me/friends" + token)["data"].back(), invited);

    const std::string picture = invited["picture"]["data"]["url"];
    EXPECT_TRUE(Bitmap::decode(client().Get(picture.substr(running->origin().size()))->body));
}

/// `bytes` with `length` of them from `at` on made 0xFF.
std::string spoiled(std::string bytes, std::size_t at, std::size_t length) {
    bytes.replace(at, length, length, '\xFF');
    return bytes;
}

TEST_F(ServerTest, ADamagedDatabaseIsKeptAsideAndTheNameItIsKeptUnderIsLogged) {
    constexpr std::size_t Page = 4096;
    logIn("a");
    running.reset();
    const std::string whole = Files::read(databaseFile()).value();
    const std::size_t people =
        database().query("SELECT rootpage FROM sqlite_master WHERE name = 'people'").at(0).number(0);

    const std::pair<const char*, std::string> cases[]{
        {"nothing of a database", std::string(5000, '?')},
        {"a damaged head", spoiled(whole, 0, 16)},
        {"a damaged list of tables", spoiled(whole, 100, Page - 100)},
        {"a damaged table", spoiled(whole, (people - 1) * Page, Page)},
    };
    const std::string kept = databaseFile().string() + ".damaged";
    for (const auto& [name, damaged] : cases) {
        ASSERT_TRUE(Files::writeAtomically(databaseFile(), damaged));

        Tarvend::Quellmoor::LoggedMessages logged;
        ASSERT_NO_THROW(restart()) << name;
        ASSERT_EQ(logged.messages().size(), 1) << name;
        EXPECT_THAT(logged.messages()[0], testing::HasSubstr(databaseFile().string() + " is damaged")) << name;
        EXPECT_THAT(logged.messages()[0], testing::HasSubstr("kept as " + kept)) << name;
        EXPECT_TRUE(Files::read(kept) == damaged) << name;
        EXPECT_FALSE(logIn("b")["uid"].empty()) << name;

        running.reset();
        restart(); // The new one is sound.
        EXPECT_EQ(logged.messages().size(), 1) << name;
        running.reset();
        for (const char* ending : {"", "-wal", "-shm"})
            Files::remove(kept + ending);
    }
}

TEST_F(ServerTest, ADatabaseFoundDamagedWhileRunningIsToldWithItsName) {
    // The scores are read only when they are asked for.
    const Fields player = logIn("a");
    const std::int64_t page =
        database().query("SELECT rootpage FROM sqlite_master WHERE name = 'scores'").at(0).number(0);
    running.reset();
    std::string bytes = Files::read(databaseFile()).value();
    constexpr std::size_t Page = 4096;
    bytes.at((page - 1) * Page) = '\xFF'; // The kind of the table's first page.
    ASSERT_TRUE(Files::writeAtomically(databaseFile(), bytes));

    restart();
    testing::internal::CaptureStderr();
    EXPECT_EQ(post("/game/pveranklist", with(player, {{"mapid", "1"}, {"pagesize", "50"}}))["status"], 65530);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(databaseFile().string() + " is damaged"));
    EXPECT_FALSE(logIn("b")["uid"].empty());
}

TEST_F(ServerTest, AnUnopenableDatabaseIsNamedWhenTheServerCannotStart) {
    running.reset();
    Files::remove(databaseFile());
    std::filesystem::create_directory(databaseFile());
    try {
        restart();
        ADD_FAILURE() << "started";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(databaseFile().string()));
    }
}

TEST_F(ServerTest, StartsAfreshOnADamagedDatabaseButNotOnAPortInUse) {
    running.reset();
    ASSERT_TRUE(Files::writeAtomically(folder.path() / "server.sqlite", std::string(5000, '?')));
    restart();
    EXPECT_FALSE(logIn("a")["uid"].empty());

    EXPECT_THROW(Server({folder.path() / "second", port()}), std::runtime_error);
}

/// A client that sends the start of a request and then nothing more, until it goes.
class Silent {
public:
    explicit Silent(int port) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const std::string_view start = "GET /graph/me HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        EXPECT_EQ(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(send(_socket, start.data(), start.size(), MSG_NOSIGNAL), start.size());
    }
    Silent(Silent&& other) noexcept : _socket(std::exchange(other._socket, -1)) {}
    Silent& operator=(Silent&&) = delete;
    ~Silent() {
        if (_socket >= 0)
            close(_socket);
    }

    /// Whether the server ends the connection within that time.
    bool isDropped(std::chrono::seconds within) const {
        const timeval wait{.tv_sec = within.count(), .tv_usec = 0};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::array<char, 256> reply{};
        ssize_t received = 0;
        while ((received = recv(_socket, reply.data(), reply.size(), 0)) > 0) {
        }
        return received == 0 || errno == ECONNRESET;
    }

private:
    int _socket;
};

TEST_F(ServerTest, ClientsThatStopHalfwayHoldUpNobodyElse) {
    constexpr int SilentCount = 20;
    const auto rest = atRest(port());
    std::vector<Silent> silent;
    for (int count = 0; count < SilentCount; ++count)
        silent.emplace_back(port());

    httplib::Client other = client();
    other.set_read_timeout(std::chrono::seconds(3));
    const auto start = std::chrono::steady_clock::now();
    const auto reply = other.Post("/graph/session", httplib::Params{{"name", "Ann"}});
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_TRUE(isPrompt(waited, rest));
    // And in the end it lets them go, for the next clients.
    EXPECT_TRUE(silent.front().isDropped(std::chrono::seconds(4)));
}

TEST_F(ServerTest, ManyClientsAtOnceAreAllServed) {
    constexpr int ClientCount = 50, ScoresEach = 39; // With its login, 2,000 requests in all.
    std::atomic<int> served = 0;
    {
        std::vector<std::jthread> clients;
        for (int number = 0; number < ClientCount; ++number)
            clients.emplace_back([&, number] {
                const auto succeeded = [&](Json reply) {
                    const bool ok = reply.is_object() && reply["status"] == Status::Ok;
                    served += ok;
                    return ok;
                };
                Json login = post("/1/Device/login", signedLogin(fmt::format("device{}", number)));
                if (!succeeded(login))
                    return;
                const Fields player = login["data"];
                for (int event = 1; event <= ScoresEach; ++event)
                    succeeded(post("/game/pvesave", score(player, event, number)));
            });
    }
    EXPECT_EQ(served, ClientCount * (1 + ScoresEach));
    const auto stored =
        Database(folder.path() / "server.sqlite", "").query("SELECT COUNT(*) FROM scores WHERE event NOT NULL");
    EXPECT_EQ(stored.at(0).number(0), ClientCount * ScoresEach);
}

/// How drippers begin, and whether one the server drops comes back to start over.
struct Drip {
    std::string from = "127.0.0.1";
    std::string_view start = "GET /graph/me HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    bool comesBack = false;
};

/// Clients that send a request one byte at a time, until the server drops them or the time is up.
class Drippers {
public:
    Drippers(int port, int count, std::chrono::seconds longest, Drip drip = {}) {
        const auto connect = [port, drip] {
            Connection connection(port, drip.from.c_str());
            connection.send(drip.start);
            return connection;
        };
        for (int number = 0; number < count; ++number)
            _connections.push_back(connect());
        _thread = std::jthread([this, longest, drip, connect](const std::stop_token& stop) {
            for (auto end = std::chrono::steady_clock::now() + longest;
                 !stop.stop_requested() && std::chrono::steady_clock::now() < end;
                 std::this_thread::sleep_for(std::chrono::milliseconds(200)))
                for (std::optional<Connection>& connection : _connections)
                    if (!connection->send("X") && drip.comesBack)
                        connection.emplace(connect());
        });
    }
    const Connection& first() const { return *_connections.front(); }

private:
    std::vector<std::optional<Connection>> _connections;
    std::jthread _thread;
};

/// The status of a plain request sent whole from that address, and how long it took.
std::pair<int, std::chrono::steady_clock::duration> askFrom(int port, const char* from) {
    return ask(port, PlainRequest, from, std::chrono::seconds(3));
}

TEST_F(ServerTest, OneAddressCannotKeepAnotherWaiting) {
    constexpr int IdleCount = 1000, DrippingCount = 70;
    allowConnections(IdleCount + DrippingCount);
    const auto rest = atRest(port(), "127.0.0.2");
    std::vector<Connection> idle;
    for (int count = 0; count < IdleCount; ++count)
        idle.emplace_back(port());
    const Drippers dripping(port(), DrippingCount, std::chrono::seconds(8));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const auto [status, waited] = askFrom(port(), "127.0.0.2");
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(isPrompt(waited, rest));
    // However steadily a client sends, it has only so long for its request.
    const auto start = std::chrono::steady_clock::now();
    dripping.first().reply(std::chrono::seconds(6));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST_F(ServerTest, ClientsFromManyAddressesCannotKeepAnotherWaitingEither) {
    constexpr int AddressCount = 8, DrippingEach = 70;
    allowConnections(AddressCount * DrippingEach);
    const auto rest = atRest(port(), "127.0.0.2");
    std::deque<Drippers> dripping;
    for (int number = 1; number <= AddressCount; ++number) {
        // Some are slow to send the head, some the body.
        const std::string_view start = number % 2 == 0 ? "GET /graph/me HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                       : "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                         "Content-Length: 1000\r\n\r\nname=";
        dripping.emplace_back(port(), DrippingEach, std::chrono::seconds(6),
                              Drip{fmt::format("127.0.1.{}", number), start, true});
    }
    // Before, while and after the server drops them, and as they come back.
    for (int round = 0; round < 6; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto [status, waited] = askFrom(port(), "127.0.0.2");
        EXPECT_EQ(status, 200) << round;
        EXPECT_TRUE(isPrompt(waited, rest)) << round;
    }
}

TEST_F(ServerTest, ARequestIsServedOnceWholeHoweverItIsFramedAndSplit) {
    const std::string head = "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::pair<const char*, std::string> cases[]{
        {"length", head + "Content-Length: 8\r\n\r\nname=Ann"},
        {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n5;part=1\r\nname=\r\n3\r\nAnn\r\n0\r\n\r\n"},
        {"told to go on", head + "Expect: 100-continue\r\nContent-Length: 8\r\n\r\nname=Ann"},
    };
    for (const auto& [name, request] : cases) {
        const Connection connection(port());
        for (std::size_t at = 0; at < request.size(); at += 7) {
            connection.send(std::string_view(request).substr(at, 7));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const std::string reply = connection.reply(std::chrono::seconds(3));
        EXPECT_THAT(reply, testing::HasSubstr("HTTP/1.1 200 OK")) << name;
        EXPECT_THAT(reply, testing::Not(testing::HasSubstr("100 Continue\r\n\r\nHTTP/1.1 100"))) << name;
    }
}

TEST_F(ServerTest, AFaultyRequestIsRefusedAtOnceAndTheRefusalReachesAClientStillSending) {
    const std::string post = "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::tuple<const char*, std::string, const char*> cases[]{
        {"bare line feeds", "GET /graph/me HTTP/1.1\nHost: 127.0.0.1\n\n", "HTTP/1.1 400"},
        {"another protocol's preface", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", "HTTP/1.1 400"},
        {"an encoded framing", post + "Transfer-Encoding: %63hunked\r\n\r\n8\r\nname=Ann\r\n0\r\n\r\n", "HTTP/1.1 400"},
        {"two lengths", post + "Content-Length: 8\r\nContent-Length: 80\r\n\r\nname=Ann", "HTTP/1.1 400"},
        {"a long request line", "GET /" + std::string(1 << 20, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414"},
        {"a large body", post + "Content-Length: 2000000\r\n\r\n" + std::string(2'000'000, 'a'), "HTTP/1.1 413"},
        {"a large chunked body",
         post + "Transfer-Encoding: chunked\r\n\r\n" + fmt::format("1e8480\r\n{:a>2000000}", ""), "HTTP/1.1 413"},
    };
    const auto rest = atRest(port());
    for (const auto& [name, request, status] : cases) {
        const Connection connection(port());
        const auto start = std::chrono::steady_clock::now();
        connection.send(request);
        EXPECT_THAT(connection.reply(std::chrono::seconds(3)), testing::StartsWith(status)) << name;
        EXPECT_TRUE(isPrompt(std::chrono::steady_clock::now() - start, rest)) << name;
    }
}

TEST_F(ServerTest, TheHeadMustNameItsHostOnceAndOnlyAVersionThatKnowsItIsToldToGoOn) {
    const std::string form = "POST /graph/session HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    const std::string waiting = "POST /graph/session HTTP/1.{}\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\n"
                                "Expect: 100-continue\r\nContent-Length: 8\r\n\r\n";
    struct Case {
        const char* name;
        std::string head, body;
        const char* first; ///< How the first reply begins, before the body is sent.
        const char* last;  ///< And how the last one does.
    };
    const Case cases[]{
        {"no host", form + "Content-Length: 8\r\n\r\n", "name=Ann", "HTTP/1.1 400", "HTTP/1.1 400"},
        {"two hosts", form + "Host: 127.0.0.1\r\nHost: 127.0.0.2\r\nContent-Length: 8\r\n\r\n", "name=Ann",
         "HTTP/1.1 400", "HTTP/1.1 400"},
        {"the first version with no host", "GET /nothing HTTP/1.0\r\n\r\n", "", "HTTP/1.1 404", "HTTP/1.1 404"},
        {"the first version, waiting", fmt::format(fmt::runtime(waiting), 0), "name=Ann", "", "HTTP/1.1 200"},
        {"the second, waiting", fmt::format(fmt::runtime(waiting), 1), "name=Ann", "HTTP/1.1 100 Continue\r\n\r\n",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200"},
    };
    for (const Case& tried : cases) {
        const Connection connection(port());
        connection.send(tried.head);
        std::string reply = connection.reply(std::chrono::milliseconds(300));
        EXPECT_THAT(reply, testing::StartsWith(tried.first)) << tried.name;
        if (std::string_view(tried.first).empty())
            EXPECT_EQ(reply, "") << tried.name;
        if (reply.find("100 Continue") != std::string::npos || reply.empty()) {
            connection.send(tried.body);
            reply += connection.reply(std::chrono::seconds(2));
        }
        EXPECT_THAT(reply, testing::StartsWith(tried.last)) << tried.name;
    }
}

TEST_F(ServerTest, TheDeadlineRunsFromTheAcceptHoweverLateTheFirstByteComes) {
    const Connection connection(port());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(connection.send("GET /graph/me HTTP/1.1\r\n"));
    const std::string reply = connection.reply(std::chrono::seconds(4));
    EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 408"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

TEST_F(ServerTest, AReplyComesWithTheEndOfItsConnectionSoThatTheClientKeepsNoPortWaiting) {
    // A client that closed first would keep its port out of use for a minute; a busy one runs short of ports.
    const std::pair<const char*, std::string> cases[]{
        {"a path it does not have", "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"},
        {"a handler's answer", "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 8\r\n\r\nname=Ann"},
        {"a refusal", "GET /graph/me HTTP/1.1\nHost: 127.0.0.1\n\n"},
    };
    for (const auto& [name, request] : cases)
        for (int attempt = 0; attempt < 20; ++attempt) {
            const Connection connection(port());
            connection.send(request);
            // Read the moment the reply comes, with no wait between.
            std::array<char, 4096> part{};
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            ssize_t received = 0;
            do
                received = recv(connection.socket(), part.data(), part.size(), MSG_DONTWAIT);
            while (received < 0 && errno == EAGAIN && std::chrono::steady_clock::now() < end);
            ASSERT_GT(received, 0) << name;
            tcp_info info{};
            socklen_t size = sizeof info;
            ASSERT_EQ(getsockopt(connection.socket(), IPPROTO_TCP, TCP_INFO, &info, &size), 0);
            EXPECT_EQ(info.tcpi_state, TCP_CLOSE_WAIT) << name << ", attempt " << attempt;
        }
}

TEST_F(ServerTest, TheOldestUnfinishedConnectionGivesWayEvenWhenItHasSentSomething) {
    // One address's one-byte holders take its whole share, and come back when cut.
    allowConnections(600);
    const auto rest = atRest(port());
    const Drippers holding(port(), 300, std::chrono::seconds(5), Drip{"127.0.0.1", "G", true});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int round = 0; round < 6; ++round) {
        const auto [status, waited] = askFrom(port(), "127.0.0.1");
        EXPECT_EQ(status, 200) << round;
        EXPECT_TRUE(isPrompt(waited, rest)) << round;
    }
}

TEST_F(ServerTest, OutOfDescriptorsTheServerSaysSoAndTheOldestUnfinishedGivesWay) {
    SKIP_WHERE_SANITIZERS_NEED_DESCRIPTORS();
    allowConnections(200);
    const auto rest = atRest(port());
    std::vector<Connection> holding;
    for (int count = 0; count < 100; ++count)
        holding.emplace_back(port()).send("G");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // As when the limit is lowered while the server runs: the client's socket takes the last descriptor.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit before = limit;
    limit.rlim_cur = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}) + 1;
    testing::internal::CaptureStderr();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    const auto [status, waited] = askFrom(port(), "127.0.0.1");
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("Too many open files"));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(isPrompt(waited, rest));
}

TEST_F(ServerTest, AnErrorOfAcceptingThatLastsSpinsNoCore) {
    // The listening socket, shut down under the server: from then on, every accept fails at once.
    int listening = -1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename());
        sockaddr_in address{};
        socklen_t size = sizeof address;
        int accepting = 0;
        socklen_t flagSize = sizeof accepting;
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port() &&
            getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &flagSize) == 0 && accepting != 0)
            listening = descriptor;
    }
    ASSERT_GE(listening, 0);
    testing::internal::CaptureStderr();
    ASSERT_EQ(shutdown(listening, SHUT_RDWR), 0);
    const auto busy = [] {
        timespec used{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto before = busy();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto spent = busy() - before;
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("cannot accept a connection"));
    EXPECT_LT(spent, std::chrono::milliseconds(100));
}

TEST_F(ServerTest, StopsAtOnceWhateverItsClientsDoAndKeepsItsDatabaseWhole) {
    allowConnections(300);
    const Fields player = logIn("a");
    const Drippers dripping(port(), 10, std::chrono::seconds(8));
    std::vector<Connection> others;
    for (int count = 0; count < 20; ++count) // And never read the reply.
        others.emplace_back(port()).send("GET /pictures/7.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    for (int count = 0; count < 200; ++count)
        others.emplace_back(port());
    std::atomic<int> stored = 0;
    std::vector<std::jthread> writers;
    for (int number = 0; number < 8; ++number)
        writers.emplace_back([&, number, origin = running->origin()] {
            // A device of its own for each writer's events, and another once one has as many as it keeps.
            Fields writing = player;
            const auto call = [&](const std::string& path, Fields fields) {
                fields["client_id"] = ClientId;
                const auto reply = httplib::Client(origin).Post(path, httplib::Params(fields.begin(), fields.end()));
                return reply ? parseJson(reply->body) : Json();
            };
            const auto saved = [&](int event) {
                if (event % Players::MostEventsPerDevice == 0) {
                    const Json login = call("/1/Device/login", signedLogin(fmt::format("writer{}", event)));
                    if (!login.is_object() || login["status"] != 1)
                        return false;
                    writing = login["data"];
                }
                return call("/game/pvesave", score(writing, event, 1))["status"] == 1;
            };
            for (int event = number * 100'000; saved(event); ++event)
                ++stored;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const auto start = std::chrono::steady_clock::now();
    running.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    writers.clear();
    Database database(folder.path() / "server.sqlite", "");
    EXPECT_EQ(database.query("PRAGMA integrity_check").at(0).text(0), "ok");
    EXPECT_GE(database.query("SELECT COUNT(*) FROM scores").at(0).number(0), stored);
    EXPECT_GT(stored, 0);
}

TEST_F(ServerTest, ARequestIsCutOffOnceItPassesItsLimitHoweverItIsSent) {
    constexpr std::size_t MiB = 1 << 20, Sent = 64 * MiB;
    const std::string mebibyte(MiB, '\0');
    std::string packed; // A great many zeros, compressed.
    httplib::detail::gzip_compressor gzip;
    for (std::size_t done = 0; done < 2 * Sent; done += MiB)
        gzip.compress(mebibyte.data(), MiB, done + MiB == 2 * Sent, [&](const char* data, std::size_t size) {
            packed.append(data, size);
            return true;
        });
    const std::string chunk = fmt::format("{:x}\r\n{}\r\n", MiB, mebibyte);
    std::string headers;
    while (headers.size() < MiB)
        headers += "a:b\r\n";

    const std::string upload = presign(SaveName)["data"]["file"];
    const std::string put = "PUT " + upload.substr(running->origin().size()) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::tuple<const char*, std::string, const std::string&> cases[]{
        {"chunked", put + "Transfer-Encoding: chunked\r\n\r\n", chunk},
        {"compressed", put + fmt::format("Content-Encoding: gzip\r\nContent-Length: {}\r\n\r\n", packed.size()),
         packed},
        {"endless headers", put, headers},
    };
    // Taken whole, the requests held 129, 162 and 1,469 MiB; cut off, they add nothing to what the process has held.
    constexpr std::int64_t Room = 12 << 20;
    const std::int64_t before = peakMemory();
    for (const auto& [name, head, part] : cases) {
        const Connection connection(port());
        connection.send(head);
        for (std::size_t sent = 0; sent < Sent && connection.send(part); sent += part.size()) {
        }
        EXPECT_THAT(connection.reply(std::chrono::seconds(3)), testing::Not(testing::StartsWith("HTTP/1.1 200")))
            << name;
        if (!SanitizersKeepFreedMemory)
            EXPECT_LT(peakMemory() - before, Room) << name;
    }
    EXPECT_EQ(client().Get("/feed_storage/file/" + SaveName + ".txt")->status, 404);
}

} // namespace
} // namespace server
