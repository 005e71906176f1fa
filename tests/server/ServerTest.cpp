#include "server/Server.h"

#include "drive/TemporaryFolder.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/Bitmap.h"
#include "server/Call.h"
#include "server/Database.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace server {
namespace {

using namespace engine;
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

    void restart() {
        running.reset();
        running.emplace(Options{folder.path(), 0, ClientId, "app|secret"});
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
    constexpr auto Prompt = std::chrono::seconds(1);
    std::vector<Silent> silent;
    for (int count = 0; count < SilentCount; ++count)
        silent.emplace_back(port());

    httplib::Client other = client();
    other.set_read_timeout(3 * Prompt);
    const auto start = std::chrono::steady_clock::now();
    const auto reply = other.Post("/graph/session", httplib::Params{{"name", "Ann"}});
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_LT(waited, Prompt);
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

} // namespace
} // namespace server
