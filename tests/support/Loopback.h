#pragma once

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

/// Enough descriptors for both ends of that many connections.
inline void allowConnections(rlim_t count) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max(limit.rlim_cur, std::min(limit.rlim_max, 2 * count + 256));
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_GE(limit.rlim_cur, 2 * count + 256);
}

} // namespace server
