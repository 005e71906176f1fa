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
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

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
// A request coming in is held until it has come whole, in a buffer that grows from the first size. Each may have the
// second, more than any the game sends, and beyond that they share a budget: one that would pass it waits for room.
constexpr std::size_t FirstBuffer = 4 * 1024, FreeBuffer = 8 * 1024;
constexpr std::size_t LargestBuffered = 16 << 20;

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

bool sameName(std::string_view one, std::string_view other) {
    return std::ranges::equal(one, other, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

/// Follows a request as its bytes come, as the library reads it, to tell where it ends: once it has come whole, or
/// where it has gone wrong or passed its bounds, so that the library refuses it from what has come.
class Framing {
public:
    explicit Framing(std::size_t largestBody) : _largestBody(largestBody) {}

    /// Whether the request ends within `received`, which holds what was given before and more; `ended` when the
    /// client sends nothing more.
    bool isDone(std::string_view received, bool ended) {
        while (_part != Part::Done && step(received)) {
        }
        return _part == Part::Done || ended;
    }
    /// Whether the head has come and asks to be told to go on before the body.
    bool awaitsGoAhead() const { return _goAhead && _part != Part::Head && _part != Part::Done; }
    /// The most that the request may still bring, from `size` bytes received.
    std::size_t wanted(std::size_t size) const {
        if (_part == Part::Length)
            return _end > size ? _end - size : 0;
        const std::size_t most = 2 * LongestHead + _largestBody;
        return size < most ? most - size : 0;
    }

private:
    enum class Part : std::uint8_t { Head, Length, UntilEnd, ChunkSize, ChunkData, ChunkEnd, LastLine, Done };

    /// Goes past one part of the request when it has come; whether it did.
    bool step(std::string_view received) {
        switch (_part) {
        case Part::Length: return received.size() >= _end && finish();
        case Part::UntilEnd: return received.size() - _at > _largestBody && finish();
        case Part::ChunkData:
            if (received.size() - _at < _chunk)
                return false;
            _at += _chunk;
            _part = Part::ChunkEnd;
            return true;
        default: break;
        }

        // The others are lines.
        const std::size_t end = received.find('\n', _at);
        const std::size_t length = (end == std::string_view::npos ? received.size() : end + 1) - _at;
        const bool inHead = _part == Part::Head;
        if ((inHead ? _at : _framing) + length > LongestHead)
            return finish();
        if (end == std::string_view::npos)
            return false;
        const std::string_view line = received.substr(_at, length);
        _at += length;
        _framing += inHead ? 0 : length;
        switch (_part) {
        case Part::Head:
            if (_at == length)
                _method = std::string(line.substr(0, line.find(' ')));
            else if (line == "\r\n")
                beginBody();
            else if (line.ends_with("\r\n"))
                header(line.substr(0, line.size() - 2));
            return true;
        case Part::ChunkSize: {
            const std::string digits(line);
            char* digitsEnd = nullptr;
            const unsigned long size = std::strtoul(digits.c_str(), &digitsEnd, 16);
            if (digitsEnd == digits.c_str() || size > _largestBody - _body)
                return finish();
            _body += size;
            _chunk = size;
            _part = size == 0 ? Part::LastLine : Part::ChunkData;
            return true;
        }
        case Part::ChunkEnd: _part = line == "\r\n" ? Part::ChunkSize : Part::Done; return true;
        default: // The last line.
            return finish();
        }
    }

    void header(std::string_view line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        const std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
        value.remove_suffix(value.size() - std::min(value.find_last_not_of(" \t") + 1, value.size()));
        if (sameName(name, "Content-Length") && !_length)
            _length = std::strtoull(std::string(value).c_str(), nullptr, 10);
        else if (sameName(name, "Transfer-Encoding") && !_encoding)
            _encoding = std::string(value);
        else if (sameName(name, "Expect") && !_expectation)
            _expectation = std::string(value);
    }

    /// The library reads a body for these methods only, and as the headers frame it.
    void beginBody() {
        const bool hasBody = _method == "POST" || _method == "PUT" || _method == "PATCH" || _method == "PRI" ||
                             (_method == "DELETE" && _length);
        _goAhead = _expectation == "100-continue";
        if (!hasBody)
            _part = Part::Done;
        else if (_encoding && sameName(*_encoding, "chunked"))
            _part = Part::ChunkSize;
        else if (!_length)
            _part = Part::UntilEnd;
        else if (*_length > _largestBody)
            _part = Part::Done; // Which the library refuses at once.
        else {
            _end = _at + *_length;
            _part = Part::Length;
        }
    }

    bool finish() {
        _part = Part::Done;
        return true;
    }

    const std::size_t _largestBody;
    Part _part = Part::Head;
    std::size_t _at = 0; ///< Where the part not yet gone through begins.
    std::string _method;
    std::optional<unsigned long long> _length;
    std::optional<std::string> _encoding, _expectation;
    bool _goAhead = false;
    std::size_t _end = 0;     ///< Of a body of known length.
    std::size_t _body = 0;    ///< Of the chunks so far.
    std::size_t _chunk = 0;   ///< Of the one under way.
    std::size_t _framing = 0; ///< The lines around the chunks, so far.
};

constexpr std::string_view GoAhead = "HTTP/1.1 100 Continue\r\n\r\n";

} // namespace

struct Http::Incoming {
    Incoming(int socket, std::uint32_t address, std::size_t largestBody)
        : socket(socket), address(address), deadline(Clock::now() + LongestWait), framing(largestBody) {}

    int socket;
    std::uint32_t address;
    Clock::time_point deadline; ///< For its first byte, and then for the whole request.
    Framing framing;
    std::vector<char> received;
    std::size_t charged = 0; ///< Of the shared budget.
    bool ended = false;      ///< The client sends nothing more.
    bool toldToGoOn = false;
};

namespace {

/// One connection, as the library reads the request that has come and writes the reply within its deadline.
class Exchange final : public httplib::Stream {
public:
    Exchange(int socket, std::span<const char> request, bool ended, bool toldToGoOn)
        : _socket(socket), _request(request), _ended(ended), _toldToGoOn(toldToGoOn) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return awaits(_socket, POLLOUT, _deadline); }

    /// Ends where the request does: as the client's end of sending, when it is.
    ssize_t read(char* into, std::size_t size) override {
        if (_request.empty())
            return _ended ? 0 : -1;
        const std::size_t taken = std::min(size, _request.size());
        std::copy_n(_request.data(), taken, into);
        _request = _request.subspan(taken);
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* from, std::size_t size) override {
        if (std::exchange(_toldToGoOn, false) && std::string_view(from, size) == GoAhead)
            return static_cast<ssize_t>(size); // The watch has told the client already.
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
    std::span<const char> _request;
    bool _ended;
    bool _toldToGoOn;
    Clock::time_point _deadline = Clock::now() + LongestWait;
    bool _replying = false;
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

    for (const auto& incoming : _incoming)
        ::close(incoming->socket);
    for (auto& [address, peer] : _peers)
        for (const auto& incoming : peer.ready)
            ::close(incoming->socket);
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
    if (pipe2(_wake.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::system_category(), "cannot start the server");
    _watch = std::thread([this] { watch(); });
    for (std::size_t count = 0; count < WorkerCount; ++count)
        _workers.emplace_back([this] { work(); });
}

void Http::watch() {
    Clock::time_point pausedUntil;
    std::vector<pollfd> entries;
    std::vector<std::unique_ptr<Incoming>> ready;
    for (;;) {
        // Out of time, a silent connection is given up, and a request cut short goes to be refused as it stands.
        const Clock::time_point now = Clock::now();
        Clock::time_point wake = now + 1min;
        std::size_t kept = 0;
        for (std::unique_ptr<Incoming>& incoming : _incoming) {
            if (now < incoming->deadline) {
                wake = std::min(wake, incoming->deadline);
                _incoming[kept++] = std::move(incoming);
            } else if (incoming->received.empty()) {
                const std::scoped_lock lock(_mutex);
                close(incoming->socket, incoming->address);
            } else {
                ready.push_back(std::move(incoming));
            }
        }
        _incoming.resize(kept);
        const bool paused = now < pausedUntil;
        if (paused)
            wake = std::min(wake, pausedUntil);
        entries.assign({{_wake[0], POLLIN, 0}, {paused ? -1 : _listening, POLLIN, 0}});
        for (const auto& incoming : _incoming) // One with no room waits until some frees.
            entries.push_back({roomFor(*incoming) > 0 ? incoming->socket : -1, POLLIN, 0});
        if (poll(entries.data(), entries.size(), ready.empty() ? millisecondsUntil(wake) : 0) < 0 && errno != EINTR)
            return;
        if (entries[0].revents != 0) {
            std::array<char, 64> drained{};
            while (::read(_wake[0], drained.data(), drained.size()) > 0) {
            }
            const std::scoped_lock lock(_mutex);
            if (_stopping)
                return;
        }

        kept = 0;
        for (std::size_t index = 0; index < _incoming.size(); ++index) {
            std::unique_ptr<Incoming>& incoming = _incoming[index];
            const Progress progress = entries[index + 2].revents != 0 ? receive(*incoming) : Progress::Coming;
            if (progress == Progress::Whole) {
                ready.push_back(std::move(incoming));
            } else if (progress == Progress::Lost) {
                _buffered -= incoming->charged;
                const std::scoped_lock lock(_mutex);
                close(incoming->socket, incoming->address);
            } else {
                _incoming[kept++] = std::move(incoming);
            }
        }
        _incoming.resize(kept);
        if (!ready.empty()) {
            {
                const std::scoped_lock lock(_mutex);
                for (auto& incoming : ready)
                    _peers[incoming->address].ready.push_back(std::move(incoming));
            }
            ready.clear();
            _readiness.notify_all();
        }
        if (entries[1].revents != 0)
            acceptAll(pausedUntil);
    }
}

std::size_t Http::roomFor(const Incoming& incoming) const {
    const std::size_t size = incoming.received.size(), wanted = incoming.framing.wanted(size);
    const std::size_t capacity = incoming.received.capacity();
    if (capacity > size)
        return std::min(capacity - size, wanted);
    const std::size_t grown = std::min(size + wanted, std::max(2 * size, FirstBuffer));
    const std::size_t charge = grown > FreeBuffer ? grown - FreeBuffer : 0;
    if (charge > incoming.charged && _buffered + (charge - incoming.charged) > LargestBuffered)
        return 0;
    return grown - size;
}

Http::Progress Http::receive(Incoming& incoming) {
    const std::size_t room = roomFor(incoming), size = incoming.received.size();
    if (room == 0)
        return Progress::Coming;
    if (incoming.received.capacity() < size + room) {
        incoming.received.reserve(size + room);
        const std::size_t capacity = incoming.received.capacity();
        const std::size_t charge = capacity > FreeBuffer ? capacity - FreeBuffer : 0;
        _buffered += charge - incoming.charged;
        incoming.charged = charge;
    }
    incoming.received.resize(size + room);
    const ssize_t received = recv(incoming.socket, incoming.received.data() + size, room, 0);
    const int error = errno;
    incoming.received.resize(size + std::max<ssize_t>(received, 0));
    if (received < 0)
        return error == EAGAIN || error == EINTR ? Progress::Coming : Progress::Lost;
    incoming.ended = received == 0;
    if (size == 0) { // Its first byte, or nothing at all.
        if (incoming.ended)
            return Progress::Lost;
        incoming.deadline = Clock::now() + LongestWait;
    }
    if (incoming.framing.isDone({incoming.received.data(), incoming.received.size()}, incoming.ended))
        return Progress::Whole;
    if (!incoming.toldToGoOn && incoming.framing.awaitsGoAhead())
        incoming.toldToGoOn =
            send(incoming.socket, GoAhead.data(), GoAhead.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(GoAhead.size());
    return Progress::Coming;
}

void Http::acceptAll(Clock::time_point& pausedUntil) {
    const auto silent = [](const std::unique_ptr<Incoming>& incoming) { return incoming->received.empty(); };
    for (;;) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int socket =
            accept4(_listening, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                const auto oldest = std::ranges::find_if(_incoming, silent);
                if (oldest != _incoming.end()) { // The oldest silent one makes room.
                    giveUp(oldest);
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
        const auto same = std::ranges::find_if(_incoming, [&](const std::unique_ptr<Incoming>& incoming) {
            return incoming->address == address && silent(incoming);
        });
        const auto oldest = std::ranges::find_if(_incoming, silent);
        if (addressFull && same != _incoming.end())
            giveUp(same);
        else if (allFull && !addressFull && oldest != _incoming.end())
            giveUp(oldest);

        bool admitted = false;
        {
            const std::scoped_lock lock(_mutex);
            Peer& own = _peers[address];
            admitted = own.open < ConnectionsPerAddress && _open < _mostConnections;
            own.open += admitted;
            _open += admitted;
        }
        if (admitted)
            _incoming.push_back(std::make_unique<Incoming>(socket, address, _largestBody));
        else
            ::close(socket);
    }
}

std::vector<std::unique_ptr<Http::Incoming>>::iterator
Http::giveUp(std::vector<std::unique_ptr<Incoming>>::iterator place) {
    {
        const std::scoped_lock lock(_mutex);
        close((*place)->socket, (*place)->address);
    }
    _buffered -= (*place)->charged;
    return _incoming.erase(place);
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
        const std::unique_ptr<Incoming> incoming = std::move(peer->ready.front());
        peer->ready.pop_front();
        ++peer->served;
        _serving.push_back(incoming->socket);
        lock.unlock();
        serve(*incoming);
        lock.lock();
        std::erase(_serving, incoming->socket);
        --_peers.at(address).served;
        close(incoming->socket, address);
        if (incoming->charged > 0) { // Room for those that wait for it.
            _buffered -= incoming->charged;
            (void)!::write(_wake[1], "", 1);
        }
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

void Http::serve(const Incoming& incoming) {
    Exchange exchange(incoming.socket, incoming.received, incoming.ended, incoming.toldToGoOn);
    bool closed = false;
    process_request(exchange, true, closed, [](httplib::Request&) {});
}

} // namespace server
