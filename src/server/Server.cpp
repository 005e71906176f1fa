#include "server/Server.h"

#include "engine/base/Log.h"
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
#include <system_error>

namespace server {

namespace {

constexpr const char* Loopback = "127.0.0.1";

enum HttpStatus { BadRequest = 400, Forbidden = 403, NotFound = 404, InternalError = 500, InsufficientStorage = 507 };

// A full table, or a full disk, is told at most so often.
constexpr std::chrono::minutes TellFullEvery(1);
constexpr const char* TheDisk = "its disk";

constexpr const char* Schema = R"(
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY, device TEXT UNIQUE, token TEXT, nickname TEXT DEFAULT '', avatar TEXT DEFAULT '');
    CREATE TABLE IF NOT EXISTS scores (event INT, player INT, level INT, star INT, score INT, UNIQUE (event, player));
    CREATE INDEX IF NOT EXISTS scores_by_player ON scores (player);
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

} // namespace

// The upload tickets are bounded by their time too, where they are issued.
std::vector<Bound> boundsFor(const Options& options) {
    return {
        // Each file counts as the largest that it may come to hold, so that replacing one never passes the limit.
        {"stored", nullptr, options.storeLimit / std::int64_t{Storage::LargestFile >> 20}, Bound::Refused},
        {"players", nullptr, Players::MostDevices, Bound::Refused},
        {"scores", "player", Players::MostEventsPerDevice, Bound::OldestGiveWay},
        {"upload_tickets", nullptr, Storage::MostOpenTickets, Bound::OldestGiveWay},
        {"people", nullptr, Graph::MostPeople, Bound::Refused},
        {"sessions", "person", Graph::MostSessionsPerPerson, Bound::OldestGiveWay},
        {"requests", "recipient", Graph::MostRequestsPerRecipient, Bound::OldestGiveWay},
    };
}

std::vector<std::string_view> tablesWithoutBound() {
    return {
        "supplies", // Only the operator adds what is owed.
        "files",    // An older server's, which only empties.
    };
}

Options Options::fromSettings(std::filesystem::path folder, int port) {
    using engine::Settings::text;
    return {std::move(folder), port, text("server.clientId"), text("social.appId") + '|' + text("social.appSecret")};
}

class Server::Running {
public:
    explicit Running(Options options)
        : _options(std::move(options)), _store(_options.folder / "files"),
          _database(_options.folder / "server.sqlite", Schema,
                    [this](Database& database) { Samples::install(database, _store); }),
          _http(Storage::LargestFile) {
        Storage::moveOut(_database, _store);
        // What a start changes, it changes only once there is room for it: until then, the server serves what it
        // holds as it stands.
        whenThereIsRoom("the room that the files moved out of it held is given back at a later start",
                        [this] { _database.giveBackFreePages(); });
        whenThereIsRoom("its bounds and its list of the stored files stand as they were", [this] {
            Bounds::impose(_database, boundsFor(_options), [this] { Storage::list(_database, _store); });
        });
        routeGame();
        routeStorage();
        routeSocialNetwork();
        bind();
        _http.start();
    }

    std::string origin;

private:
    template <class Change>
    void whenThereIsRoom(const char* meanwhile, Change change) {
        try {
            change();
        } catch (const DatabaseError& error) {
            if (!Database::isFull(error))
                throw;
            engine::Log::warning("[Server] The disk has no room for a change to the database {} ({}): {}",
                                 _database.file().string(), error.what(), meanwhile);
        }
    }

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
                tellFull(*table, fmt::format("{} holds as many as its bound lets it: a new one is refused", *table));
                throw Full(*table);
            }
            if (Database::isFull(error)) {
                tellFull(TheDisk, fmt::format("the disk has no room for a change to the database ({}): what is "
                                              "stored is served, and what is new refused",
                                              error.what()));
                throw Full(TheDisk);
            }
            tell(_database, error);
            throw;
        }
    }

    /// With the mutex held: once a while for each table, and for the disk, however many are refused.
    void tellFull(const std::string& what, const std::string& line) {
        const auto now = std::chrono::steady_clock::now();
        const auto told = _toldFull.find(what);
        if (told != _toldFull.end() && now - told->second < TellFullEvery)
            return;
        _toldFull[what] = now;
        report("{}", line);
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
        } catch (const std::system_error& error) {
            // Its text may name the server's own files: the log is told them, the client what failed.
            report("{}", error.what());
            const std::runtime_error told(fmt::format("the server cannot reach its files: {}", error.code().message()));
            fail(isNoRoom(error.code().value()) ? InsufficientStorage : InternalError, told);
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
