/*
 * Supplies two fuzzing subjects for the network code, each made of sample inputs and a function
 * that tries one input. The first sends the requests of a signed-in game to a local HTTP server
 * that answers them all with the input. The second sends the input to the game's server as a
 * request, with credentials from a sign-in made beforehand. The costly set-up is done when a
 * subject is made, and its long-lived objects are held through `keep`.
 */
#include "fuzz/Subjects.h"

#include "drive/QuietGame.h"
#include "engine/io/Codec.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"
#include "server/Server.h"
#include "social/friends/KDFBManager.h"
#include "social/network/KDWebRequestManager.h"

#include <httplib.h>

namespace Tarvend::Quellmoor::Fuzz {
namespace {

/// Gives one answer to every request.
class Parrot {
public:
    Parrot() {
        // Requests are answered on the HTTP server's own threads while `teach` is called from the
        // fuzzing one, so both take the mutex before they touch `_answer`.
        const auto answer = [this](const auto&, httplib::Response& response) {
            const std::scoped_lock lock(_mutex);
            response.set_content(_answer, "application/json");
        };
        _http.Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
        // One request per connection lets a server thread go as soon as it has answered, instead
        // of waiting on an idle client.
        _http.set_tcp_nodelay(true).set_keep_alive_max_count(1);
        // The system picks the port, so binding has to come before `origin` is written. It also
        // comes before the thread starts, so the address is complete when the constructor returns.
        origin = fmt::format("http://127.0.0.1:{}", _http.bind_to_any_port("127.0.0.1"));
        // The detached thread goes on using `_http`, so this object has to live as long as the
        // listening does.
        std::thread([this] { _http.listen_after_bind(); }).detach();
    }

    void teach(std::string_view answer) {
        const std::scoped_lock lock(_mutex);
        _answer = answer;
    }

    std::string origin;

private:
    httplib::Server _http;
    std::mutex _mutex;
    std::string _answer;
};

// The signature covers the client id followed by "phone", the same text that is sent as `did`, so
// the two have to change together. The digest goes into the HMAC as hex text, not as raw bytes.
std::string loginForm(const std::string& clientId) {
    const std::string digest = Codec::toHex(Codec::md5("phone11"));
    return fmt::format("client_id={}&did=phone&dtype=1&time=1&sign={}", clientId,
                       Codec::toHex(Codec::hmacMd5(clientId + "phone", digest)));
}

} // namespace

Subject serverReply() {
    // Replies name addresses to fetch. A proxy that is not there keeps those requests on this machine.
    setenv("all_proxy", "http://127.0.0.1:1", 1);
    // A proxy set for one scheme usually goes before `all_proxy`, so one inherited from the
    // environment would let requests out.
    for (const char* other : {"http_proxy", "https_proxy", "HTTPS_PROXY"})
        unsetenv(other);
    // The parrot listens on this address and has to be reached without the proxy, or its answers
    // would never arrive.
    setenv("no_proxy", "127.0.0.1", 1);

    auto& game = keep<QuietGame>();
    game.run("tap Ranking\ntap Leaderboard/Frame/Footer/Log In");
    // The dialog need not come up, and `tap` throws on a path that is not visible.
    if (game.visible("Login Dialog"))
        game.tap("Login Dialog/Frame/Log In");
    game.run("tap Sign In/Card/Name\ntype Ann\ntap Sign In/Card/Continue\nwait 2");
    auto& parrot = keep<Parrot>();
    // The address changes only after the sign-in, which would otherwise be given the parrot's
    // answer, still empty at that point.
    Settings::overrideFrom(fmt::format(R"({{"server.address": "{}"}})", parrot.origin));

    return {{R"({"status":1,"data":{"uid":"1","access_token":"t","file":"/upload/a"}})",
             R"({"id":"5","name":"Ann","picture":{"data":{"url":""}}})",
             R"({"data":[{"id":"7_5","name":"Bo","from":{"id":"7","name":"Bo"},"message":"gift",)"
             R"("created_time":"2027-01-06T09:00:00+0000","picture":{"data":{"url":""}}}],"to":["7"]})",
             R"([{"body":"{\"data\":[{\"id\":\"7\",\"name\":\"Bo\"}]}"},{"body":"{\"data\":[{\"id\":\"7_5\"}]}"}])"},
            [&](std::string_view answer) {
                // The answer must be in place before the first request goes out. Each call below
                // gets the same text, whatever it asked for, so a reply meant for one is also
                // tried on the others.
                parrot.teach(answer);
                KDFBManager& network = *KDFBManager::Instance;
                network.GetPlayerInfoOfMySelf();
                network.GetFriendsPlayingThisGame();
                network.FB_FetchFriendsAndGifts();
                network.FB_SendGifts({"7"}, "", "");
                network.uploadSave();
                KDWebRequestManager::Instance->sendEventScore(1, 1, 1);
                // Six frames, a tenth of a second of game time, give the replies a chance to be
                // handled. A fault logged meanwhile makes `step` throw.
                game.step(6);
            }};
}

/// The input is a path, a line break and a form. Valid credentials are added, or nothing would get past the door.
Subject serverRequest() {
    keep<Engine>(0);
    Settings::load(std::nullopt);
    const auto options = server::Options::fromSettings(keep<TemporaryFolder>().path(), 0);
    auto& client = keep<httplib::Client>(keep<server::Server>(options).origin());
    client.set_tcp_nodelay(true);
    constexpr const char* FormType = "application/x-www-form-urlencoded";

    // There are two sign-ins because the paths under "/graph" take a user's token, while the
    // others take the player's id and token from the device login.
    const engine::Json player =
        engine::parseJson(client.Post("/1/Device/login", loginForm(options.clientId), FormType)->body)["data"];
    const engine::Json user = engine::parseJson(client.Post("/graph/session", "name=Ann", FormType)->body);
    const std::string asPlayer =
        fmt::format("&client_id={}&uid={}&access_token={}", options.clientId, player["uid"].get<std::string>(),
                    player["access_token"].get<std::string>());
    const std::string asUser = "&access_token=" + user["access_token"].get<std::string>();

    return {{"/1/user/up_info\nnickname=Ann&avatar=face-1",
             "/game/pvesave\nnickname=Ann&avatar=a&mapid=1&level=2&star=3&score=400",
             "/game/pveranklist\nmapid=1&pagesize=50", "/user/supplylist\n",
             "/feed/getPresignedUrl\nfilename=save&ext=txt&statype=1", "/graph/me/friends\n",
             "/graph/me/apprequests\nsince=0", "/graph/apprequests\nto=1,2&message=gift&time=1", "/graph/\nids=1_2,3_4",
             "/pictures/5.png\n", "/graph/\nbatch=[{\"method\":\"GET\",\"relative_url\":\"me/friends?since=0\"}]"},
            [=, &client](std::string_view input) {
                // Without a line break `find` gives `npos`, and the whole input becomes the path.
                const std::string path(input.substr(0, input.find('\n')));
                // `min` keeps the start inside the input. "/graph/" alone has 7 characters and
                // would start at 8, where `substr` throws; it starts at 7 instead and gives an
                // empty form.
                const std::string form = std::string(input.substr(std::min(input.size(), path.size() + 1))) +
                                         (path.starts_with("/graph") ? asUser : asPlayer);
                if (!path.starts_with('/') || path.starts_with("/graph/session"))
                    return; // Not a request; or one that would sign the user out.
                // Each input is tried with three methods. The last two carry the form in the
                // query, so the same fields and credentials arrive by another way.
                client.Post(path, form, FormType);
                client.Get(path + '?' + form);
                client.Delete(path + '?' + form);
            }};
}

} // namespace Tarvend::Quellmoor::Fuzz
