// Puts the load of many games on the shared server and tells how it bears it: requests a second, and the time a
// request takes at the median and at the 99th percentile. Each request has a connection of its own, as the game's.
// The loads, in turn: a path that the server does not have, the game's own mix, games that keep a cloud copy of their
// save and restore it, with saves of 64 KiB and of 1 MiB, the most the server keeps, and patient games that do so at
// a modest speed beside the game's mix.

#include "core/KDUtility.h"
#include "drive/TemporaryFolder.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"
#include "server/Server.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Params = httplib::Params;

/// What the games ask for.
enum class Mix { EmptyPath, Game, SmallSaves, LargeSaves, Patient };

struct Load {
    Mix mix;
    const char* name;
};

constexpr Load Loads[]{
    {Mix::EmptyPath, "empty path"},   {Mix::Game, "game mix"},   {Mix::SmallSaves, "saves 64 KiB"},
    {Mix::LargeSaves, "saves 1 MiB"}, {Mix::Patient, "patient"},
};

/// In the patient mix, every other game is patient, and plays no other part; the rest play the game's mix beside them.
bool isPatient(Mix mix, int number) {
    return mix == Mix::Patient && number % 2 == 1;
}

/// How a patient game sends and reads its save: at the speed of a modest connection, and some with a pause halfway,
/// as a busy phone or a lost packet makes.
constexpr std::size_t PatientSave = 512 * 1024;
constexpr double PatientBytesPerSecond = 128 * 1024;
constexpr auto PatientPause = std::chrono::seconds(1);

struct Figures {
    std::vector<Clock::duration> times; ///< Of every request.
    std::size_t failed = 0;
};

/// One game, as it talks to the server.
class Game {
public:
    Game(std::string origin, std::string clientId, int number, Figures& figures)
        : _origin(std::move(origin)), _clientId(std::move(clientId)), _device(fmt::format("load{:04}", number)),
          _number(number), _figures(figures) {}

    void play(Mix mix, int turn) {
        switch (mix) {
        case Mix::EmptyPath: askForNothing(); break;
        case Mix::Game: play(turn); break;
        case Mix::SmallSaves: keepOrRestore(turn, 64 * 1024); break;
        case Mix::LargeSaves: keepOrRestore(turn, 1024 * 1024); break;
        // Of the patient games, every other pauses.
        case Mix::Patient:
            isPatient(mix, _number) ? keepAndRestorePatiently(turn, _number % 4 == 3) : play(turn);
            break;
        }
    }

private:
    /// A path that the server does not have.
    void askForNothing() {
        ask([](httplib::Client& client) { return client.Get("/nothing"); }, 404);
    }

    /// What a player's game sends in a session, in turn: the login first, then the event's scores and leaderboard,
    /// the save uploaded to the cloud, the friends, and the supplies.
    void play(int turn) {
        switch (_player.empty() ? 0 : turn % 6) {
        case 0: logIn(); break;
        case 1:
            form("/game/pvesave", {{"gameid", "0"},
                                   {"mapid", "1"},
                                   {"star", "3"},
                                   {"level", std::to_string(turn % 40 + 1)},
                                   {"score", std::to_string(turn * 10)},
                                   {"nickname", _device},
                                   {"avatar", ""}});
            break;
        case 2: form("/game/pveranklist", {{"mapid", "1"}, {"pagesize", "50"}}); break;
        case 3: uploadSave(turn); break;
        case 4:
            ask([&](httplib::Client& client) { return client.Get("/graph/me/friends?access_token=" + _socialToken); });
            break;
        default: form("/user/supplylist", {{"gameid", "0"}}); break;
        }
    }

    /// A player's cloud copy of a save of that size: kept first, then restored and kept again by turns.
    void keepOrRestore(int turn, std::size_t size) {
        const std::string name = fmt::format("{:016X}_gamesave", std::hash<std::string>()(_device));
        if (turn % 2 == 0)
            return upload(name, std::string(size, 's'));
        const auto reply =
            ask([&](httplib::Client& client) { return client.Get("/feed_storage/file/" + name + ".txt"); });
        _figures.failed += reply && reply->status == 200 && reply->body.size() != size;
    }
    /// The save kept and then restored, each at the patient speed, with a pause halfway when `pausing`. It is kept at
    /// once first, so that a restore has a save to read whatever became of the patient upload before it.
    void keepAndRestorePatiently(int turn, bool pausing) {
        const std::string name = fmt::format("{:016X}_gamesave", std::hash<std::string>()(_device));
        const std::string save(PatientSave, 's');
        if (turn == 0)
            upload(name, save);
        const auto data = post("/feed/getPresignedUrl", {{"filename", name}, {"statype", "file"}, {"ext", "txt"}});
        if (!data)
            return;
        const std::string address = (*data)["file"];
        Pace pace(pausing);
        ask([&](httplib::Client& client) {
            return client.Put(
                address.substr(_origin.size()), save.size(),
                [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    constexpr std::size_t Piece = 16 * 1024;
                    pace.waitFor(offset);
                    return sink.write(save.data() + offset, std::min(length, Piece));
                },
                "application/octet-stream");
        });

        std::size_t received = 0;
        pace = Pace(pausing);
        const auto reply = ask([&](httplib::Client& client) {
            // Read no faster than the game does, whatever the system would hold for it.
            client.set_socket_options([](socket_t socket) {
                const int size = 64 * 1024;
                setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
            });
            return client.Get("/feed_storage/file/" + name + ".txt", [&](const char*, std::size_t length) {
                received += length;
                pace.waitFor(received);
                return true;
            });
        });
        _figures.failed += reply && reply->status == 200 && received != PatientSave;
    }

    /// When a patient game has moved so many bytes, it has taken the time that they take at its speed.
    class Pace {
    public:
        explicit Pace(bool pausing) : _start(Clock::now()), _pausing(pausing) {}
        void waitFor(std::size_t bytes) {
            if (_pausing && bytes >= PatientSave / 2) {
                _start += PatientPause;
                _pausing = false;
            }
            std::this_thread::sleep_until(_start +
                                          std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(double(bytes) / PatientBytesPerSecond)));
        }

    private:
        Clock::time_point _start;
        bool _pausing;
    };

    /// Times one request on a connection of its own, and counts it failed unless it has that status.
    template <class Send>
    httplib::Result ask(Send send, int status = 200) {
        httplib::Client client(_origin);
        client.set_keep_alive(false);
        client.set_read_timeout(std::chrono::seconds(10));
        const auto start = Clock::now();
        httplib::Result reply = send(client);
        _figures.times.push_back(Clock::now() - start);
        _figures.failed += !reply || reply->status != status;
        return reply;
    }

    /// A form post of the game's own; its data when it was answered with a status of 1.
    std::optional<engine::Json> post(const std::string& path, Params fields) {
        fields.emplace("client_id", _clientId);
        const auto reply = ask([&](httplib::Client& client) { return client.Post(path, fields); });
        engine::Json body = reply ? engine::parseJson(reply->body) : engine::Json();
        const bool done = body.is_object() && body["status"] == 1;
        _figures.failed += reply && !done;
        return done ? std::optional(body["data"]) : std::nullopt;
    }

    void form(const std::string& path, Params fields) {
        fields.emplace("uid", _player);
        fields.emplace("access_token", _token);
        post(path, std::move(fields));
    }

    void logIn() {
        using namespace Tarvend;
        const std::string time = std::to_string(KDUtility::nowSeconds());
        const std::string key = _clientId + _device;
        const std::string sign =
            KDUtility::GetHMD5(key, KDUtility::GetMd5HashFromString(_device + "android" + time, 32));
        const auto data = post("/1/Device/login",
                               {{"did", _device}, {"time", time}, {"dtype", "android"}, {"dkey", key}, {"sign", sign}});
        const auto session = ask([&](httplib::Client& client) {
            return client.Post("/graph/session", Params{{"name", _device}});
        });
        if (!data || !session || session->status != 200)
            return;
        // Any scalar, taken as text.
        const auto text = [](const engine::Json& value) {
            return value.is_string() ? value.get<std::string>() : engine::toText(value);
        };
        _player = text((*data)["uid"]);
        _token = text((*data)["access_token"]);
        _socialToken = engine::parseJson(session->body)["access_token"].get<std::string>();
    }

    /// A save of the size a player's has, as one of the player's two files, as a game keeps them.
    void uploadSave(int turn) {
        upload(fmt::format("{:016X}_{}", std::hash<std::string>()(_device), turn % 4 == 3 ? "gamesave" : "p"),
               std::string(20 * 1024, 's'));
    }

    /// Asks for an upload address for that file, and sends it there.
    void upload(const std::string& name, const std::string& content) {
        const auto data = post("/feed/getPresignedUrl", {{"filename", name}, {"statype", "file"}, {"ext", "txt"}});
        if (!data)
            return;
        const std::string address = (*data)["file"];
        ask([&](httplib::Client& client) {
            return client.Put(address.substr(_origin.size()), content, "application/octet-stream");
        });
    }

    std::string _origin, _clientId, _device, _player, _token, _socialToken;
    int _number;
    Figures& _figures;
};

/// The figures of each game.
std::vector<Figures> load(const std::string& origin, Mix mix, int clients, std::chrono::milliseconds length) {
    std::vector<Figures> each(clients);
    std::atomic<bool> going = true;
    const std::string clientId = engine::Settings::text("server.clientId"); // Read on this thread alone.
    {
        std::vector<std::jthread> threads;
        for (int number = 0; number < clients; ++number)
            threads.emplace_back([&, number] {
                Game game(origin, clientId, number, each[number]);
                for (int turn = 0; going; ++turn)
                    game.play(mix, turn);
            });
        std::this_thread::sleep_for(length);
        going = false;
    }
    return each;
}

/// Those of the games that `which` picks, together.
Figures together(const std::vector<Figures>& each, const std::function<bool(int number)>& which) {
    Figures all;
    for (int number = 0; number < std::ssize(each); ++number)
        if (which(number)) {
            all.times.insert(all.times.end(), each[number].times.begin(), each[number].times.end());
            all.failed += each[number].failed;
        }
    std::ranges::sort(all.times);
    return all;
}

double milliseconds(Clock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

} // namespace

int main(int argc, char** argv) {
    std::string origin;
    int clients = 50;
    double seconds = 5;
    CLI::App program("Puts the load of many games on the server and tells how it bears it.");
    program.add_option("--origin", origin, "A running server, such as http://127.0.0.1:8080; one of its own if none");
    program.add_option("--clients", clients, "Games at once")->check(CLI::Range(1, 1000));
    program.add_option("--seconds", seconds, "For each load")->check(CLI::Range(0.1, 600.0));
    CLI11_PARSE(program, argc, argv);
    // A connection that the server cuts fails its request, and ends nothing else.
    std::signal(SIGPIPE, SIG_IGN);

    std::optional<TemporaryFolder> folder;
    std::optional<server::Server> own;
    if (origin.empty()) {
        folder.emplace();
        own.emplace(server::Options::fromSettings(folder->path(), 0));
        origin = own->origin();
    }
    const auto length = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    const auto tell = [&](const char* name, const Figures& figures) {
        if (figures.times.empty())
            return;
        const auto at = [&](double share) {
            return milliseconds(figures.times[static_cast<std::size_t>(share * double(figures.times.size() - 1))]);
        };
        fmt::print("{:<12} {:>8.0f} requests/s   p50 {:7.2f} ms   p99 {:7.2f} ms   {} failed of {}\n", name,
                   double(figures.times.size()) / seconds, at(0.5), at(0.99), figures.failed, figures.times.size());
    };
    for (const auto& [mix, name] : Loads) {
        const std::vector<Figures> each = load(origin, mix, clients, length);
        tell(name, together(each, [mix](int number) { return mix != Mix::Patient || isPatient(mix, number); }));
        if (mix == Mix::Patient)
            tell("  beside", together(each, [mix](int number) { return !isPatient(mix, number); }));
    }
}
