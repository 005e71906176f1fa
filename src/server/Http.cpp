#include "server/Http.h"

#include "server/Admission.h"
#include "server/Report.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/string_body.hpp>
#include <fmt/core.h>

#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <thread>
#include <vector>

namespace server {

namespace net = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// A request's head comes whole at once from any client: one that takes this long from its connection to send it has
// stalled or means to keep a connection, and loses it.
constexpr Clock::duration LongestWait = 2s;
// A body and a reply go on for as long as they move. A client that sends or takes nothing for so long has gone; one
// that sends or takes less than `SlowestRate` bytes a second on average, after a start of that long, only holds a
// connection. An honest client pauses for a fraction of a second now and then (its scheduler, its collector, a lost
// segment sent again), and the slowest reader on this interface, through a receive buffer of a few KiB, takes tens of
// KiB a second.
constexpr Clock::duration SilentAtMost = 10s;
constexpr double SlowestRate = 4 * 1024;
// For the request line and the headers, and again for the framing of a chunked body.
constexpr std::size_t LongestHead = 64 * 1024;
// For the request line alone.
constexpr std::size_t LongestLine = 8 * 1024;
// What all requests and replies may hold between them, as they come, in the handlers' hands and as they go.
constexpr std::size_t Budget = 16 << 20;
// How often the first loop looks whether a burst has passed, to hand what it held back to the system.
constexpr Clock::duration LookForTrimEvery = 250ms;
// Read at once at most, so that one connection holds no thread for long; and before the head has come whole, so that
// a head holds little more than itself while it waits for room for its body. A connection that waits on its client has
// made progress once it has taken in a read's worth.
constexpr std::size_t LargestRead = 64 * 1024, LargestHeadRead = 1024;
// A connection that waits on its client, holding bytes, and has made no progress for so long may give way to one that
// needs room: a client sends a head or a form at once, and one that sends or reads as fast as it can makes progress
// far more often. Where an honest client may pause and the connection holds next to nothing, in a body written as it
// comes and in taking a file, it gives way only after a pause that none makes. While any wait for room, they are looked
// for so often.
constexpr Clock::duration StalledFor = 100ms, PausesAtMost = 5s, LookForRoomEvery = 20ms;
// One that waits for room is let be: those that wait before it have their room in turn, and are as many as the
// connections at most. This only cuts short a wait that could not end.
constexpr Clock::duration WaitedForRoomAtMost = 60s;
// After a refusal, what the client still sends is read and dropped until it stops, or for so long, or so much, so that
// the refusal reaches a client that sends all before it reads: a game sends a file of 1 MiB at the most, and one that
// sends on past the bound in bytes is cut off, however fast it sends. So many connections at most are read on so at
// once; one refused past them is closed at once.
constexpr Clock::duration LongestDrain = 500ms;
constexpr std::size_t LargestDrain = 4 << 20;
constexpr std::size_t MostDraining = 64;
// Read and dropped at a turn, before the loop serves another.
constexpr std::size_t LargestDrainRead = 64 * 1024;
// A connection counts as read once a byte of it has been, or once it has been silent for so long after its accept: a
// client sends its request as soon as it has connected, and until then its connection gives way to nobody.
constexpr Clock::duration FirstByteAtOnce = 10ms;
// When no descriptor is left for a new connection.
constexpr Clock::duration PauseWhenFull = 100ms, PauseAfterMakingRoom = 5ms;
// After any other error of accepting, so that one that lasts (a listening socket that has been shut down, say) spins
// no core.
constexpr Clock::duration PauseAfterError = 100ms;
// A newcomer that waits for another connection to be read tries again so much later.
constexpr Clock::duration PauseForReading = 1ms;
// The handlers take their turns at one database: one more than that keeps it busy, and more would only jostle for it
// and leave some requests waiting long.
constexpr std::size_t HandlerThreads = 2;

/// Three quarters of the descriptors for the connections, and the rest for the rest of the process.
std::size_t mostConnections() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    constexpr rlim_t Most = 1 << 16;
    return std::max<std::size_t>(1, std::min(limit.rlim_cur, Most) * 3 / 4);
}

/// A quarter of the cores. Every loop that waits is woken by every new connection, and one takes it: more loops than
/// this spend more in waking than they serve, and the games on the machine have less of it.
std::size_t loopThreads() {
    return std::clamp<std::size_t>((std::thread::hardware_concurrency() + 3) / 4, 2, 8);
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

/// Undoes the percent escapes, and in a field also the "+" for a space.
std::string decoded(std::string_view text, bool inField) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int high = at + 2 < text.size() && text[at] == '%' ? hexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[at + 2]) : -1;
        if (low >= 0) {
            result += static_cast<char>(high * 16 + low);
            at += 2;
        } else {
            result += inField && text[at] == '+' ? ' ' : text[at];
        }
    }
    return result;
}

bool sameName(boost::beast::string_view one, const char* other) {
    return boost::beast::iequals(one, other);
}

/// What a growing text of that size may take once `more` is added, as the library grows it.
std::size_t grownCapacity(std::size_t size, std::size_t capacity, std::size_t more) {
    return size + more <= capacity ? capacity : std::max(size + more, 2 * capacity);
}

/// A request's body as text that grows as it comes, and so holds no more than what has come: one that set its room
/// by the length that the head claims would hold that much before a byte of it has come.
struct GrowingBody {
    using value_type = std::string;

    class reader {
    public:
        template <bool IsRequest, class Fields>
        reader(http::header<IsRequest, Fields>&, value_type& body) : _body(body) {}

        void init(const boost::optional<std::uint64_t>&, error_code& error) { error = {}; }

        template <class Buffers>
        std::size_t put(const Buffers& buffers, error_code& error) {
            error = {};
            std::size_t taken = 0;
            for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
                _body.append(static_cast<const char*>(buffer.data()), buffer.size());
                taken += buffer.size();
            }
            return taken;
        }

        void finish(error_code& error) { error = {}; }

    private:
        value_type& _body;
    };
};

// What a field of the head takes beside its text.
constexpr std::size_t FieldCost = 96;

constexpr std::string_view GoAhead = "HTTP/1.1 100 Continue\r\n\r\n";
// What a reply's head holds, at the most, beside its body.
constexpr std::size_t ReplyHead = 256;
// What a loop reads of a file at a turn, to send it.
constexpr std::size_t FilePiece = 64 * 1024;

struct Route {
    std::string method;
    std::regex pattern;
    Handler handler;
    Opener open; ///< For a route that takes its body as it comes.
};

} // namespace

FileToSend& FileToSend::operator=(FileToSend&& other) noexcept {
    if (this != &other) {
        if (_descriptor >= 0)
            ::close(_descriptor);
        _descriptor = std::exchange(other._descriptor, -1);
        _size = other._size;
    }
    return *this;
}

FileToSend::~FileToSend() {
    if (_descriptor >= 0)
        ::close(_descriptor);
}

void readFields(std::string_view text, std::multimap<std::string, std::string>& fields) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('&'), text.size());
        const std::string_view field = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t equals = std::min(field.find('='), field.size());
        if (equals > 0)
            fields.emplace(decoded(field.substr(0, equals), true),
                           decoded(field.substr(std::min(equals + 1, field.size())), true));
    }
}

class Http::Serving {
public:
    explicit Serving(std::size_t largestBody)
        : largestBody(largestBody),
          admission(mostConnections(), mostConnections() / 2, Budget, StalledFor, PausesAtMost), loops(makeLoops()),
          handlers(HandlerThreads) {}

    ~Serving() {
        for (const auto& loop : loops)
            loop->context.stop();
        for (std::thread& thread : threads)
            thread.join();
        handlers.stop();
        handlers.join();
    }

    int listenOn(int port) {
        error_code error;
        const tcp::endpoint where(net::ip::address_v4::loopback(), static_cast<unsigned short>(port));
        tcp::acceptor& acceptor = loops.front()->acceptor;
        acceptor.open(where.protocol(), error);
        if (!error) // And no more: a port shared by two servers would split their clients between them.
            acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error)
            acceptor.bind(where, error);
        if (!error)
            acceptor.listen(net::socket_base::max_listen_connections, error);
        const tcp::endpoint bound = error ? tcp::endpoint() : acceptor.local_endpoint(error);
        if (error)
            return -1;
        // Every loop accepts on the same socket, and serves what it accepts on its own thread.
        for (const auto& loop : loops | std::views::drop(1)) {
            const int copy = ::dup(acceptor.native_handle());
            error_code failed;
            if (copy >= 0)
                loop->acceptor.assign(where.protocol(), copy, failed);
            if (copy >= 0 && failed)
                ::close(copy);
        }
        return bound.port();
    }

    void start() {
        for (const auto& loop : loops) {
            if (loop->acceptor.is_open())
                accept(*loop);
            threads.emplace_back([&context = loop->context] { run(context); });
        }
        net::post(loops.front()->context, [this] { trimAfterBursts(); });
    }

    /// Once a burst of requests and replies has passed, what they let go is handed back to the system: the allocator
    /// keeps such blocks in the pools of the threads that let them go, and would hold more than the budget long after.
    /// Blocks are left to the allocator meanwhile, so that large replies cost no more to make.
    void trimAfterBursts() {
        if (admission.held() <= Budget / 8 && letGoSinceTrim > Budget / 4) {
            letGoSinceTrim = 0;
            malloc_trim(0);
        }
        trimPause.expires_after(LookForTrimEvery);
        trimPause.async_wait([this](const error_code& error) {
            if (!error)
                trimAfterBursts();
        });
    }

    /// While any connection waits for room, those that hold bytes without progress give way for it, on the first loop.
    void keepRoom() {
        if (!keepingRoom.exchange(true))
            net::post(loops.front()->context, [this] { makeRoom(); });
    }

    void makeRoom() {
        try {
            for (const auto& member : admission.makeRoom())
                member->giveWay();
        } catch (const std::exception& error) {
            report("cannot make room: {}", error.what());
        }
        if (admission.waiting() == 0) {
            keepingRoom = false;
            // One that began to wait meanwhile has left it to this.
            if (admission.waiting() == 0 || keepingRoom.exchange(true))
                return;
        }
        roomPause.expires_after(LookForRoomEvery);
        roomPause.async_wait([this](const error_code& error) {
            if (!error)
                makeRoom();
        });
    }

    /// Until the server stops: an error of the loop is told and the loop goes on.
    static void run(net::io_context& context) {
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& error) {
                report("an error in serving connections: {}", error.what());
            }
        }
    }

    struct Loop;
    void accept(Loop& loop);
    void accepted(Loop& loop, const error_code& error, tcp::socket socket);
    void admit(Loop& loop, tcp::socket socket, const tcp::endpoint& peer);
    /// Counts a new connection in and starts it, unless it must wait for another to be read: then this loop tries it
    /// again soon, and accepts no other meanwhile.
    void take(Loop& loop, const std::shared_ptr<Admission::Member>& member);
    /// Out of descriptors: room is made, and accepting waits a little.
    void full(Loop& loop, const error_code& error);
    /// Runs a step of taking connections in on that loop: whatever it throws is told, and the loop accepts again
    /// after a pause.
    template <class Step>
    void taking(Loop& loop, const Step& step);
    void acceptAfter(Loop& loop, Clock::duration pause);
    void tell(const error_code& error, std::string_view consequence);

    const Route* routeFor(Request& request) const {
        for (const Route& route : routes)
            if (route.method == request.method && std::regex_match(request.path, request.matches, route.pattern))
                return &route;
        return nullptr;
    }

    /// One thread's: the connections that it accepts and serves are its own alone, so that they need no lock.
    struct Loop {
        net::io_context context{1};
        net::executor_work_guard<net::io_context::executor_type> working = net::make_work_guard(context);
        tcp::acceptor acceptor{context};
        tcp::endpoint acceptedFrom;
        net::steady_timer acceptPause{context};
    };

    static std::vector<std::unique_ptr<Loop>> makeLoops() {
        std::vector<std::unique_ptr<Loop>> loops;
        for (std::size_t count = loopThreads(); count > 0; --count)
            loops.push_back(std::make_unique<Loop>());
        return loops;
    }

    const std::size_t largestBody;
    std::vector<Route> routes;
    Admission admission;
    /// What the bodies of requests and replies have let go since the last trim, or are about to; before the loops,
    /// whose connections add to it as they go.
    std::atomic<std::size_t> letGoSinceTrim = 0;
    std::vector<std::unique_ptr<Loop>> loops;
    /// How many connections are read on after their refusal.
    std::atomic<std::size_t> draining = 0;
    /// When an error of accepting was last told, for it to be told once a second at most.
    std::atomic<Clock::rep> lastTold = 0;
    net::thread_pool handlers;
    std::vector<std::thread> threads;
    /// The first loop's, for `trimAfterBursts` and `makeRoom`.
    net::steady_timer trimPause{loops.front()->context}, roomPause{loops.front()->context};
    std::atomic<bool> keepingRoom = false;
};

namespace {

/// One connection and its one request, on one loop's thread.
class Connection final : public Admission::Member, public std::enable_shared_from_this<Connection> {
public:
    Connection(Http::Serving& server, tcp::socket socket, std::uint32_t address)
        : Member(address), _server(server), _executor(socket.get_executor()), _socket(std::move(socket)),
          _deadline(_executor), _silence(_executor) {
        _parser.emplace();
        _parser->header_limit(LongestHead);
        _parser->body_limit(server.largestBody);
        // The head alone first, so that what it took of its bound is known; the body as it comes, once it has.
        _parser->eager(false);
    }
    ~Connection() override {
        _server.admission.leave(*this);
        _server.letGoSinceTrim += _reply.body().capacity();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const net::any_io_executor& executor() const { return _executor; }

    /// What a client sends with its connection is usually there already.
    void start() {
        step([this] {
            keepUntil(_arrived + LongestWait);
            receive(false);
            if (_received > 0 || _stage != Stage::Receiving)
                return;
            _silence.expires_at(_arrived + FirstByteAtOnce);
            _silence.async_wait([self = shared_from_this()](const error_code& error) {
                if (error || self->_stage != Stage::Receiving || self->_received > 0)
                    return;
                self->step([&] {
                    error_code ignored;
                    if (self->_socket.available(ignored) > 0 && !self->_waitsForRoom) // Come, and not read yet.
                        self->receive(true);
                    self->_server.admission.started(*self);
                });
            });
        });
    }

    void giveWay() override {
        net::post(_executor, [self = shared_from_this()] { self->close(); });
    }
    std::shared_ptr<Member> alive() override { return weak_from_this().lock(); }
    void hasRoom() override {
        net::post(_executor, [self = shared_from_this()] {
            if (std::exchange(self->_waitsForRoom, false) && self->_stage == Stage::Receiving)
                self->step([&] { self->receive(true); });
        });
    }

private:
    /// What a connection holds in each stage, and whom it waits on, as the admission is told (`Admission`): only one
    /// that waits on its client, holding bytes, gives way for room, once it has made no progress for `StalledFor`.
    /// - Receiving, reading a head or a body: on its client (`awaitBytes`), progress a read's worth at a time.
    /// - Receiving, waiting for room for a piece of its head, or for all its request once the head has come: on the
    ///   server (`awaitRoom`); its bytes wait on the client's side.
    /// - Serving, waiting for a handler or in its hands: on the server (`serve`); a request whose client has gone keeps
    ///   its bytes until the handler lets go of them.
    /// - Replying, its reply waiting for its client to take it: on its client (`answer`).
    /// - Draining, and Closed: it holds nothing. A drain is bounded in time and in bytes.
    enum class Stage : std::uint8_t { Receiving, Serving, Replying, Draining, Closed };

    /// Runs one step of the connection. Whatever it throws costs this connection alone: it is refused when it has
    /// not been answered yet, and closed when it has, and its loop goes on serving the others.
    template <class Step>
    void step(const Step& work) {
        try {
            work();
        } catch (const std::exception& error) {
            report("a connection failed: {}", error.what());
            try {
                if (_stage == Stage::Receiving || _stage == Stage::Serving)
                    return refuse(500); // Internal Server Error
            } catch (const std::exception&) {
            }
            close();
        }
    }

    /// A later deadline than the timer's waits for the timer to look again, so that most requests arm it once.
    void keepUntil(Clock::time_point deadline) {
        _due = deadline;
        if (!_armedFor || *_armedFor > deadline)
            armDeadline(deadline);
    }

    /// Progress moves the deadline on without the timer: it looks again when it is up.
    void armDeadline(Clock::time_point at) {
        _armedFor = at;
        _deadline.expires_at(at);
        _deadline.async_wait([self = shared_from_this()](const error_code& error) {
            if (error || self->_deadline.expiry() > Clock::now())
                return;
            self->_armedFor.reset();
            if (self->_due > Clock::now())
                return self->armDeadline(self->_due);
            self->step([&] { self->outOfTime(); });
        });
    }

    void disarmDeadline() {
        _deadline.cancel();
        _armedFor.reset();
    }

    /// A body or a reply begins to move: from now on, its deadline is measured by its silence and its rate.
    void beginsToMove() {
        _movedFrom = Clock::now();
        _moved = 0;
        _unmarked = 0;
        keepUntil(_movedFrom + SilentAtMost);
    }

    /// It has moved on by so much: it has `SilentAtMost` from now, as long as it keeps above the slowest rate.
    void movedOn(std::size_t bytes) {
        _moved += bytes;
        const auto rate = std::chrono::duration<double>(static_cast<double>(_moved) / SlowestRate);
        _due = std::min(Clock::now() + SilentAtMost,
                        _movedFrom + SilentAtMost + std::chrono::duration_cast<Clock::duration>(rate));
    }

    /// The server's wait, not its client's: the client's deadline stands still meanwhile, and the wait has its own.
    void standStill() {
        if (_leftToClient)
            return;
        const auto now = Clock::now();
        _leftToClient = _due - now;
        _stoodFrom = now;
        keepUntil(now + WaitedForRoomAtMost);
    }

    /// The client's deadline goes on from where it stood.
    void goOn() {
        if (!_leftToClient)
            return;
        const auto now = Clock::now();
        _movedFrom += now - _stoodFrom;
        keepUntil(now + *std::exchange(_leftToClient, std::nullopt));
    }

    void outOfTime() {
        if (_stage == Stage::Receiving && _received > 0)
            refuse(408); // Request Timeout
        else if (_stage != Stage::Serving)
            close();
    }

    /// What the request holds, with a buffer of that size for what comes: all its room, once it has been given it.
    std::size_t held(std::size_t buffer, std::size_t more = 0) const {
        if (!_parser)
            return buffer;
        const std::string& body = _parser->get().body();
        return std::max(_headSize + grownCapacity(body.size(), body.capacity(), more) + buffer, _hasRoom ? _room : 0);
    }

    /// Once its head has come, the room that a request of a known length asks for all it will hold, as it comes and in
    /// the handlers' hands, so that one that has its room comes whole without waiting for more: for a client that
    /// sends as fast as it can, that is a moment. Bodies of no known length ask as they come.
    void askForRoom() {
        const auto length = _parser->content_length_remaining();
        if (!length || *length == 0)
            return;
        const std::size_t body = _parser->get().body().size() + *length;
        _room =
            std::max(_headSize + body + 2 * LargestRead, 2 * body + _parser->get().target().size() + LargestHeadRead);
    }

    void awaitBytes() {
        if (_stage == Stage::Receiving)
            _server.admission.waitsOnClient(*this, _intake != nullptr);
        _socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const error_code& error) {
            self->step([&] {
                if (self->_stage == Stage::Draining)
                    self->drain(error);
                else if (self->_stage == Stage::Receiving)
                    error ? self->close() : self->receive(true);
            });
        });
    }

    /// Takes in what has come, as far as the budget lets it.
    void receive(bool readable) {
        if (_opening) // A wait for bytes begun before it was can end meanwhile: it is read on once it has been.
            return;
        goOn(); // When it has waited for room: the server's time, not its client's.
        const std::size_t most = 2 * LongestHead + _server.largestBody;
        if (_received >= most)
            return refuse(413); // Content Too Large
        error_code error;
        const std::size_t waiting = _socket.available(error);
        if (waiting == 0 && !readable)
            return awaitBytes();
        const std::size_t piece = _parser->is_header_done() ? LargestRead : LargestHeadRead;
        const std::size_t wanted = std::min({std::max<std::size_t>(waiting, 1), piece, most - _received});
        const std::size_t size = _pending.size();
        const std::size_t holds = std::max(held(grownCapacity(size, _pending.capacity(), wanted), wanted), _room);
        while (!_server.admission.charge(*this, holds)) {
            const auto displaced = _server.admission.displaceOldestHolder(*this);
            if (!displaced) {
                const auto rest = _parser->is_header_done() ? _parser->content_length_remaining() : boost::none;
                return awaitRoom(holds, !_parser->is_header_done() ? Admission::Turn::Piece
                                        : rest && waiting >= *rest ? Admission::Turn::Ready
                                                                   : Admission::Turn::Later);
            }
            if (displaced.get() == this)
                return close(); // It is the oldest: it gives way itself.
            displaced->giveWay();
        }
        if (std::string& body = _parser->get().body(); _room > 0 && !std::exchange(_hasRoom, true))
            body.reserve(body.size() + _parser->content_length_remaining().value_or(0)); // In its room, at once.
        _pending.reserve(grownCapacity(size, _pending.capacity(), wanted));
        _pending.resize(size + wanted);
        const std::size_t got = _socket.read_some(net::buffer(_pending.data() + size, wanted), error);
        _pending.resize(size + got);
        _server.admission.recharge(*this, held(_pending.capacity()));
        if (error == net::error::would_block || error == net::error::try_again)
            return awaitBytes();
        if (error == net::error::eof)
            return ended();
        if (error)
            return close();
        const bool first = _received == 0 && got > 0;
        _received += got;
        if (_headChecked)
            movedOn(got);
        if ((_unmarked += got) >= LargestRead) {
            _unmarked = 0;
            _server.admission.progressed(*this);
        }
        parse();
        // Only now: a request that came whole with its first bytes is out of those that give way already, and another
        // loop that wanted it to give way meanwhile has waited for it.
        if (first)
            _server.admission.started(*this);
    }

    /// Until others have left room for it to hold so much: the admission tells it, in its turn, a piece of a head
    /// first, then a request whose whole body has come. Its client's bytes wait on the client's side
    /// meanwhile, and its deadline stands still, since the wait is the server's.
    void awaitRoom(std::size_t holds, Admission::Turn turn) {
        _waitsForRoom = true;
        standStill();
        if (!_server.admission.waitForRoom(*this, holds, turn))
            return hasRoom(); // Left meanwhile.
        _server.keepRoom();
    }

    void ended() {
        if (_received == 0)
            return close();
        error_code error;
        _parser->put_eof(error);
        if (!error && _parser->is_done())
            return serve();
        refuse(400);
    }

    void parse() {
        while (!_pending.empty()) {
            if (!_parser->is_header_done())
                if (const int status = headStatus())
                    return refuse(status);
            // A chunk's line and the trailer are held whole until they have come, and are then parsed as a head is:
            // they have what the head left of its bound.
            const std::size_t offered = _parser->is_header_done() && _parser->chunked()
                                            ? std::min(_pending.size(), LongestHead - std::min(_headBytes, LongestHead))
                                            : _pending.size();
            const bool whole = offered == _pending.size();
            error_code error;
            const std::size_t used = _parser->put(net::buffer(_pending.data(), offered), error);
            _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(used));
            _consumed += used;
            if (error == http::error::need_more && !whole && used == 0)
                return refuse(431); // Request Header Fields Too Large
            if (error == http::error::need_more && !whole)
                continue;
            if (error == http::error::need_more)
                break;
            if (error == http::error::body_limit)
                return refuse(413);
            if (error)
                return refuse(error == http::error::header_limit && lineIsLong() ? 414 : 400);
            if (_intake && !keepBody())
                return serve(); // To be refused by its handler.
            _server.admission.recharge(*this, held(_pending.capacity()));
            if (_parser->is_header_done() && _headBytes == 0) {
                _headBytes = _consumed;
                _parser->eager(true);
                readHead();
                // To what has come of the body, before the head is judged; but a body taken as it comes waits for
                // its route to take it.
                if (!(_route && _route->open) && !_parser->is_done() && !_pending.empty())
                    continue;
            }
            if (_parser->is_header_done() && !_headChecked) {
                _headChecked = true;
                const auto& head = _parser->get();
                _headSize = _consumed + FieldCost * static_cast<std::size_t>(std::distance(head.begin(), head.end()));
                if (const int status = bodyStatus())
                    return refuse(status);
                beginsToMove();
                if (_route && _route->open)
                    return open();
                if (!goAhead())
                    return close();
                askForRoom();
            }
            if (_parser->is_done())
                return serve();
            if (used == 0)
                break;
        }
        if (_intake) { // Between reads, it holds no more of its body than the start of a chunk's line.
            _pending.shrink_to_fit();
            _server.admission.recharge(*this, held(_pending.capacity()));
        }
        awaitBytes();
    }

    /// What has come of a body taken as it comes goes to its intake; false when the intake cannot keep it.
    bool keepBody() {
        std::string& body = _parser->get().body();
        if (body.empty())
            return true;
        if (!_intake->write(body)) {
            _intakeFailed = true;
            return false;
        }
        std::string().swap(body);
        return true;
    }

    /// Once the head has come: the request as far as the head tells it, and the route that serves it.
    void readHead() {
        const auto& message = _parser->get();
        _request = std::make_shared<Request>();
        _request->method = std::string(message.method_string().data(), message.method_string().size());
        _headOnly = _request->method == "HEAD";
        if (_headOnly)
            _request->method = "GET";
        const std::string_view target(message.target().data(), message.target().size());
        const std::size_t mark = std::min(target.find('?'), target.size());
        _request->path = decoded(target.substr(0, mark), false);
        readFields(target.substr(std::min(mark + 1, target.size())), _request->params);
        _route = _server.routeFor(*_request);
    }

    /// A route that takes its body as it comes is asked, with the head alone, whether it takes this one. The connection
    /// waits on the server meanwhile, and its client's bytes on the client's side.
    void open() {
        _server.admission.waitsOnServer(*this);
        standStill();
        _opening = true;
        net::post(_server.handlers, [self = shared_from_this(), route = _route, request = _request] {
            if (self->_closed)
                return;
            Response refusal;
            std::shared_ptr<Intake> intake;
            try {
                intake = route->open(*request, refusal);
            } catch (const std::exception& error) {
                report("a handler failed: {}", error.what());
                refusal = {500, {}, {}};
            }
            net::post(self->_executor, [self, intake = std::move(intake), refusal = std::move(refusal)]() mutable {
                if (self->_stage == Stage::Receiving)
                    self->step([&] { self->opened(std::move(intake), std::move(refusal)); });
            });
        });
    }

    void opened(std::shared_ptr<Intake> intake, Response refusal) {
        _opening = false;
        goOn();
        if (!intake)
            return answer(std::move(refusal), true);
        _intake = std::move(intake);
        if (_parser->is_done())
            return serve();
        if (!goAhead())
            return close();
        parse(); // What came with the head.
    }

    bool lineIsLong() const {
        const std::size_t end =
            std::min(std::string_view(_pending.data(), _pending.size()).find('\n'), _pending.size());
        return _consumed == 0 && end > LongestLine;
    }

    /// Before the head has come whole: what refuses it at once.
    int headStatus() {
        if (lineIsLong())
            return 414; // URI Too Long
        // A line that ends without its carriage return would leave the head waiting for an end that never comes.
        std::string_view head(_pending.data(), _pending.size());
        if (const std::size_t end = head.find("\r\n\r\n"); end != std::string_view::npos)
            head = head.substr(0, end + 4);
        for (std::size_t at = head.find('\n', _checkedTo); at != std::string_view::npos; at = head.find('\n', at + 1))
            if (at == 0 || head[at - 1] != '\r')
                return 400;
        _checkedTo = head.size();
        return 0;
    }

    /// Once the head has come: what refuses the request before its body.
    int bodyStatus() {
        const auto& head = _parser->get();
        if (head.version() != 10 && head.version() != 11)
            return 400;
        if (head.target().size() > LongestLine)
            return 414;
        // An encoded body would be unpacked whole before any bound could apply to it, and no client sends one.
        const auto encoding = head.find(http::field::content_encoding);
        if (encoding != head.end() && !sameName(encoding->value(), "identity"))
            return 415; // Unsupported Media Type
        const auto transfer = head.find(http::field::transfer_encoding);
        if (transfer != head.end() && !sameName(transfer->value(), "chunked"))
            return 400;
        // The first version has no Host of its own; two would leave it open which one the request is for.
        const auto hosts = head.count(http::field::host);
        if (hosts > 1 || (hosts == 0 && head.version() == 11))
            return 400;
        return 0;
    }

    /// Tells a client of the version that knows it to send the body it waits to send; false when that fails.
    bool goAhead() {
        const auto& head = _parser->get();
        const auto expectation = head.find(http::field::expect);
        if (head.version() != 11 || expectation == head.end() || !sameName(expectation->value(), "100-continue") ||
            _parser->is_done())
            return true;
        // A new connection's buffer has room for it; one that has not would leave the client a part of it.
        error_code error;
        return _socket.send(net::buffer(GoAhead.data(), GoAhead.size()), 0, error) == GoAhead.size() && !error;
    }

    /// Its request has come whole, or its intake has failed.
    void serve() {
        // Whole: it gives way no more, from now on rather than once its route has been found.
        _server.admission.finish(*this);
        _stage = Stage::Serving;
        disarmDeadline();
        _silence.cancel();
        auto& message = _parser->get();
        const auto request = std::exchange(_request, nullptr);
        const auto type = message.find(http::field::content_type);
        if (!_intake && type != message.end() && type->value().starts_with("application/x-www-form-urlencoded"))
            readFields(message.body(), request->params);
        if (!_intake)
            request->body = std::move(message.body());
        request->intake = std::exchange(_intake, nullptr);
        _server.letGoSinceTrim += request->body.capacity(); // Once the handler is done with it.
        const std::size_t target = message.target().size();
        _parser.reset();
        // And the handler's copy: the fields parsed out of the body.
        _server.admission.recharge(*this, request->body.capacity() + request->body.size() + target);

        const Route* const route = _route;
        if (!route) {
            Response response;
            response.status = 404;
            return answer(std::move(response), false);
        }
        if (route->open && !request->intake) // Its handler would find no body at all.
            throw std::logic_error("a body to be taken as it came was not");
        if (hasGone())
            return close();
        // The handlers' queue holds one request for each connection at most, posted here once it has come whole and
        // its client is still there: so many as the admission counts in (three quarters of the descriptors, half of
        // that for one address), with the bytes of each in the budget while it is counted. A client that goes before a
        // handler takes it up takes it out of the handlers' way: what stays in the queue for it is left at once.
        _socket.async_wait(tcp::socket::wait_error, [self = shared_from_this()](const error_code& error) {
            if (!error && self->_stage == Stage::Serving)
                self->step([&] { self->close(); });
        });
        net::post(_server.handlers, [self = shared_from_this(), route, request] {
            if (self->_closed || !self->_server.admission.finish(*self))
                return;
            Response response;
            try {
                route->handler(*request, response);
            } catch (const std::exception& error) {
                report("a handler failed: {}", error.what());
                response = {500, {}, {}};
            }
            request->intake.reset(); // What it wrote is placed or let go before its client is answered.
            net::post(self->_executor, [self, response = std::move(response)]() mutable {
                self->step([&] { self->answer(std::move(response), self->_intakeFailed); });
            });
        });
    }

    /// Its client has reset the connection, or has gone in both directions.
    bool hasGone() {
        pollfd entry{_socket.native_handle(), POLLIN, 0};
        return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLERR | POLLHUP)) != 0;
    }

    /// Answers at once, and lets the client finish sending so that it reads the answer.
    void refuse(int status) {
        Response response;
        response.status = status;
        answer(std::move(response), true);
    }

    void answer(Response response, bool refused) {
        if (_stage == Stage::Closed)
            return;
        if (std::exchange(_waitsForRoom, false)) // Refused as it waited: it holds the turn of others no more.
            _server.admission.waitForRoom(*this, 0);
        _stage = Stage::Replying;
        _reply = {static_cast<http::status>(response.status), 11};
        if (!response.contentType.empty())
            _reply.set(http::field::content_type, response.contentType);
        _reply.body() = std::move(response.body);
        _reply.keep_alive(false);
        _reply.prepare_payload();
        if (response.file)
            _reply.content_length(response.file->size());
        if (_headOnly)
            _reply.body() = {};
        else
            _file = std::move(response.file);
        if (_file) { // Else the system would take in all of it for a client that never reads, at every such request.
            error_code ignored;
            _socket.set_option(net::socket_base::send_buffer_size(static_cast<int>(FilePiece)), ignored);
        }
        // Held until it has been taken: room is made for it as for a request's bytes, and it holds whatever it gets.
        // A file is sent from where it is kept, through the loop's own buffer, and holds nothing of it here.
        const std::size_t holds = _reply.body().capacity() + ReplyHead;
        while (!_server.admission.charge(*this, holds)) {
            const auto displaced = _server.admission.displaceOldestHolder(*this);
            if (!displaced) {
                _server.admission.recharge(*this, holds);
                break;
            }
            if (displaced.get() == this)
                return close();
            displaced->giveWay();
        }
        _serializer.emplace(_reply);
        transmit(refused);
    }

    /// Sends what the socket takes now, and then waits for it to take more. A reply usually fits what the socket takes
    /// at once. It is then held back for the end of the connection to go with it, so that the client has the end as
    /// soon as the reply: a client that closed first would keep its port waiting for a minute, and a busy client runs
    /// short of ports.
    void transmit(bool refused) {
        error_code error;
        std::size_t taken = 0;
        while (!error && !_serializer->is_done()) {
            std::size_t sent = 0;
            _serializer->next(error, [&](error_code& failed, const auto& buffers) {
                sent = _socket.send(buffers, MSG_MORE, failed);
            });
            _serializer->consume(sent);
            taken += sent;
        }
        while (!error && _file && _fileSent < _file->size())
            taken += sendPiece(error);
        const bool waits = error == net::error::would_block || error == net::error::try_again;
        if (!waits)
            return replied(error, refused);
        if (!_waitsToBeRead) {
            _waitsToBeRead = true;
            beginsToMove();
            // For its client to read it. One sent from its file holds next to nothing, and its client may pause.
            _server.admission.waitsAgain(*this, true, _file.has_value());
        } else if (taken > 0) {
            movedOn(taken);
            if ((_unmarked += taken) >= FilePiece) {
                _unmarked = 0;
                _server.admission.progressed(*this);
            }
        }
        _socket.async_wait(tcp::socket::wait_write, [self = shared_from_this(), refused](const error_code& waited) {
            if (self->_stage == Stage::Replying)
                self->step([&] { waited ? self->replied(waited, refused) : self->transmit(refused); });
        });
    }

    /// The next piece of the file, read into the loop's buffer: what the socket does not take is read again next time.
    /// What the socket took of it.
    std::size_t sendPiece(error_code& error) {
        thread_local std::array<char, FilePiece> piece;
        const std::size_t wanted = std::min<std::uint64_t>(piece.size(), _file->size() - _fileSent);
        const ssize_t got = ::pread(_file->descriptor(), piece.data(), wanted, static_cast<off_t>(_fileSent));
        if (got <= 0) { // It cannot be shorter than it was when it was opened: it is only ever replaced whole.
            error = got < 0 ? error_code(errno, boost::system::system_category()) : net::error::eof;
            return 0;
        }
        const std::size_t sent =
            _socket.send(net::buffer(piece.data(), static_cast<std::size_t>(got)), MSG_MORE, error);
        _fileSent += sent;
        return sent;
    }

    void replied(const error_code& error, bool refused) {
        error_code ignored;
        if (error || !(refused || !_pending.empty() || _socket.available(ignored) > 0))
            return close();
        // Unread bytes would reset the connection, and the reply with it.
        _socket.shutdown(tcp::socket::shutdown_send, ignored);
        if (_server.draining.fetch_add(1) >= MostDraining) {
            --_server.draining;
            return close();
        }
        _stage = Stage::Draining;
        _pending = {};
        _parser.reset();
        _server.admission.recharge(*this, 0);
        keepUntil(Clock::now() + LongestDrain);
        awaitBytes();
    }

    /// A turn of reading and dropping: the loop serves the others between turns, and a client that sends on without
    /// end is cut off when its time is up.
    void drain(const error_code& waited) {
        thread_local std::array<char, LargestDrainRead> dropped;
        error_code error = waited;
        if (!error && Clock::now() < _due && _drained < LargestDrain)
            _drained += _socket.read_some(net::buffer(dropped), error);
        else if (!error)
            return close();
        if (error == net::error::would_block || error == net::error::try_again)
            return awaitBytes();
        if (error)
            return close();
        net::post(_executor, [self = shared_from_this()] {
            if (self->_stage == Stage::Draining)
                self->step([&] { self->drain({}); });
        });
    }

    void close() {
        if (_stage == Stage::Closed)
            return;
        if (_stage == Stage::Draining)
            --_server.draining;
        const bool handled = _stage == Stage::Serving;
        _stage = Stage::Closed;
        _closed = true;
        error_code ignored;
        _socket.close(ignored);
        disarmDeadline();
        _silence.cancel();
        _pending = {};
        _parser.reset();
        _file.reset();
        _intake.reset();
        // A request in the handlers' queue or hands holds its bytes until the handler lets go of it, and this with it.
        if (handled)
            _server.admission.leaveHolding(*this);
        else
            _server.admission.leave(*this);
    }

    Http::Serving& _server;
    const net::any_io_executor _executor;
    tcp::socket _socket;
    net::steady_timer _deadline, _silence;
    Clock::time_point _due;                     ///< The client's deadline, which `_deadline` looks at.
    std::optional<Clock::time_point> _armedFor; ///< What `_deadline` waits for, while it does.
    Clock::time_point _movedFrom;               ///< When its body or its reply began, for its rate.
    Clock::time_point _stoodFrom; ///< When the server's wait began, while the client's deadline stands still.
    std::size_t _moved = 0;       ///< Of its body or its reply since then.
    Stage _stage = Stage::Receiving;
    std::atomic<bool> _closed = false; ///< For the handlers' threads to see.
    const Clock::time_point _arrived = Clock::now();
    std::optional<http::request_parser<GrowingBody>> _parser;
    std::vector<char> _pending; ///< What has come and the parser has not taken yet.
    std::size_t _received = 0;  ///< Of the request.
    std::size_t _drained = 0;   ///< After its refusal.
    std::size_t _consumed = 0;  ///< By the parser, which holds it in another form.
    std::size_t _headSize = 0;
    std::size_t _headBytes = 0; ///< Of the request line and the fields, as they came.
    std::size_t _checkedTo = 0; ///< Of the head, for line ends.
    bool _headChecked = false;
    bool _waitsForRoom = false;                   ///< For the admission to tell it of room.
    std::optional<Clock::duration> _leftToClient; ///< Of its deadline, while it waits for room.
    std::size_t _room = 0;                        ///< That it has asked for, for all its request will hold.
    bool _hasRoom = false;                        ///< Which it has been given.
    std::size_t _unmarked = 0;                    ///< Taken in or sent since its last progress.
    bool _headOnly = false;                       ///< A HEAD request: answered as GET is, with the head alone.
    std::shared_ptr<Request> _request;            ///< Once its head has come.
    const Route* _route = nullptr;                ///< That serves it, once its head has come; none for a 404.
    std::shared_ptr<Intake> _intake;              ///< Where its body goes as it comes, when its route takes it so.
    bool _intakeFailed = false;                   ///< Its handler refuses it, and the rest of its body is drained.
    bool _opening = false;                        ///< Its route looks at its head: not a byte of its body is read.
    bool _waitsToBeRead = false;                  ///< Its reply has not gone all at once.
    http::response<http::string_body> _reply;
    std::optional<http::response_serializer<http::string_body>> _serializer; ///< Of the reply's head, and its body.
    std::optional<FileToSend> _file;                                         ///< Sent after them.
    std::uint64_t _fileSent = 0;
};

} // namespace

void Http::Serving::accept(Loop& loop) {
    loop.acceptor.async_accept(loop.acceptedFrom, [this, &loop](const error_code& error, tcp::socket socket) {
        taking(loop, [&] { accepted(loop, error, std::move(socket)); });
    });
}

template <class Step>
void Http::Serving::taking(Loop& loop, const Step& step) {
    try {
        step();
    } catch (const std::exception& error) {
        report("cannot take a connection in: {}", error.what());
        acceptAfter(loop, PauseAfterError);
    }
}

void Http::Serving::acceptAfter(Loop& loop, Clock::duration pause) {
    loop.acceptPause.expires_after(pause);
    loop.acceptPause.async_wait([this, &loop](const error_code& waited) {
        if (!waited)
            accept(loop);
    });
}

void Http::Serving::accepted(Loop& loop, const error_code& error, tcp::socket socket) {
    if (error == net::error::operation_aborted)
        return;
    if (error == net::error::no_descriptors || error == net::error::no_buffer_space || error == net::error::no_memory ||
        error.value() == ENFILE)
        return full(loop, error);
    if (error) {
        tell(error, "");
        return acceptAfter(loop, PauseAfterError);
    }
    const tcp::endpoint peer = loop.acceptedFrom;
    error_code failed;
    socket.set_option(tcp::no_delay(true), failed);
    socket.non_blocking(true, failed);
    if (failed || !peer.address().is_v4())
        return accept(loop);
    admit(loop, std::move(socket), peer);
}

void Http::Serving::admit(Loop& loop, tcp::socket socket, const tcp::endpoint& peer) {
    take(loop, std::make_shared<Connection>(*this, std::move(socket), peer.address().to_v4().to_uint()));
}

void Http::Serving::take(Loop& loop, const std::shared_ptr<Admission::Member>& member) {
    const auto connection = std::static_pointer_cast<Connection>(member);
    std::shared_ptr<Admission::Member> displaced;
    bool waits = false;
    if (admission.admit(*connection, displaced, &waits)) {
        if (displaced)
            displaced->giveWay();
        connection->start();
    } else if (waits) { // It is about to be read, or to have been silent long enough.
        loop.acceptPause.expires_after(PauseForReading);
        loop.acceptPause.async_wait([this, &loop, connection](const error_code& waited) {
            if (!waited)
                taking(loop, [&] { take(loop, connection); });
        });
        return;
    }
    accept(loop);
}

void Http::Serving::tell(const error_code& error, std::string_view consequence) {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep told = lastTold;
    if (now - told > std::chrono::duration_cast<Clock::duration>(1s).count() &&
        lastTold.compare_exchange_strong(told, now))
        report("cannot accept a connection: {}{}", error.message(), consequence);
}

void Http::Serving::full(Loop& loop, const error_code& error) {
    tell(error, "; the oldest unfinished connection gives way");
    admission.setMost(mostConnections());
    bool waits = false; // The oldest has not been read yet: it soon will be.
    const auto displaced = admission.displaceOldest(&waits);
    if (displaced)
        displaced->giveWay();
    acceptAfter(loop, displaced || waits ? PauseAfterMakingRoom : PauseWhenFull);
}

Http::Http(std::size_t largestBody) : _serving(std::make_unique<Serving>(largestBody)) {}

Http::~Http() = default;

Http& Http::route(std::string method, const std::string& pattern, Handler handler) {
    _serving->routes.push_back({std::move(method), std::regex(pattern), std::move(handler), {}});
    return *this;
}

Http& Http::route(std::string method, const std::string& pattern, Opener open, Handler handler) {
    _serving->routes.push_back({std::move(method), std::regex(pattern), std::move(handler), std::move(open)});
    return *this;
}

int Http::listenOn(int port) {
    return _serving->listenOn(port);
}

void Http::start() {
    _serving->start();
}

} // namespace server
