#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

/// Serves the handlers of an HTTP server on the loopback interface so that no client holds up the others for long,
/// nor keeps the server from stopping. Each connection carries one request. Until its first byte comes it waits
/// without a worker; once a worker takes it up, the request must come whole within a deadline and a number of bytes,
/// and the client must then take the reply within another deadline. One address has no more than its share of the
/// connections and of the workers, so the clients of another are served beside it.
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

    /// A connection that has not said anything yet.
    struct Waiting {
        int socket;
        std::uint32_t address;
        Clock::time_point since;
    };
    /// What one address has, guarded by the mutex.
    struct Peer {
        std::size_t open = 0;
        std::size_t served = 0;
        std::deque<int> ready; ///< Their requests have begun; they wait for a worker.
    };

    void watch();
    void acceptAll(Clock::time_point& pausedUntil);
    /// Ends the one of `_waiting` at that index.
    void giveUp(std::size_t index);
    void close(int socket, std::uint32_t address);
    void work();
    /// The address with a request ready whose turn it is, with the mutex held.
    Peer* next(std::uint32_t& address);
    void serve(int socket);

    const std::size_t _largestBody;
    const std::size_t _mostConnections;
    int _listening = -1;
    std::array<int, 2> _wake{-1, -1}; ///< A pipe, written to stop the watch.

    std::mutex _mutex;
    std::condition_variable _readiness;
    bool _stopping = false;
    std::size_t _open = 0;
    std::unordered_map<std::uint32_t, Peer> _peers;
    std::vector<int> _serving; ///< In workers' hands, for a stop to cut short.

    std::vector<Waiting> _waiting; ///< The watch's own, oldest first.
    std::thread _watch;
    std::vector<std::thread> _workers;
};

} // namespace server
