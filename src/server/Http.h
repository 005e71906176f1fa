#pragma once

#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

/// Serves the handlers of an HTTP server on the loopback interface so that no client holds up the others for long,
/// nor keeps the server from stopping. Each connection carries one request. One thread takes in every request as its
/// bytes come, within a deadline and a number of bytes, and a worker takes it up only once it has come whole (or
/// has passed its bounds, for the answer the library gives it); the client must then take the reply within another
/// deadline. One address has no more than its share of the connections and of the workers, so the clients of
/// another are served beside it, and the requests coming in hold no more than so much memory between them.
class Http final : public httplib::Server {
public:
    /// `largestBody` bounds a request's body however it is sent.
    explicit Http(std::size_t largestBody);
    /// Cuts short whatever is under way.
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// On that port of the loopback interface, or on any free one when 0. Returns the port, or -1 when it cannot be
    /// had.
    int listenOn(int port);
    /// Serves on threads of its own until it is destroyed.
    void start();

private:
    using Clock = std::chrono::steady_clock;

    /// A connection and what it has sent.
    struct Incoming;
    /// What one address has, guarded by the mutex.
    struct Peer {
        std::size_t open = 0;
        std::size_t served = 0;
        std::deque<std::unique_ptr<Incoming>> ready; ///< Their requests have come; they wait for a worker.
    };

    enum class Progress : std::uint8_t { Coming, Whole, Lost };

    void watch();
    /// Takes in what the connection has sent.
    Progress receive(Incoming& incoming);
    /// How much the connection may read now: as much as its request may still bring, within the budget shared by
    /// all.
    std::size_t roomFor(const Incoming& incoming) const;
    void acceptAll(Clock::time_point& pausedUntil);
    /// Ends the one of `_incoming` at that place; returns the place after it.
    std::vector<std::unique_ptr<Incoming>>::iterator giveUp(std::vector<std::unique_ptr<Incoming>>::iterator place);
    void close(int socket, std::uint32_t address);
    void work();
    /// The address with a request ready whose turn it is, with the mutex held.
    Peer* next(std::uint32_t& address);
    void serve(const Incoming& incoming);

    const std::size_t _largestBody;
    const std::size_t _mostConnections;
    int _listening = -1;
    std::array<int, 2> _wake{-1, -1};       ///< A pipe, written for the watch to look again: to stop, or as room frees.
    std::atomic<std::size_t> _buffered = 0; ///< Of the shared budget, by the requests coming in and being served.

    std::mutex _mutex;
    std::condition_variable _readiness;
    bool _stopping = false;
    std::size_t _open = 0;
    std::unordered_map<std::uint32_t, Peer> _peers;
    std::vector<int> _serving; ///< In workers' hands, for a stop to cut short.

    std::vector<std::unique_ptr<Incoming>> _incoming; ///< The watch's own, oldest first.
    std::thread _watch;
    std::vector<std::thread> _workers;
};

} // namespace server
