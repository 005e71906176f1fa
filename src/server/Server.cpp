#include "server/Server.h"

#include "engine/io/Settings.h"
#include "server/Bounds.h"
#include "server/Http.h"
#include "server/Report.h"
#include "server/Services.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace server {

namespace {

constexpr const char* Loopback = "127.0.0.1";

enum HttpStatus { BadRequest = 400, Forbidden = 403, NotFound = 404, InternalError = 500, InsufficientStorage = 507 };

// A full table is told at most so often.
constexpr std::chrono::minutes TellFullEvery(1);

constexpr const char* Schema = R"(
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY, device TEXT UNIQUE, token TEXT, nickname TEXT DEFAULT '', avatar TEXT DEFAULT '');
    CREATE TABLE IF NOT EXISTS scores (event INT, player INT, level INT, star INT, score INT, UNIQUE (event, player));
    -- What the operator owes a player. It is handed over once.
    CREATE TABLE IF NOT EXISTS supplies (player INT, good INT NOT NULL, amount INT NOT NULL);

    -- An open ticket to upload a file, one for each file. An older server's tickets, which had no time, are let go.
    DROP TABLE IF EXISTS tickets;
    CREATE TABLE IF NOT EXISTS upload_tickets (
        id INTEGER PRIMARY KEY, digest TEXT UNIQUE NOT NULL, file TEXT UNIQUE NOT NULL, issued INT NOT NULL);
    CREATE INDEX IF NOT EXISTS upload_tickets_by_time ON upload_tickets (issued);
    -- An older server kept the files themselves here. They move out to the store at start.
    CREATE TABLE IF NOT EXISTS files (name TEXT PRIMARY KEY, content BLOB);
    -- The files in the store, where their bound counts them.
    CREATE TABLE IF NOT EXISTS stored (name TEXT PRIMARY KEY);

    CREATE TABLE IF NOT EXISTS people (
        id INTEGER PRIMARY KEY, name TEXT UNIQUE, sample INT DEFAULT 0, plays INT DEFAULT 1, generous INT DEFAULT 0);
    CREATE TABLE IF NOT EXISTS sessions (token TEXT PRIMARY KEY, person INT);
    CREATE INDEX IF NOT EXISTS sessions_by_person ON sessions (person);
    CREATE TABLE IF NOT EXISTS requests (
        id INTEGER PRIMARY KEY, sender INT, recipient INT, message TEXT, created INT, deleted INT DEFAULT 0);
    CREATE INDEX IF NOT EXISTS requests_by_recipient ON requests (recipient);
)";

/// What goes wrong with the database while the server runs, on its own threads, which have no log of the engine's. A
/// damaged file is kept as it is, and what can still be read of it is served.
void tell(const Database& database, const DatabaseError& error) {
    report("the database {} {}: {}", database.file().string(), Database::isDamage(error) ? "is damaged" : "failed",
           error.what());
}

void send(Response& response, const Json& body) {
    response.setContent(engine::toText(body), "application/json");
}

/// Every table that grows from what comes from outside. The upload tickets are bounded where they are issued, by
/// their number and their time; the scores, one for each event a device plays, are left as they are.
std::vector<Bound> boundsFor(const Options& options) {
    return {
        // Each file counts as the largest that it may come to hold, so that replacing one never passes the limit.
        {"stored", nullptr, options.storeLimit / std::int64_t{Storage::LargestFile >> 20}, Bound::Refused},
        {"players", nullptr, Players::MostDevices, Bound::Refused},
        {"people", nullptr, Graph::MostPeople, Bound::Refused},
        {"sessions", "person", Graph::MostSessionsPerPerson, Bound::OldestGiveWay},
        {"requests", "recipient", Graph::MostRequestsPerRecipient, Bound::OldestGiveWay},
    };
}

} // namespace

Options Options::fromSettings(std::filesystem::path folder, int port) {
    using engine::Settings::text;
    return {std::move(folder), port, text("server.clientId"), text("social.appId") + '|' + text("social.appSecret")};
}

class Server::Running {
public:
    explicit Running(Options options)
        : _options(std::move(options)), _store(_options.folder / "files"),
          _database(_options.folder / "server.sqlite", Schema,
                    [this](Database& database) {
                        Bounds::lift(database); // What is there already is kept, however much it is.
                        Samples::install(database, _store);
                    }),
          _http(Storage::LargestFile) {
        Storage::settle(_database, _store);
        Bounds::impose(_database, boundsFor(_options));
        routeGame();
        routeStorage();
        routeSocialNetwork();
        bind();
        _http.start();
    }

    std::string origin;

private:
    void bind() {
        const int port = _http.listenOn(_options.port);
        if (port < 0)
            throw std::runtime_error(fmt::format("cannot listen on port {}", _options.port));
        origin = fmt::format("http://{}:{}", Loopback, port);
    }

    template <class Work>
    void serve(const Request& request, Work work) {
        const std::scoped_lock lock(_mutex);
        Call call{_database, _store, _options, origin, request.params};
        try {
            _database.transaction([&] { work(call); });
        } catch (const DatabaseError& error) {
            if (const auto table = Bounds::fullTable(error)) {
                tellFull(*table);
                throw Full(*table);
            }
            tell(_database, error);
            throw;
        }
    }

    /// With the mutex held: once a while for each table, however many are refused.
    void tellFull(const std::string& table) {
        const auto now = std::chrono::steady_clock::now();
        const auto told = _toldFull.find(table);
        if (told != _toldFull.end() && now - told->second < TellFullEvery)
            return;
        _toldFull[table] = now;
        report("{} holds as many as its bound lets it: a new one is refused", table);
    }

    /// Each failure of the store, but a full disk once a while however many writes it refuses.
    void tellStoreFailure(const StoreFailure& failure) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        auto told = _toldStoreFull.load();
        if (!failure.noRoom ||
            ((told == 0 || now - told >= std::chrono::steady_clock::duration(TellFullEvery).count()) &&
             _toldStoreFull.compare_exchange_strong(told, now)))
            report("{}{}", failure.logged, failure.noRoom ? ": a new file is refused until there is room" : "");
    }

    /// For requests whose failures show in the HTTP status.
    template <class Work>
    void answerPlainly(Response& response, Work work) {
        const auto fail = [&](int status, const std::exception& error) {
            response.status = status;
            send(response, {{"error", {{"message", error.what()}}}});
        };
        try {
            work();
        } catch (const StoreFailure& failure) {
            tellStoreFailure(failure);
            fail(failure.noRoom ? InsufficientStorage : InternalError, failure);
        } catch (const Full& full) {
            fail(InsufficientStorage, full);
        } catch (const Refusal& refusal) {
            fail(BadRequest, refusal);
        } catch (const std::exception& error) {
            fail(InternalError, error);
        }
    }

    template <class Work>
    Handler plain(Work work) {
        return [this, work](const Request& request, Response& response) {
            answerPlainly(response, [&] { serve(request, [&](Call& call) { work(call, request, response); }); });
        };
    }

    /// For the game's form posts, whose failures show in the reply's "status".
    void form(const std::string& path, Json (*answer)(Call&)) {
        _http.route("POST", path, [this, answer](const Request& request, Response& response) {
            try {
                serve(request, [&](Call& call) {
                    if (!sameSecret(call.text("client_id"), _options.clientId))
                        throw Refusal(Status::ClientNotFound, "the client is unknown");
                    send(response, {{"status", Status::Ok}, {"data", answer(call)}});
                });
            } catch (const Refusal& refusal) {
                send(response, {{"status", refusal.status}, {"message", refusal.what()}});
            } catch (const DatabaseError& error) {
                send(response, {{"status", Status::DatabaseError}, {"message", error.what()}});
            }
        });
    }

    void routeGame() {
        form("/1/Device/login", Players::login);
        form("/1/user/up_info", Players::updateProfile);
        form("/game/pvesave", Players::saveScore);
        form("/game/pveranklist", Players::rankList);
        form("/user/supplylist", Players::supplyList);
    }

    void routeStorage() {
        form("/feed/getPresignedUrl", Storage::presign);
        // Its ticket is looked at from the head, and its body written to its file as it comes.
        const auto open = [this](const Request& request, Response& response) {
            std::shared_ptr<Intake> content;
            answerPlainly(response, [&] {
                bool isOpen = false;
                serve(request, [&](Call& call) { isOpen = Storage::isOpen(call, request.matches[1]); });
                response.status = isOpen ? 200 : Forbidden;
                if (isOpen)
                    content = std::make_shared<Store::Incoming>(_store.receiving());
            });
            return content;
        };
        _http.route("PUT", R"(/upload/(\w{1,64}))", open, [this](const Request& request, Response& response) {
            answerPlainly(response, [&] {
                auto& content = static_cast<Store::Incoming&>(*request.intake);
                Storage::receive(_store, content);
                serve(request, [&](Call& call) {
                    if (!Storage::upload(call, request.matches[1], content))
                        response.status = Forbidden;
                });
            });
        });
        // Sent from where it is kept: no database, no copy.
        _http.route("GET", R"(/feed_storage/file/(\w{1,64}\.txt))", [this](const Request& request, Response& response) {
            answerPlainly(response, [&] {
                if (auto file = _store.open(request.matches[1]))
                    response.setContent(std::move(*file), "text/plain");
                else
                    response.status = NotFound;
            });
        });
    }

    void routeSocialNetwork() {
        const std::string anyPath = R"(/graph/([\w/]{0,64}))";
        const auto graph = plain([](Call& call, const Request& request, Response& response) {
            send(response, Graph::answer(call, request.method, request.matches[1]));
        });
        _http.route("GET", anyPath, graph).route("POST", anyPath, graph).route("DELETE", anyPath, graph);
        _http.route("GET", R"(/pictures/(\d{1,18})\.png)", plain([](Call&, const Request& request, Response& response) {
                        response.setContent(Portraits::png(std::stoll(request.matches[1])), "image/png");
                    }));
    }

    Options _options;
    std::mutex _mutex;
    const Store _store;
    Database _database;
    std::map<std::string, std::chrono::steady_clock::time_point> _toldFull;
    std::atomic<std::chrono::steady_clock::rep> _toldStoreFull = 0;
    Http _http;
};

Server::Server(Options options) : _running(std::make_unique<Running>(std::move(options))) {}

Server::~Server() = default;

const std::string& Server::origin() const {
    return _running->origin;
}

} // namespace server
