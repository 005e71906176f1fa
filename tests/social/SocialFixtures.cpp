/*
 * Runs a scripted HTTP server on loopback and drives the game's screens through sign-in for the
 * social tests. A listener thread answers requests from a fixed list of replies and records each
 * one, while the test thread reads the record through copies made under the same mutex. The
 * sign-in steps build on one another, each tapping through dialogs in the order they appear, and
 * end with a player whose backups can be listed.
 */
#include "social/SocialFixtures.h"

#include <httplib.h>

#include <future>

namespace Tarvend::Quellmoor {

struct ScriptedServer::State {
    httplib::Server http;
    int port = 0;
    std::mutex mutex;
    std::vector<Request> requests;
    std::promise<void> end;
    std::jthread listener;
};

ScriptedServer::ScriptedServer(std::vector<Reply> replies) : _state(std::make_unique<State>()) {
    const auto answer = [&state = *_state, replies, ended = _state->end.get_future().share()](
                            const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(state.mutex);
        // The count of requests so far picks the reply, so it is read before this request is
        // recorded. With two replies, requests one, two and three get indexes 0, 1 and 1. The list
        // needs at least one reply.
        const Reply& reply = replies[std::min(state.requests.size(), replies.size() - 1)];
        state.requests.push_back({request.path, request.body});
        // A hanging reply must not hold the mutex, or requests() and every other handler would
        // block with it.
        lock.unlock();
        if (reply.hangs)
            ended.wait();
        response.status = reply.status;
        response.set_content(reply.body, "text/plain");
    };
    _state->http.Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
    _state->port = _state->http.bind_to_any_port("127.0.0.1");
    _state->listener = std::jthread([this] { _state->http.listen_after_bind(); });
    while (!_state->http.is_running())
        std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    // Ending the promise comes first: a handler still waiting on it would keep the listener from
    // finishing, and join() would never return.
    _state->end.set_value();
    _state->http.stop();
    _state->listener.join();
}

std::string ScriptedServer::origin() const {
    return fmt::format("http://127.0.0.1:{}", _state->port);
}

std::vector<ScriptedServer::Request> ScriptedServer::requests() const {
    const std::scoped_lock lock(_state->mutex);
    return _state->requests;
}

std::vector<std::string> ScriptedServer::paths() const {
    std::vector<std::string> paths;
    std::ranges::transform(requests(), std::back_inserter(paths), &Request::path);
    return paths;
}

void SocialTest::signIn(std::string_view name) {
    tap("Ranking");
    tap("Leaderboard/Frame/Footer/Log In");
    if (visible("Login Dialog"))
        tap("Login Dialog/Frame/Log In");
    tap("Sign In/Card/Name");
    TextInput::focused()->setText(std::string(name));
    tap("Sign In/Card/Continue");
    wait(1);
}

void SocialTest::signInAndCollect(std::string_view name) {
    signIn(name);
    tap("Connect Reward Dialog/Frame/Claim");
    untilVisible("Invite Reward Dialog");
    tap("Invite Reward Dialog/Frame/Claim");
    wait(10);
    tap("Invite Dialog/Frame/Close");
    untilMap();
}

KeptFilesOfAPlayer::KeptFilesOfAPlayer() {
    startOnMap();
    signInAndCollect("Ann");
    app().itemStore->grant(ItemIndex::CashCoin, 5);
    wait(1.0f);
}

std::set<std::string> KeptFilesOfAPlayer::keptFiles() const {
    std::set<std::string> kept;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dataFolder()))
        if (const std::string name = entry.path().filename().string(); name.ends_with(".bak"))
            kept.insert(name.substr(0, name.size() - 4));
    return kept;
}

} // namespace Tarvend::Quellmoor
