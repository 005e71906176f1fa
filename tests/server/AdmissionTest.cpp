#include "drive/TemporaryFolder.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"
#include "support/Loopback.h"
#include "support/PeakMemory.h"
#include "support/Process.h"
#include "support/Sanitizers.h"
#include "support/SharedServer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

// Every game on the machine reaches the server from 127.0.0.1, so these clients come from there, and the server runs
// as the games share it: a process of its own, with as many descriptors as each case gives it.
namespace server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Tarvend::Quellmoor::fastestOf;
using Tarvend::Quellmoor::isPrompt;
using Tarvend::Quellmoor::isWithin;
using Tarvend::Quellmoor::medianOf;
using Tarvend::Quellmoor::memoryOf;
using Tarvend::Quellmoor::SanitizersKeepFreedMemory;
using Tarvend::Quellmoor::SanitizersNeedDescriptors;
using Tarvend::Quellmoor::SanitizersSlowHandlersMost;
using Tarvend::Quellmoor::SharedServer;

const std::string SaveName = "0123456789ABCDEF_gamesave";
constexpr std::string_view Plain = PlainRequest;

/// How many of `count` plain requests, from those addresses in turn, are answered. It stops asking once `patience`
/// has passed, so that a server that answers none fails in seconds.
int answered(int port, int count, const std::vector<const char*>& from = {"127.0.0.1"}, Clock::duration patience = 8s) {
    int answered = 0;
    const auto end = Clock::now() + patience;
    for (int number = 0; number < count && Clock::now() < end; ++number)
        answered += ask(port, Plain, from[number % from.size()]).first == 200;
    return answered;
}

/// Where the save of that name is to be uploaded; none when the server gave no address.
std::optional<std::string> presigned(httplib::Client& client, const std::string& name) {
    const auto presigned =
        client.Post("/feed/getPresignedUrl", httplib::Params{
                                                 {"client_id", engine::Settings::text("server.clientId")},
                                                 {"filename", name},
                                                 {"statype", "file"},
                                                 {"ext", "txt"},
                                             });
    if (!presigned || presigned->status != 200)
        return std::nullopt;
    const std::string address = engine::parseJson(presigned->body)["data"]["file"];
    return address.substr(address.find("/upload/"));
}

/// Where the save of that name is to be uploaded.
std::string uploadPath(httplib::Client& client, const std::string& name) {
    const auto path = presigned(client, name);
    EXPECT_TRUE(path) << name;
    return path.value_or("/upload/none");
}

/// Stores a save of 1 MiB under `SaveName`, and gives the request that downloads it.
std::string storeASave(int port) {
    httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
    const auto stored = client.Put(uploadPath(client, SaveName), std::string(1 << 20, 's'), "application/octet-stream");
    EXPECT_TRUE(stored && stored->status == 200);
    return fmt::format("GET /feed_storage/file/{}.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", SaveName);
}

/// The status of the reply to each of those requests, sent at the same moment from connections of their own, each as
/// fast as the server takes it, as games do; 0 where none came within that time.
std::vector<int> askAtOnce(int port, const std::vector<std::string>& requests, Clock::duration patience) {
    struct Asking {
        Connection connection;
        std::string_view left;
        std::string reply;
        bool done = false;
    };
    std::vector<Asking> asking;
    asking.reserve(requests.size());
    for (const std::string& request : requests)
        asking.push_back({Connection(port), request});
    const auto end = Clock::now() + patience;
    for (std::size_t open = asking.size(); open > 0 && Clock::now() < end;) {
        std::vector<pollfd> entries;
        for (const Asking& each : asking)
            entries.push_back({each.done ? -1 : each.connection.socket(),
                               static_cast<short>(POLLIN | (each.left.empty() ? 0 : POLLOUT)), 0});
        poll(entries.data(), entries.size(), 50);
        for (std::size_t index = 0; index < asking.size(); ++index) {
            Asking& each = asking[index];
            if ((entries[index].revents & POLLOUT) != 0)
                each.left.remove_prefix(each.connection.offer(each.left));
            if ((entries[index].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            std::array<char, 4096> part{};
            const ssize_t received = recv(each.connection.socket(), part.data(), part.size(), MSG_DONTWAIT);
            if (received > 0) {
                each.reply.append(part.data(), received);
            } else if (received == 0 || errno != EAGAIN) {
                each.done = true;
                --open;
            }
        }
    }
    std::vector<int> statuses;
    for (const Asking& each : asking)
        statuses.push_back(each.done && each.reply.starts_with("HTTP/1.1 ") ? std::atoi(each.reply.c_str() + 9) : 0);
    return statuses;
}

/// An upload of that body to that path, of a known length or in chunks of 64 KiB.
std::string uploadRequest(const std::string& path, std::string_view body, bool chunked = false) {
    if (!chunked)
        return fmt::format("PUT {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", path, body.size(),
                           body);
    std::string request = fmt::format("PUT {} HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n", path);
    for (std::size_t at = 0; at < body.size(); at += 64 * 1024) {
        const std::string_view chunk = body.substr(at, 64 * 1024);
        request += fmt::format("{:x}\r\n{}\r\n", chunk.size(), chunk);
    }
    return request + "0\r\n\r\n";
}

/// How an honest client goes: as fast as it can or at a rate of bytes a second, with a pause once when it is halfway.
struct Pace {
    double rate = 0;
    Clock::duration pause{};
};

/// Sends the request so, from a connection of its own: the status of the reply, 0 when none came.
int sendAt(int port, std::string_view request, Pace pace) {
    constexpr std::size_t Piece = 16 * 1024;
    const Connection connection(port);
    auto begin = Clock::now();
    bool paused = pace.pause == Clock::duration{};
    for (std::size_t at = 0; at < request.size();) {
        const std::size_t half = request.size() / 2;
        std::size_t piece = pace.rate > 0 ? Piece : request.size();
        if (!paused)
            piece = at < half ? std::min(piece, half - at) : piece;
        if (!paused && at >= half) {
            std::this_thread::sleep_for(pace.pause);
            begin += pace.pause;
            paused = true;
        }
        piece = std::min(piece, request.size() - at);
        if (!connection.send(request.substr(at, piece)))
            return 0;
        at += piece;
        if (pace.rate > 0)
            std::this_thread::sleep_until(begin +
                                          std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(static_cast<double>(at) / pace.rate)));
    }
    return connection.status(20s);
}

/// Games that upload a save of 1 MiB each, one after another, as fast as they can, for as long as it lasts.
class UploadingGames {
public:
    UploadingGames(int port, int games) {
        for (int game = 0; game < games; ++game)
            _games.emplace_back([port, game](const std::stop_token& stop) {
                httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
                const std::string save(1 << 20, static_cast<char>('a' + game % 26));
                while (!stop.stop_requested())
                    if (const auto path = presigned(client, fmt::format("{:016X}_gamesave", 5000 + game)))
                        client.Put(*path, save, "application/octet-stream");
            });
    }

private:
    std::vector<std::jthread> _games;
};

/// The save of 1 MiB that game uploads, byte by byte its own.
std::string saveOf(int game) {
    std::string save(1 << 20, '\0');
    for (std::size_t at = 0; at < save.size(); ++at)
        save[at] = static_cast<char>('a' + (at * 7 + static_cast<std::size_t>(game)) % 26);
    return save;
}

/// Whether what is stored under that name is that save.
bool holds(int port, const std::string& name, const std::string& save) {
    httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
    const auto stored = client.Get("/feed_storage/file/" + name + ".txt");
    return stored && stored->status == 200 && stored->body == save;
}

/// Connections from those addresses that each send the start of a request and then hold, or drip a byte of it now and
/// then. One that the server cuts comes back and starts again, when they do.
class Holders {
public:
    Holders(int port, const std::vector<std::string>& from, int each, std::string start = "G", bool comeBack = true,
            std::string drip = {})
        : _port(port), _start(std::move(start)), _drip(std::move(drip)) {
        for (const std::string& address : from)
            for (int count = 0; count < each; ++count)
                restart(_held.emplace_back(Held{address}));
        if (comeBack || !_drip.empty())
            _thread = std::jthread([this](const std::stop_token& stop) {
                for (; !stop.stop_requested(); std::this_thread::sleep_for(20ms))
                    holdOn();
            });
    }

private:
    struct Held {
        std::string from;
        std::optional<Connection> connection;
        std::size_t sent = 0;
    };

    void restart(Held& held) const {
        held.connection.reset();
        held.connection.emplace(_port, held.from.c_str());
        held.sent = held.connection->offer(_start);
    }

    /// Sends more of the start where there is room, and comes back where the server has cut or answered.
    void holdOn() {
        std::vector<pollfd> entries;
        for (Held& held : _held) {
            if (held.sent < _start.size())
                held.sent += held.connection->offer(std::string_view(_start).substr(held.sent));
            else
                held.connection->offer(_drip);
            entries.push_back({held.connection->socket(), POLLIN | POLLRDHUP, 0});
        }
        poll(entries.data(), entries.size(), 0);
        for (std::size_t index = 0; index < entries.size(); ++index)
            if (entries[index].revents != 0)
                restart(_held[index]);
    }

    int _port;
    std::string _start, _drip;
    std::deque<Held> _held;
    std::jthread _thread;
};

class AdmissionTest : public testing::Test {
protected:
    AdmissionTest() { allowConnections(1500); }

    /// A server of its own, in place of any before; its port.
    int start(rlim_t descriptors = 0) {
        server.reset();
        server.emplace(folder.path(), descriptors);
        return server->port();
    }

    /// How many of `count` plain requests are answered when each comes just ahead of a flood of connections that
    /// send nothing: the server is held until all have come.
    int answeredAheadOfFloods(int port, int count) {
        int answered = 0;
        const auto end = Clock::now() + 8s;
        for (int round = 0; round < count && Clock::now() < end; ++round) {
            server->process().pause();
            const Connection request(port);
            request.send(Plain);
            std::vector<Connection> flood;
            for (int count = 0; count < 200; ++count)
                flood.emplace_back(port);
            server->process().resume();
            answered += request.status(2s) == 200;
        }
        return answered;
    }

    TemporaryFolder folder;
    std::optional<SharedServer> server;
};

TEST_F(AdmissionTest, HoldersThatFillTheGamesAddressLeaveTheGamesRoom) {
    const int port = start();
    // All that one address could have, each of them having begun a request.
    const Holders holders(port, {"127.0.0.1"}, 256);
    std::this_thread::sleep_for(200ms); // For the server to have read them all.
    EXPECT_EQ(answered(port, 12), 12);
}

TEST_F(AdmissionTest, AServerShortOfDescriptorsStillServesRealRequests) {
    struct Case {
        const char* name;
        rlim_t descriptors;
        std::vector<std::string> holders;
        int each = 0;
        bool flood = false;
    };
    const Case cases[]{
        {"holders from three addresses", 1024, {"127.0.0.1", "127.0.0.2", "127.0.0.3"}, 256},
        {"a few holders", 64, {"127.0.0.1"}, 60},
        {"a flood of silent connections", 64, {}, 0, true},
    };
    for (const Case& tried : cases) {
        if (SanitizersNeedDescriptors && tried.descriptors < 256)
            continue;
        const int port = start(tried.descriptors);
        const Holders holders(port, tried.holders, tried.each);
        std::this_thread::sleep_for(200ms);
        const int served =
            tried.flood ? answeredAheadOfFloods(port, 12) : answered(port, 12, {"127.0.0.1", "127.0.0.4"});
        EXPECT_EQ(served, 12) << tried.name;
    }
}

TEST_F(AdmissionTest, AddressesThatCameOnceSlowNobodyDown) {
    constexpr int Asked = 200;
    const int port = start(256);
    const auto timed = [port](Clock::duration patience) {
        const auto begin = Clock::now();
        const int served = answered(port, Asked, {"127.0.0.1"}, patience);
        return std::pair(served, Clock::now() - begin);
    };
    const auto [first, quick] = timed(10s);
    ASSERT_EQ(first, Asked);
    {
        // While the server has no room left for any, each comes from an address of its own, once.
        const Holders holders(port, {"127.0.0.1"}, 250);
        std::this_thread::sleep_for(200ms);
        for (int number = 0; number < 20000; ++number)
            Connection(port, fmt::format("127.10.{}.{}", 1 + number / 250, 1 + number % 250).c_str());
    }
    const Clock::duration bound = 3 * quick + 500ms;
    const auto [served, waited] = timed(bound);
    EXPECT_EQ(served, Asked);
    EXPECT_LT(waited, bound) << "against " << std::chrono::duration<double>(quick).count() << " s before";
}

TEST_F(AdmissionTest, ALimitLoweredUnderManyConnectionsLeavesTheServerAnswering) {
    SKIP_WHERE_SANITIZERS_NEED_DESCRIPTORS();
    const int port = start(2048);
    {
        const Holders holders(port, {"127.0.0.1", "127.0.0.2", "127.0.0.3"}, 200, "G", false);
        std::this_thread::sleep_for(200ms);
        rlimit limit{};
        ASSERT_EQ(prlimit(server->process().id(), RLIMIT_NOFILE, nullptr, &limit), 0);
        limit.rlim_cur = 256;
        ASSERT_EQ(prlimit(server->process().id(), RLIMIT_NOFILE, &limit, nullptr), 0);
        ask(port, Plain, "127.0.0.1", 500ms); // Which the server takes up under its new limit, or not.
    }
    EXPECT_EQ(answered(port, 12), 12);
}

TEST_F(AdmissionTest, ARefusalReachesAClientThatIsStillSending) {
    constexpr std::size_t Piece = 64 * 1024;
    const std::string longLine = "GET /" + std::string(1 << 20, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string largeBody = "PUT /upload/" + SaveName +
                                  " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2000000\r\n\r\n" +
                                  std::string(2'000'000, 'x');
    const std::tuple<const char*, const std::string&, int> cases[]{
        {"a long request line", longLine, 414},
        {"a large body", largeBody, 413},
    };
    const int port = start();
    for (const auto& [name, request, status] : cases) {
        int refused = 0;
        for (int attempt = 0; attempt < 10; ++attempt) {
            // As a client on a slower link, which has not sent it all when the server has heard enough.
            const Connection connection(port);
            bool sent = true;
            for (std::size_t at = 0; sent && at < request.size(); at += Piece) {
                sent = connection.send(std::string_view(request).substr(at, Piece));
                std::this_thread::sleep_for(1ms);
            }
            refused += sent && connection.status(2s) == status;
        }
        EXPECT_EQ(refused, 10) << name;
    }
}

TEST_F(AdmissionTest, ARefusalReachesAClientThatSendsAllBeforeItReads) {
    constexpr std::size_t MiB = 1 << 20;
    const std::string piece(MiB, 'x');
    // Larger than any file a game sends, and within what the server reads on after a refusal; one that sends on past
    // that is cut off (`ClientsThatSendOnWhenRefusedAreCutOffAndHoldUpNobody`).
    const std::tuple<const char*, std::string, std::size_t> cases[]{
        {"a form of 2 MiB",
         "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n",
         2 * MiB},
        {"an upload of 3 MiB", fmt::format("PUT /upload/{} HTTP/1.1\r\nHost: 127.0.0.1\r\n", SaveName), 3 * MiB},
    };
    const int port = start();
    for (const auto& [name, head, size] : cases) {
        int refused = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const Connection connection(port);
            bool sent = connection.send(fmt::format("{}Content-Length: {}\r\n\r\n", head, size));
            for (std::size_t at = 0; sent && at < size; at += MiB)
                sent = connection.send(piece);
            refused += sent && connection.status(2s) == 413;
        }
        EXPECT_EQ(refused, 5) << name;
    }
}

TEST_F(AdmissionTest, ClientsThatSendOnWhenRefusedAreCutOffAndHoldUpNobody) {
    // A few that send as fast as they can, more than there are loops, refused first so that they are read on; and many
    // that send what they can, more than may be read on at once.
    constexpr int Many = 200, Fast = 16;
    constexpr auto Patience = 10s;
    const int port = start();
    const auto rest = atRest(port);
    const std::string head =
        fmt::format("PUT /upload/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n", SaveName, 1ULL << 40);
    std::vector<Connection> senders;
    for (int count = 0; count < Many + Fast; ++count)
        senders.emplace_back(port).send(head);
    std::atomic<int> open = Many + Fast;
    std::atomic<Clock::duration> lastCut{};
    const auto begin = Clock::now();
    const auto cut = [&] {
        --open;
        lastCut = Clock::now() - begin;
    };
    const std::string piece(1 << 20, 'x');
    std::vector<std::size_t> taken(Fast); // From each fast one, before it was cut.
    std::vector<std::jthread> sending;
    sending.emplace_back([&] {
        std::vector<bool> ended(Many);
        for (int left = Many; left > 0 && Clock::now() - begin < Patience;)
            for (int index = 0; index < Many; ++index)
                if (!ended[index] &&
                    ::send(senders[Fast + index].socket(), piece.data(), 64 * 1024, MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
                    errno != EAGAIN) {
                    ended[index] = true;
                    --left;
                    cut();
                }
    });
    for (int index = 0; index < Fast; ++index)
        sending.emplace_back([&, index] {
            while (Clock::now() - begin < Patience) {
                if (!senders[index].send(piece))
                    return cut();
                taken[index] += piece.size();
            }
        });
    std::this_thread::sleep_for(500ms);
    const auto asked = Clock::now();
    EXPECT_EQ(answered(port, 12), 12);
    EXPECT_TRUE(isPrompt((Clock::now() - asked) / 12, rest)) << "for each of 12";
    sending.clear();
    EXPECT_EQ(open, 0);
    EXPECT_LT(lastCut.load(), 7s);
    // What the server read and dropped, a few MiB, and what the buffers of the connection held beside it.
    constexpr std::size_t MiB = 1 << 20;
    EXPECT_LT(*std::ranges::max_element(taken) / MiB, 64U) << "MiB taken from one";
}

TEST_F(AdmissionTest, AMalformedRequestIsRefusedAtOnce) {
    const std::string chunked = "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n8\r\nname=Ann\r\n0\r\n";
    std::string manyFields;
    for (int field = 0; field < 10000; ++field)
        manyFields += fmt::format("X-{}: v\r\n", field);
    const std::pair<const char*, std::string> cases[]{
        {"bare line feeds", "GET /graph/me HTTP/1.1\nHost: 127.0.0.1\n\n"},
        {"the preface of the second version", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n"},
        {"an encoded transfer coding", "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Transfer-Encoding: %63hunked\r\n\r\n8\r\nname=Ann\r\n0\r\n\r\n"},
        {"two lengths", "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\n"
                        "Content-Length: 8\r\nContent-Length: 9\r\n\r\nname=Ann"},
        {"a trailer field longer than a head", chunked + "X-Long: " + std::string(70'000, 'a') + "\r\n\r\n"},
        {"a trailer field ten times that", chunked + "X-Long: " + std::string(700'000, 'a') + "\r\n\r\n"},
        {"a trailer of more fields than a head holds", chunked + manyFields + "\r\n"},
    };
    const int port = start();
    const auto rest = atRest(port);
    // More times than there are loops, each of which must go on serving and accepting.
    for (int round = 0; round < 10; ++round)
        for (const auto& [name, request] : cases) {
            const auto [status, waited] = ask(port, request, "127.0.0.1", 3s);
            EXPECT_GE(status, 400) << name;
            EXPECT_TRUE(isPrompt(waited, rest)) << name;
        }
    EXPECT_EQ(answered(port, 12), 12);
}

TEST_F(AdmissionTest, ASaveUploadIsTakenAtOnceBesideHeldBodies) {
    constexpr std::size_t MiB = 1 << 20, Save = 100 * 1024;
    const int port = start();
    httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
    // A save of its own each time; its status, and how long the upload took.
    const auto upload = [&](int round) {
        return ask(port, fmt::format("PUT {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                     uploadPath(client, fmt::format("{:016X}_gamesave", round)), Save,
                                     std::string(Save, 's')));
    };
    const auto rest = medianOf([&] { return upload(0).second; }, 5);
    // Forms, held whole until they have come; an upload's body is written as it comes.
    const std::string held =
        fmt::format("POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n", MiB);
    const Holders holders(port, {"127.0.0.1"}, 60, held + std::string(MiB - 1, 'x'));
    // Before the held bodies are cut, and as they come back.
    for (int round = 1; round <= 3; ++round) {
        std::this_thread::sleep_for(700ms);
        const auto [status, waited] = upload(round);
        EXPECT_EQ(status, 200) << round;
        EXPECT_TRUE(isPrompt(waited, rest)) << round;
    }
}

TEST_F(AdmissionTest, SavesUploadedAtOnceAllLandAndEveryRequestBesideThemIsAnswered) {
    constexpr std::size_t KiB = 1024;
    // So many games, each with a save of that size: together far more than the server holds at once.
    const std::pair<int, std::size_t> cases[]{{200, 1024 * KiB}, {2000, 64 * KiB}};
    allowConnections(3000);
    for (const auto& [games, size] : cases) {
        const int port = start();
        httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
        const auto saveOf = [size](int game) { return std::string(size, static_cast<char>('a' + game % 26)); };
        std::vector<std::string> names, uploads;
        for (int game = 0; game < games; ++game) {
            names.push_back(fmt::format("{:016X}_gamesave", game + 1));
            uploads.push_back(fmt::format("PUT {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                          uploadPath(client, names.back()), size, saveOf(game)));
        }
        // Meanwhile other games sign in and ask where to upload, one after another.
        const std::string form = fmt::format("client_id={}&filename={:016X}_gamesave&statype=file&ext=txt",
                                             engine::Settings::text("server.clientId"), games + 1);
        const std::string presign =
            fmt::format("POST /feed/getPresignedUrl HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
                        form.size(), form);
        std::atomic<bool> uploading = true;
        int asked = 0, answered = 0;
        std::jthread beside([&] {
            for (; uploading; ++asked)
                answered += ask(port, asked % 2 == 0 ? Plain : presign).first == 200;
        });
        const std::vector<int> statuses = askAtOnce(port, uploads, 60s);
        uploading = false;
        beside.join();
        EXPECT_EQ(std::ranges::count(statuses, 200), games) << games << " at once";
        EXPECT_GT(asked, 0);
        EXPECT_EQ(answered, asked) << "beside " << games << " uploads";
        for (int game = 0; game < games; game += games / 4) {
            const auto stored = client.Get("/feed_storage/file/" + names[game] + ".txt");
            EXPECT_TRUE(stored && stored->body == saveOf(game)) << names[game];
        }
    }
}

TEST_F(AdmissionTest, EverySaveThatLandedIsKeptWholeWhenTheServerIsKilledAmongThem) {
    constexpr int Games = 200;
    constexpr std::size_t Save = 1 << 20;
    int port = start();
    httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
    const auto saveOf = [](int game) { return std::string(Save, static_cast<char>('a' + game % 26)); };
    std::vector<std::string> names, uploads;
    for (int game = 0; game < Games; ++game) {
        names.push_back(fmt::format("{:016X}_gamesave", game + 1));
        uploads.push_back(fmt::format("PUT {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                      uploadPath(client, names.back()), Save, saveOf(game)));
    }
    std::jthread killing([&] {
        std::this_thread::sleep_for(500ms); // While the uploads are taken in, a few at a time.
        server->process().kill();
    });
    const std::vector<int> statuses = askAtOnce(port, uploads, 30s);
    killing.join();
    port = start(); // On the same data.
    httplib::Client restarted(fmt::format("http://127.0.0.1:{}", port));
    int kept = 0;
    for (int game = 0; game < Games; ++game) {
        if (statuses[game] != 200)
            continue;
        const auto stored = restarted.Get("/feed_storage/file/" + names[game] + ".txt");
        kept += stored && stored->body == saveOf(game);
    }
    EXPECT_EQ(kept, std::ranges::count(statuses, 200));
}

// Left out under the sanitizers, which slow the 40 games' uploads beside it many times.
TEST_F(AdmissionTest, LongUploadsThatPauseOrGoSlowlyLandBesideGamesUploadingAllTheTime) {
    constexpr double KiB = 1024;
    struct Case {
        const char* name;
        int count;
        Pace pace;
    };
    const Case cases[]{
        {"pausing 0.3 s halfway", 2, {0, 300ms}}, {"pausing 1.5 s halfway", 2, {0, 1500ms}},
        {"pausing 4 s halfway", 1, {0, 4s}},      {"at 128 KiB a second", 1, {128 * KiB}},
        {"at 600 KiB a second", 10, {600 * KiB}},
    };
    const int port = start();
    httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
    const UploadingGames games(port, 40);
    std::this_thread::sleep_for(300ms);
    struct Upload {
        const Case* of;
        std::string name, save;
        int status = 0;
    };
    std::deque<Upload> uploads;
    for (const Case& tried : cases)
        for (int count = 0; count < tried.count; ++count) {
            const int game = static_cast<int>(uploads.size()) + 1;
            uploads.push_back({&tried, fmt::format("{:016X}_gamesave", game), saveOf(game)});
        }
    {
        std::vector<std::jthread> sending;
        for (Upload& upload : uploads)
            sending.emplace_back([&, path = uploadPath(client, upload.name)] {
                upload.status = sendAt(port, uploadRequest(path, upload.save), upload.of->pace);
            });
    }
    for (const Upload& upload : uploads) {
        EXPECT_EQ(upload.status, 200) << upload.of->name;
        EXPECT_TRUE(holds(port, upload.name, upload.save)) << upload.of->name;
    }
}

TEST_F(AdmissionTest, CrowdsOfSavesUploadedAtOnceAllLand) {
    constexpr int Games = 200;
    // Each from a thread of its own that makes its save just before it sends it, or all from one, chunked.
    const std::tuple<const char*, bool, Pace> cases[]{
        {"as fast as each goes", false, {}},
        {"each at 320 KiB a second", false, {320 * 1024}},
        {"chunked", true, {}},
    };
    allowConnections(Games + 100);
    for (const auto& [name, chunked, pace] : cases) {
        const int port = start();
        httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
        std::vector<std::string> paths;
        for (int game = 0; game < Games; ++game)
            paths.push_back(uploadPath(client, fmt::format("{:016X}_gamesave", game + 1)));
        std::vector<int> statuses(Games);
        if (!chunked) {
            std::vector<std::jthread> games;
            for (int game = 0; game < Games; ++game)
                games.emplace_back([&, game, pace = pace] {
                    statuses[game] = sendAt(port, uploadRequest(paths[game], saveOf(game)), pace);
                });
        } else {
            std::vector<std::string> uploads;
            for (int game = 0; game < Games; ++game)
                uploads.push_back(uploadRequest(paths[game], saveOf(game), true));
            statuses = askAtOnce(port, uploads, 60s);
        }
        EXPECT_EQ(std::ranges::count(statuses, 200), Games) << name;
        for (int game = 0; game < Games; game += Games / 4)
            EXPECT_TRUE(holds(port, fmt::format("{:016X}_gamesave", game + 1), saveOf(game))) << name;
    }
}

/// Reads the reply to that request as a client does at that pace, with a pause once it has 100 KiB, and through a
/// receive buffer of that size when one is given; how much of its body came before the server ended it.
std::size_t readAt(int port, std::string_view request, Pace pace, int receiveBuffer = 0) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) // Before it connects, so that the window it offers is that small from the start.
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    const timeval wait{.tv_sec = 20, .tv_usec = 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        auto begin = Clock::now();
        bool paused = pace.pause == Clock::duration{};
        std::array<char, 4096> part{};
        for (ssize_t got = 0; (got = recv(socket, part.data(), part.size(), 0)) > 0;) {
            reply.append(part.data(), static_cast<std::size_t>(got));
            if (!paused && reply.size() >= 100 * 1024) {
                std::this_thread::sleep_for(pace.pause);
                begin += pace.pause;
                paused = true;
            }
            if (pace.rate > 0)
                std::this_thread::sleep_until(
                    begin + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(static_cast<double>(reply.size()) / pace.rate)));
        }
    }
    close(socket);
    const std::size_t head = reply.find("\r\n\r\n");
    return head == std::string::npos ? 0 : reply.size() - head - 4;
}

TEST_F(AdmissionTest, ADownloadReadSlowlyOrWithAPauseArrivesWhole) {
    struct Case {
        const char* name;
        Pace pace;
        int receiveBuffer = 0;
    };
    const Case cases[]{
        {"at 128 KiB a second", {128 * 1024}},
        {"with a pause of 2.5 s", {0, 2500ms}},
        {"with a pause of 6 s", {0, 6s}},
        {"through a receive buffer of 8 KiB", {}, 8 * 1024},
        {"through a receive buffer of 8 KiB, at 64 KiB a second", {64 * 1024}, 8 * 1024},
    };
    const int port = start();
    const std::string download = storeASave(port);
    std::vector<std::size_t> taken(std::size(cases));
    {
        std::vector<std::jthread> reading;
        for (std::size_t index = 0; index < std::size(cases); ++index)
            reading.emplace_back(
                [&, index] { taken[index] = readAt(port, download, cases[index].pace, cases[index].receiveBuffer); });
    }
    for (std::size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(taken[index], 1U << 20) << cases[index].name;
}

/// What the process has written to files and pipes so far, in bytes.
std::int64_t writtenBy(pid_t process) {
    std::ifstream io(fmt::format("/proc/{}/io", process));
    std::string field;
    for (std::int64_t value = 0; io >> field >> value;)
        if (field == "wchar:")
            return value;
    return -1;
}

TEST_F(AdmissionTest, AForgedTicketIsRefusedFromTheHeadAndCostsTheDiskNothing) {
    constexpr std::size_t MiB = 1 << 20;
    constexpr int Forged = 50;
    const int port = start();
    const std::string save(MiB, 's');
    const pid_t process = server->process().id();
    ASSERT_EQ(ask(port, Plain).first, 200);
    const std::int64_t before = writtenBy(process);
    ASSERT_GE(before, 0);
    int refused = 0, refusedBeforeItsBody = 0;
    for (int count = 0; count < Forged; ++count) {
        const std::string path = fmt::format("/upload/{:032X}", count);
        refused += ask(port, uploadRequest(path, save)).first == 403;
        // One that waits to be told to go on is told at once that it may not.
        const Connection waiting(port);
        waiting.send(fmt::format(
            "PUT {} HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nContent-Length: {}\r\n\r\n", path, MiB));
        refusedBeforeItsBody += waiting.reply(1s).starts_with("HTTP/1.1 403");
    }
    EXPECT_EQ(refused, Forged);
    EXPECT_EQ(refusedBeforeItsBody, Forged);
    // Its log, and a row or two of the database's: before, each was written whole and made durable.
    EXPECT_LT(writtenBy(process) - before, static_cast<std::int64_t>(MiB)) << "bytes written for " << Forged << " MiB";
    EXPECT_EQ(answered(port, 12), 12);
}

TEST_F(AdmissionTest, AFullDiskRefusesAnUploadInTheClientsOwnTermsAndIsLoggedOnce) {
    constexpr std::size_t MiB = 1 << 20;
    constexpr int Uploads = 20;
    const int port = start();
    httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
    std::vector<std::string> paths;
    for (int count = 0; count < Uploads; ++count)
        paths.push_back(uploadPath(client, fmt::format("{:016X}_gamesave", count + 1)));
    const std::string logBefore = engine::Files::read(folder.path() / "output").value_or("");
    // No file of the server's may grow past a quarter of a save, as on a disk with that much room left.
    const rlimit full{MiB / 4, RLIM_INFINITY};
    ASSERT_EQ(prlimit(server->process().id(), RLIMIT_FSIZE, &full, nullptr), 0);
    int refused = 0;
    for (const std::string& path : paths) {
        const auto reply = client.Put(path, std::string(MiB, 'f'), "application/octet-stream");
        ASSERT_TRUE(reply);
        refused += reply->status == 507;
        EXPECT_THAT(reply->body, testing::Not(testing::HasSubstr(folder.path().string())));
        EXPECT_THAT(reply->body, testing::HasSubstr("cannot write the file"));
    }
    EXPECT_EQ(refused, Uploads);
    const std::string log = engine::Files::read(folder.path() / "output").value_or("").substr(logBefore.size());
    EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    // Once there is room, the game tries again with the same ticket.
    ASSERT_TRUE(server->process().running());
    const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(prlimit(server->process().id(), RLIMIT_FSIZE, &room, nullptr), 0);
    const auto again = client.Put(paths.front(), std::string(MiB, 'f'), "application/octet-stream");
    EXPECT_TRUE(again && again->status == 200);
    EXPECT_EQ(answered(port, 12), 12);
}

TEST_F(AdmissionTest, EverySaveThatLandedOutlastsAKillWhileSavesAreWrittenPieceByPiece) {
    constexpr int Games = 40;
    int port = start();
    httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
    const auto nameOf = [](int game) { return fmt::format("{:016X}_gamesave", game + 1); };
    std::vector<std::string> paths;
    for (int game = 0; game < Games; ++game)
        paths.push_back(uploadPath(client, nameOf(game)));
    // Each takes longer than 2 s to send; they begin one after another, so that some have landed at the kill and the
    // others are being written.
    std::vector<int> statuses(Games);
    {
        std::jthread killing([&] {
            std::this_thread::sleep_for(3500ms);
            server->process().kill();
        });
        std::vector<std::jthread> games;
        for (int game = 0; game < Games; ++game)
            games.emplace_back([&, game] {
                std::this_thread::sleep_for(game * 50ms);
                statuses[game] = sendAt(port, uploadRequest(paths[game], saveOf(game)), {400 * 1024});
            });
    }
    // No key holds a part of a save: what is under a game's key is the whole of it.
    int underKeys = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "server" / "files"))
        for (int game = 0; game < Games; ++game)
            if (entry.path().filename() == engine::Codec::toHex(nameOf(game) + ".txt")) {
                ++underKeys;
                EXPECT_TRUE(engine::Files::read(entry.path()) == saveOf(game)) << nameOf(game);
            }
    EXPECT_GE(underKeys, std::ranges::count(statuses, 200));
    ASSERT_GT(std::ranges::count(statuses, 200), 0) << "landed before the kill";
    port = start(); // On the same data.
    for (int game = 0; game < Games; ++game)
        if (statuses[game] == 200)
            EXPECT_TRUE(holds(port, nameOf(game), saveOf(game))) << nameOf(game);
}

TEST_F(AdmissionTest, ThoseThatHoldWithoutProgressGiveWayToSavesUploadedAtOnce) {
    constexpr std::size_t KiB = 1024, MiB = 1024 * KiB, Save = 100 * KiB;
    constexpr int Games = 20;
    // Held whole until it has come, as every body but an upload's is: an upload's is written as it comes.
    const std::string body =
        fmt::format("POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n", Save);
    const std::string longHead = "GET /graph/me HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + std::string(60 * KiB, 'a');
    const std::string download =
        fmt::format("GET /feed_storage/file/{}.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", SaveName);
    struct Kind {
        const char* name;
        int count;
        std::string start, drip;
    };
    // Each more than the server holds at once, of bodies as large as the uploads' so that they leave no room between
    // them, and each held until the server cuts it, then begun again.
    const Kind kinds[]{
        {"silent after most of a body", 100, body + std::string(Save - 1, 'x'), {}},
        {"dripping a body", 100, body + "x", "x"},
        {"silent after most of a long head", 400, longHead, {}},
        {"dripping a long head", 400, longHead, "a"},
        {"never reading a reply", 60, download, {}},
    };
    for (const Kind& kind : kinds) {
        const int port = start();
        httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
        ASSERT_EQ(client.Put(uploadPath(client, SaveName), std::string(MiB, 's'), "application/octet-stream")->status,
                  200);
        const auto uploadsOf = [&](int first) {
            std::vector<std::string> uploads;
            for (int game = first; game < first + Games; ++game)
                uploads.push_back(fmt::format("PUT {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                              uploadPath(client, fmt::format("{:016X}_gamesave", game)), Save,
                                              std::string(Save, 's')));
            return uploads;
        };
        // As many uploads with nothing beside them, of files of their own.
        const auto rest = fastestOf([&] { askAtOnce(port, uploadsOf(1000), 10s); });
        const Holders holders(port, {"127.0.0.1"}, kind.count, kind.start, true, kind.drip);
        std::this_thread::sleep_for(300ms);
        const std::vector<std::string> uploads = uploadsOf(1);
        // Had they kept their room, the uploads would wait until their deadlines, seconds from now; as it is, they
        // wait for the holders to be found without progress, a tenth of a second, and their own turns among them.
        const auto begin = Clock::now();
        const std::vector<int> statuses = askAtOnce(port, uploads, 10s);
        EXPECT_EQ(std::ranges::count(statuses, 200), Games) << kind.name;
        EXPECT_TRUE(isWithin(30, Clock::now() - begin, rest, "for as many with nothing beside them")) << kind.name;
        EXPECT_EQ(answered(port, 12), 12) << kind.name;
    }
}

/// Ends the connection with a reset, as a client that has gone does.
void reset(const Connection& connection) {
    const linger at_once{.l_onoff = 1, .l_linger = 0};
    setsockopt(connection.socket(), SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once);
}

TEST_F(AdmissionTest, RepliesThatWaitUnreadHoldNoMoreThanTheBudgetAndGiveWay) {
    constexpr int Clients = 1500;
    const int port = start(4096);
    const std::string download = storeASave(port);
    const auto rest = memoryOf(server->process().id());

    // A request is answered once the handlers have done the work of those asked before it, in their turn, and then
    // others at once, while the replies still wait unread. How long that takes on this machine is measured in the same
    // run behind as many plain requests, whose work is a row or two of the database.
    const auto behind = [&](std::string_view request) {
        std::vector<Connection> unread;
        for (int count = 0; count < Clients; ++count)
            unread.emplace_back(port).send(request);
        const auto [status, waited] = ask(port, Plain, "127.0.0.1", 10s);
        EXPECT_EQ(status, 200) << "behind " << request.substr(0, request.find(' ', 5));
        EXPECT_EQ(answered(port, 12), 12) << "behind " << request.substr(0, request.find(' ', 5));
        return waited;
    };
    const auto behindPlain = behind(Plain);
    const auto behindDownloads = behind(download);
    if (!SanitizersSlowHandlersMost)
        EXPECT_TRUE(isWithin(2, behindDownloads, behindPlain, "behind as many plain requests"));
    if (SanitizersKeepFreedMemory)
        return;
    // The replies held a megabyte each; what the budget lets them hold at once, and the allocator's pools beside it,
    // is far less than all of them, and what is let go goes back to the system once its connections have closed.
    constexpr std::int64_t MiB = 1 << 20;
    auto now = memoryOf(server->process().id());
    for (const auto end = Clock::now() + 3s; now.now - rest.most >= 64 * MiB && Clock::now() < end;) {
        std::this_thread::sleep_for(100ms);
        now = memoryOf(server->process().id());
    }
    EXPECT_LT(now.most - rest.most, 384 * MiB)
        << (now.most - rest.most) / MiB << " MiB at the most, of " << Clients << " MiB asked for";
    EXPECT_LT(now.now - rest.most, 64 * MiB) << (now.now - rest.most) / MiB << " MiB after";
}

/// The most the process has held from now on starts from what it holds now.
void forgetPeak(pid_t process) {
    std::ofstream(fmt::format("/proc/{}/clear_refs", process)) << "5";
}

TEST_F(AdmissionTest, ADownloadWaitingToBeReadHoldsNoCopyAndHoldsUpNobody) {
    constexpr int Behind = 1500, Unread = 3000, Slow = 2000;
    allowConnections(Unread + Slow + 100);
    const int port = start();
    const std::string download = storeASave(port);
    const pid_t process = server->process().id();

    // A plain request asked behind so many others that wait unread, whose replies the handlers make first.
    const auto askedBehind = [&](std::string_view request) {
        std::vector<Connection> unread;
        for (int count = 0; count < Behind; ++count)
            unread.emplace_back(port).send(request);
        const auto [status, waited] = ask(port, Plain, "127.0.0.1", 10s);
        EXPECT_EQ(status, 200);
        return waited;
    };
    const auto behindPlain = askedBehind(Plain), behindDownloads = askedBehind(download);
    // A download is a lookup for the handlers: before, they made 1,500 MiB of replies first.
    if (!SanitizersSlowHandlersMost)
        EXPECT_TRUE(isWithin(2, behindDownloads, behindPlain, "behind as many plain requests"));

    // Clients that never read, and clients that read a KiB a second.
    forgetPeak(process);
    const std::int64_t atRest = memoryOf(process).now;
    {
        std::vector<Connection> unread, slow;
        for (int count = 0; count < Unread; ++count)
            unread.emplace_back(port).send(download);
        for (int count = 0; count < Slow; ++count)
            slow.emplace_back(port).send(download);
        std::array<char, 1024> taken{};
        for (int second = 0; second < 3; ++second) {
            for (const Connection& reader : slow)
                recv(reader.socket(), taken.data(), taken.size(), MSG_DONTWAIT);
            std::this_thread::sleep_for(1s);
        }
        EXPECT_EQ(answered(port, 12), 12);
    }
    constexpr std::int64_t MiB = 1 << 20;
    auto now = memoryOf(process);
    for (const auto end = Clock::now() + 3s; now.now - atRest >= 16 * MiB && Clock::now() < end;) {
        std::this_thread::sleep_for(100ms);
        now = memoryOf(process);
    }
    if (SanitizersKeepFreedMemory)
        return;
    // A reply that waits holds its head and a descriptor: before, each held its megabyte as long as the budget let it.
    EXPECT_LT(now.most - atRest, 32 * MiB)
        << (now.most - atRest) / MiB << " MiB at the most, of " << Unread + Slow << " MiB asked for";
    EXPECT_LT(now.now - atRest, 16 * MiB) << (now.now - atRest) / MiB << " MiB after";
}

TEST_F(AdmissionTest, EveryUploadThatWasAnsweredOutlastsAKill) {
    constexpr int Writers = 20, Each = 10;
    int port = start();
    const std::string clientId = engine::Settings::text("server.clientId");
    std::mutex mutex;
    // What the last answer of each file took, and what was sent for it after, which may have been kept unanswered.
    std::map<std::string, std::pair<std::string, std::string>> answered;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < Writers; ++writer)
        writers.emplace_back([&, writer] {
            httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
            for (int count = 0; count < Each; ++count) {
                // Some replace a file, and some add one.
                const std::string name = fmt::format("{:016X}_gamesave", writer * Each + count % 3);
                const auto presigned = client.Post(
                    "/feed/getPresignedUrl",
                    httplib::Params{{"client_id", clientId}, {"filename", name}, {"statype", "file"}, {"ext", "txt"}});
                if (!presigned)
                    return;
                const std::string address = engine::parseJson(presigned->body)["data"]["file"];
                const std::string content(100'000 + writer * 1000 + count, static_cast<char>('a' + count));
                {
                    const std::scoped_lock lock(mutex);
                    if (answered.contains(name))
                        answered[name].second = content;
                }
                const auto stored =
                    client.Put(address.substr(address.find("/upload/")), content, "application/octet-stream");
                if (!stored)
                    return;
                if (stored->status == 200) {
                    const std::scoped_lock lock(mutex);
                    answered[name] = {content, content};
                }
            }
        });
    std::this_thread::sleep_for(150ms);
    kill(server->process().id(), SIGKILL);
    writers.clear();
    ASSERT_GT(answered.size(), 0U);

    port = start();
    httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
    for (const auto& [name, contents] : answered) {
        const auto downloaded = client.Get("/feed_storage/file/" + name + ".txt");
        ASSERT_TRUE(downloaded) << name;
        EXPECT_TRUE(downloaded->body == contents.first || downloaded->body == contents.second)
            << name << ": " << downloaded->body.size() << " bytes";
    }
}

TEST_F(AdmissionTest, NoWorkIsDoneForClientsThatHaveGone) {
    const int port = start(4096);
    const auto rest = atRest(port);

    // So many players that a list of one's friends is work for a handler: a few milliseconds each.
    constexpr int Players = 1000, Gone = 1000;
    std::string token;
    {
        std::vector<std::jthread> signingIn;
        std::mutex mutex;
        for (int thread = 0; thread < 4; ++thread)
            signingIn.emplace_back([&, thread] {
                httplib::Client client(fmt::format("http://127.0.0.1:{}", port));
                for (int player = thread; player < Players; player += 4) {
                    const auto session =
                        client.Post("/graph/session", httplib::Params{{"name", fmt::format("p{}", player)}});
                    if (session && session->status == 200) {
                        const std::scoped_lock lock(mutex);
                        token = engine::parseJson(session->body)["access_token"].get<std::string>();
                    }
                }
            });
    }
    ASSERT_FALSE(token.empty());
    {
        // Each asks for the list, is read whole and waits in the handlers' queue, and is gone before its turn comes:
        // were the lists made all the same, a request asked after them would wait seconds.
        const std::string friends =
            fmt::format("GET /graph/me/friends?access_token={} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", token);
        std::vector<Connection> waiting;
        for (int count = 0; count < Gone; ++count)
            waiting.emplace_back(port).send(friends);
        std::this_thread::sleep_for(200ms);
        for (const Connection& gone : waiting)
            reset(gone);
    }
    const auto [status, waited] = ask(port, Plain);
    EXPECT_EQ(status, 200);
    if (!SanitizersSlowHandlersMost)
        EXPECT_TRUE(isPrompt(waited, rest)) << "behind " << Gone << " lists asked for by clients that have gone";
    const auto picture = [](int id) {
        return fmt::format("GET /pictures/{}.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 1000000 + id);
    };
    // Each asks for a picture of its own, and is gone at once.
    for (int count = 0; count < 5000; ++count) {
        const Connection gone(port);
        gone.send(picture(count));
        reset(gone);
    }
    const auto [afterGone, waitedAfterGone] = ask(port, Plain);
    EXPECT_EQ(afterGone, 200);
    EXPECT_TRUE(isPrompt(waitedAfterGone, rest)) << "behind 5,000 that have gone";

    // Each asks for a picture of its own, and holds on without reading.
    std::vector<Connection> unread;
    int served = 0;
    Clock::duration slowest{};
    for (int count = 0; count < 3000; ++count) {
        unread.emplace_back(port).send(picture(count));
        if (count % 100 == 99) {
            const auto [status, waited] = ask(port, Plain);
            served += status == 200;
            slowest = std::max(slowest, waited);
        }
    }
    EXPECT_EQ(served, 30);
    if (!SanitizersSlowHandlersMost)
        EXPECT_TRUE(isPrompt(slowest, rest)) << "the slowest of 30 beside 3,000 that do not read";
}

TEST_F(AdmissionTest, ARequestWhoseBytesComeJustAfterItsConnectionOutlastsSilentOnes) {
    SKIP_WHERE_SANITIZERS_NEED_DESCRIPTORS();
    // A connection that has said nothing for 10 ms after its accept counts as read, and may give way.
    constexpr auto Late = 5ms;
    const int port = start(64);
    int judged = 0, served = 0;
    for (const auto end = Clock::now() + 20s; judged < 12 && Clock::now() < end;) {
        // The connections of the round before that were never taken in wait ahead of any new one: they are taken
        // in, in their turn, before this request is answered.
        ASSERT_EQ(ask(port, Plain).first, 200);
        // The request's connection is taken in first, and its bytes come a moment after, behind a flood.
        server->process().pause();
        const Connection request(port);
        std::vector<Connection> flood;
        for (int count = 0; count < 200; ++count)
            flood.emplace_back(port);
        server->process().resume();
        const auto resumed = Clock::now();
        std::this_thread::sleep_for(1ms);
        request.send(Plain);
        // A round in which this thread was itself kept from sending for longer than a client ever takes, as on a busy
        // machine, says nothing of the server.
        if (Clock::now() - resumed > Late)
            continue;
        ++judged;
        served += request.status(2s) == 200;
    }
    ASSERT_EQ(judged, 12) << "rounds in which the request was sent in time";
    // A round can still be lost now and then on a busy machine.
    EXPECT_GE(served, 10);
}

TEST_F(AdmissionTest, ALogWhoseReaderHasGoneCostsOnlyItsLines) {
    SKIP_WHERE_SANITIZERS_NEED_DESCRIPTORS(); // It has the server run out of them, to have it say so.
    // As when the terminal or the program that started the server has gone.
    std::array<int, 2> log{};
    ASSERT_EQ(pipe(log.data()), 0);
    close(log[0]);
    server.reset();
    server.emplace(folder.path(), 2048, log[1]);
    close(log[1]);
    const int port = server->port();
    {
        // Out of descriptors, the server says so.
        std::vector<Connection> holding;
        for (int count = 0; count < 400; ++count)
            holding.emplace_back(port);
        std::this_thread::sleep_for(200ms);
        rlimit limit{};
        ASSERT_EQ(prlimit(server->process().id(), RLIMIT_NOFILE, nullptr, &limit), 0);
        limit.rlim_cur = 256;
        ASSERT_EQ(prlimit(server->process().id(), RLIMIT_NOFILE, &limit, nullptr), 0);
        for (int count = 0; count < 3; ++count)
            ask(port, Plain, "127.0.0.1", 500ms);
    }
    ASSERT_TRUE(server->process().running()) << "ended by " << strsignal(-server->process().wait());
    EXPECT_EQ(answered(port, 12), 12);
}

TEST_F(AdmissionTest, TheStoreLimitIsTakenUpToTheLargestTheServerCountsAndRefusedPastIt) {
    using Tarvend::Quellmoor::Process;
    const auto server = [&](const char* limit) {
        return std::make_unique<Process>(
            std::vector<std::string>{(engine::Files::executableFolder() / "quellmoor-server").string(), "--data",
                                     (folder.path() / "limited").string(), "--store-limit", limit},
            folder.path() / "output");
    };
    for (const char* refused : {"9223372036854775808", "99999999999999999999", "-1", "1e3", "64 "})
        EXPECT_NE(server(refused)->wait(), 0) << refused;
    const auto largest = server("9223372036854775807");
    const auto listens = [&] {
        return engine::Files::read(folder.path() / "output").value_or("").starts_with("Listening");
    };
    for (const auto end = Clock::now() + 3s; largest->running() && !listens() && Clock::now() < end;)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(listens());
}

TEST_F(AdmissionTest, EachStopSignalStopsTheServerInOrder) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const Connection holding(start());
        holding.send("G");
        kill(server->process().id(), signal);
        const auto end = Clock::now() + 3s;
        while (server->process().running() && Clock::now() < end)
            std::this_thread::sleep_for(10ms);
        if (server->process().running()) {
            ADD_FAILURE() << strsignal(signal) << ": still running";
            server->process().kill();
        }
        EXPECT_EQ(server->process().wait(), 0) << strsignal(signal);
    }
}

} // namespace
} // namespace server
