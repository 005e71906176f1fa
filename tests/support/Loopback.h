#pragma once

#include "support/Timing.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace server {

/// A client of its own making, from any address of the loopback interface. Neither connecting nor sending waits for
/// long.
class Connection {
public:
    explicit Connection(int port, const char* from = "127.0.0.1") : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        const timeval wait{.tv_sec = 3, .tv_usec = 0};
        setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, from, &address.sin_addr);
        // Its port is chosen on connecting, where one that waits out its close elsewhere can serve again: the tests
        // make tens of thousands of connections, more than there are ports to bind.
        const int late = 1;
        setsockopt(_socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
        EXPECT_EQ(bind(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << from;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
    }
    Connection(Connection&& other) noexcept : _socket(std::exchange(other._socket, -1)) {}
    Connection& operator=(Connection&&) = delete;
    ~Connection() {
        if (_socket >= 0)
            close(_socket);
    }

    int socket() const { return _socket; }

    /// Whether the server still took them.
    bool send(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(sent);
        }
        return true;
    }
    /// As much of them as the connection takes without waiting; how much that was.
    std::size_t offer(std::string_view bytes) const {
        const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return static_cast<std::size_t>(std::max<ssize_t>(sent, 0));
    }
    /// What the server answers until it closes the connection, or until that time has passed.
    std::string reply(std::chrono::milliseconds within) const {
        std::string reply;
        while (receive(reply, within)) {
        }
        return reply;
    }
    /// The status of the reply once it has come whole, or 0 when none comes within that time, whether or not the
    /// server keeps the connection.
    int status(std::chrono::milliseconds within) const {
        const auto end = std::chrono::steady_clock::now() + within;
        std::string reply;
        for (;;) {
            if (const std::size_t head = reply.find("\r\n\r\n"); head != std::string::npos) {
                std::string lower = reply.substr(0, head);
                std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
                const std::size_t length = lower.find("\r\ncontent-length:");
                const std::size_t body =
                    length == std::string::npos ? 0 : std::strtoull(&lower[length + 17], nullptr, 10);
                if (reply.size() >= head + 4 + body && reply.starts_with("HTTP/1."))
                    return std::atoi(reply.c_str() + 9);
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !receive(reply, left))
                return 0;
        }
    }

private:
    /// Adds what comes within that time; whether anything did.
    bool receive(std::string& reply, std::chrono::milliseconds within) const {
        const auto seconds = std::chrono::floor<std::chrono::seconds>(within);
        const timeval wait{.tv_sec = seconds.count(), .tv_usec = (within - seconds).count() * 1000};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::array<char, 4096> part{};
        const ssize_t received = recv(_socket, part.data(), part.size(), 0);
        if (received <= 0)
            return false;
        reply.append(part.data(), received);
        return true;
    }

    int _socket;
};

/// A small form that a handler answers with 200: what the cases call a plain request.
inline constexpr std::string_view PlainRequest = "POST /graph/session HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                 "Content-Type: application/x-www-form-urlencoded\r\n"
                                                 "Content-Length: 8\r\n\r\nname=Ann";

/// The status of the reply to a request sent whole from that address (0 when none came whole within that time), and
/// how long it took to come.
inline std::pair<int, std::chrono::steady_clock::duration>
ask(int port, std::string_view request, const char* from = "127.0.0.1",
    std::chrono::milliseconds within = std::chrono::seconds(2)) {
    const auto start = std::chrono::steady_clock::now();
    const Connection connection(port, from);
    connection.send(request);
    const int status = connection.status(within);
    return {status, std::chrono::steady_clock::now() - start};
}

/// How long a plain request from that address takes on this machine as it is now, asked of a server with nothing
/// beside it: the median of a few. A wait beside some load is judged against it (`isPrompt`).
inline std::chrono::steady_clock::duration atRest(int port, const char* from = "127.0.0.1") {
    return Tarvend::Quellmoor::medianOf([&] { return ask(port, PlainRequest, from).second; }, 9);
}

/// Enough descriptors for both ends of that many connections.
inline void allowConnections(rlim_t count) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max(limit.rlim_cur, std::min(limit.rlim_max, 2 * count + 256));
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_GE(limit.rlim_cur, 2 * count + 256);
}

} // namespace server
