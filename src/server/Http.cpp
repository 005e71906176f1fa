#include "server/Http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Enough for every game that shares the server to have several requests under way at once.
constexpr std::size_t WorkerCount = 64;
// One address may have far more under way than a game asks at once, or a few stalled clients beside those, and still
// leave the others room.
constexpr std::size_t WorkersPerAddress = WorkerCount * 3 / 4;
constexpr std::size_t ConnectionsPerAddress = 256;
// A request on the loopback interface comes whole at once: a client that takes this long to begin it, or then to
// send it all, or to take the reply, has stalled or means to keep a worker, and loses the connection.
constexpr Clock::duration LongestWait = 2s;
// For the request line and the headers, and again for the framing of a chunked body.
constexpr std::size_t LongestHead = 64 * 1024;
// When no descriptor is left for a new connection, nor a silent one to give up for it.
constexpr Clock::duration PauseWhenFull = 100ms;

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, 60'000));
}

/// Whether the socket is ready for the event before the deadline.
bool awaits(int socket, short event, Clock::time_point deadline) {
    pollfd entry{socket, event, 0};
    for (;;) {
        const int result = poll(&entry, 1, millisecondsUntil(deadline));
        if (result >= 0 || errno != EINTR)
            return result > 0;
    }
}

/// A descriptor for each connection, and some for the rest of the process.
std::size_t mostConnections() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    constexpr rlim_t Most = 1 << 16;
    return std::max<std::size_t>(WorkerCount, std::min(limit.rlim_cur, Most) * 3 / 4);
}

/// One connection, as the library reads the request and writes the reply: within the deadlines, and within a number
/// of bytes read.
class Exchange final : public httplib::Stream {
public:
    Exchange(int socket, std::size_t budget)
        : _socket(socket), _budget(budget), _deadline(Clock::now() + LongestWait) {}

    /// For the body, once the head has come.
    void allow(std::size_t more) { _budget += more; }

    bool is_readable() const override { return _start < _end || awaits(_socket, POLLIN, _deadline); }
    bool is_writable() const override { return awaits(_socket, POLLOUT, _deadline); }

    ssize_t read(char* into, std::size_t size) override {
        if (_start == _end) {
            ssize_t received = -1;
            while (received < 0) {
                if (_budget == 0 || !awaits(_socket, POLLIN, _deadline))
                    return -1;
                received = recv(_socket, _buffer.data(), std::min(_buffer.size(), _budget), 0);
                if (received < 0 && errno != EAGAIN && errno != EINTR)
                    return -1;
            }
            if (received == 0)
                return 0;
            _budget -= received;
            _start = 0;
            _end = received;
        }
        const std::size_t taken = std::min(size, _end - _start);
        std::copy_n(_buffer.data() + _start, taken, into);
        _start += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* from, std::size_t size) override {
        if (!_replying) {
            _replying = true;
            _deadline = Clock::now() + LongestWait;
        }
        std::size_t sent = 0;
        while (sent < size) {
            if (!awaits(_socket, POLLOUT, _deadline))
                return -1;
            const ssize_t result = send(_socket, from + sent, size - sent, MSG_NOSIGNAL);
            if (result < 0 && errno != EAGAIN && errno != EINTR)
                return -1;
            sent += std::max<ssize_t>(result, 0);
        }
        return static_cast<ssize_t>(sent);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { describe(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { describe(getsockname, ip, port); }
    socket_t socket() const override { return _socket; }

private:
    void describe(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        std::array<char, INET_ADDRSTRLEN> text{};
        const bool known = name(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                           inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
        ip = known ? text.data() : "";
        port = known ? ntohs(address.sin_port) : 0;
    }

    int _socket;
    std::size_t _budget;
    Clock::time_point _deadline;
    bool _replying = false;
    std::array<char, 4096> _buffer{};
    std::size_t _start = 0, _end = 0;
};

} // namespace

Http::Http(std::size_t largestBody) : _largestBody(largestBody), _mostConnections(mostConnections()) {
    set_payload_max_length(largestBody);
    // An encoded body would be unpacked whole before any bound could apply to it, and no client sends one.
    set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        const std::string encoding = request.get_header_value("Content-Encoding");
        if (encoding.empty() || encoding == "identity")
            return HandlerResponse::Unhandled;
        response.status = 415; // Unsupported Media Type
        return HandlerResponse::Handled;
    });
}

Http::~Http() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
        for (const int socket : _serving)
            shutdown(socket, SHUT_RDWR);
    }
    _readiness.notify_all();
    if (_wake[1] >= 0)
        (void)!::write(_wake[1], "", 1);
    if (_watch.joinable())
        _watch.join();
    for (std::thread& worker : _workers)
        worker.join();

    for (const Waiting& waiting : _waiting)
        ::close(waiting.socket);
    for (auto& [address, peer] : _peers)
        for (const int socket : peer.ready)
            ::close(socket);
    for (const int descriptor : {_listening, _wake[0], _wake[1]})
        if (descriptor >= 0)
            ::close(descriptor);
}

int Http::listenOn(int port) {
    _listening = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1; // And no more: the library's default would let two servers share a port.
    setsockopt(_listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* const name = reinterpret_cast<sockaddr*>(&address);
    if (_listening < 0 || bind(_listening, name, length) != 0 || ::listen(_listening, SOMAXCONN) != 0 ||
        getsockname(_listening, name, &length) != 0)
        return -1;
    return ntohs(address.sin_port);
}

void Http::start() {
    if (pipe2(_wake.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::system_category(), "cannot start the server");
    _watch = std::thread([this] { watch(); });
    for (std::size_t count = 0; count < WorkerCount; ++count)
        _workers.emplace_back([this] { work(); });
}

void Http::watch() {
    Clock::time_point pausedUntil;
    std::vector<pollfd> entries;
    for (;;) {
        Clock::time_point now = Clock::now();
        while (!_waiting.empty() && now - _waiting.front().since >= LongestWait)
            giveUp(0);
        const bool paused = now < pausedUntil;
        entries.assign({{_wake[0], POLLIN, 0}, {paused ? -1 : _listening, POLLIN, 0}});
        for (const Waiting& waiting : _waiting)
            entries.push_back({waiting.socket, POLLIN, 0});
        Clock::time_point wake = _waiting.empty() ? now + 1min : _waiting.front().since + LongestWait;
        if (paused)
            wake = std::min(wake, pausedUntil);
        if (poll(entries.data(), entries.size(), millisecondsUntil(wake)) < 0 && errno != EINTR)
            return;
        if (entries[0].revents != 0)
            return;

        // Those whose request has begun go to the workers.
        bool spoke = false;
        {
            const std::scoped_lock lock(_mutex);
            std::size_t kept = 0;
            for (std::size_t index = 0; index < _waiting.size(); ++index) {
                if (entries[index + 2].revents != 0) {
                    _peers[_waiting[index].address].ready.push_back(_waiting[index].socket);
                    spoke = true;
                } else {
                    _waiting[kept++] = _waiting[index];
                }
            }
            _waiting.resize(kept);
        }
        if (spoke)
            _readiness.notify_all();
        if (entries[1].revents != 0)
            acceptAll(pausedUntil);
    }
}

void Http::acceptAll(Clock::time_point& pausedUntil) {
    for (;;) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int socket =
            accept4(_listening, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                if (!_waiting.empty()) { // The oldest silent one makes room.
                    giveUp(0);
                    continue;
                }
                pausedUntil = Clock::now() + PauseWhenFull;
            }
            return;
        }
        const std::uint32_t address = peer.sin_addr.s_addr;
        const int yes = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);

        // A new connection takes the place of a silent one of the same address, or of any when all are taken.
        bool addressFull = false, allFull = false;
        {
            const std::scoped_lock lock(_mutex);
            addressFull = _peers[address].open >= ConnectionsPerAddress;
            allFull = _open >= _mostConnections;
        }
        const auto same = std::ranges::find(_waiting, address, &Waiting::address);
        if (addressFull && same != _waiting.end())
            giveUp(same - _waiting.begin());
        else if (allFull && !addressFull && !_waiting.empty())
            giveUp(0);

        bool admitted = false;
        {
            const std::scoped_lock lock(_mutex);
            Peer& own = _peers[address];
            admitted = own.open < ConnectionsPerAddress && _open < _mostConnections;
            own.open += admitted;
            _open += admitted;
        }
        if (admitted)
            _waiting.push_back({socket, address, Clock::now()});
        else
            ::close(socket);
    }
}

void Http::giveUp(std::size_t index) {
    const Waiting waiting = _waiting[index];
    _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(index));
    const std::scoped_lock lock(_mutex);
    close(waiting.socket, waiting.address);
}

void Http::close(int socket, std::uint32_t address) {
    ::close(socket);
    --_open;
    const auto peer = _peers.find(address);
    if (--peer->second.open == 0)
        _peers.erase(peer);
}

void Http::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        std::uint32_t address = 0;
        Peer* peer = nullptr;
        _readiness.wait(lock, [&] { return _stopping || (peer = next(address)) != nullptr; });
        if (_stopping)
            return;
        const int socket = peer->ready.front();
        peer->ready.pop_front();
        ++peer->served;
        _serving.push_back(socket);
        lock.unlock();
        serve(socket);
        lock.lock();
        std::erase(_serving, socket);
        --_peers.at(address).served;
        close(socket, address);
    }
}

Http::Peer* Http::next(std::uint32_t& address) {
    Peer* chosen = nullptr;
    for (auto& [candidate, peer] : _peers)
        if (!peer.ready.empty() && peer.served < WorkersPerAddress && (!chosen || peer.served < chosen->served)) {
            chosen = &peer;
            address = candidate;
        }
    return chosen;
}

void Http::serve(int socket) {
    Exchange exchange(socket, LongestHead);
    bool closed = false;
    process_request(exchange, true, closed, [&](httplib::Request&) { exchange.allow(_largestBody + LongestHead); });
}

} // namespace server
