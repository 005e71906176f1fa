#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace server {

/// Which connections the server keeps, and how much memory their requests may hold between them.
///
/// All connections share one cap; when it is reached, the oldest connection whose request has not come whole gives
/// way to the new one. One address has a cap of its own as a second bound, and there its own oldest unfinished
/// connection gives way, so that it cannot push out another address's. Every byte that a request holds, as it comes
/// and in a handler's hands, is charged to one budget; a connection that would pass it may have one give way that holds
/// bytes without progress, and when none can, it waits in turn to be told once enough has been let go. An address is
/// known only while it has a connection open. Every step takes the same time however many connections there are.
///
/// What a connection's bytes wait on decides whether they may give way for room, as each of its states declares:
/// - on its client, to send the rest of its request or to take its reply (`waitsOnClient`): once it has made no
///   progress for a while (`progressed`), it gives way, the one that made none for the longest first. So the silent,
///   the dripping and the unread give way, and a client that sends or takes as fast as it can does not;
/// - on the server, for room or for a handler (`waitForRoom`, `finish`): it gives way for nobody's room. But when those
///   that wait for room hold so much between them that the first of them could never have its room, the one that began
///   to wait last gives way, so that they never wait on each other.
class Admission {
    struct Peer;

public:
    using Clock = std::chrono::steady_clock;
    /// Whose turn comes first among those that wait for room. One whose client has sent all that it waits to take in
    /// is done with its room soonest, and a client that holds its room with a request it never ends cannot keep it
    /// waiting in turn; a piece of a head is less still.
    enum class Turn : std::uint8_t {
        Piece, ///< A small piece of what has come.
        Ready, ///< All it is to take in has come.
        Later, ///< The rest.
    };

    /// A connection as the admission sees it.
    class Member {
    public:
        explicit Member(std::uint32_t address) : address(address) {}
        virtual ~Member() = default;
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        /// Ends the connection soon, on its own thread. Called with no lock held.
        virtual void giveWay() = 0;
        /// Empty once it is being destroyed.
        virtual std::shared_ptr<Member> alive() = 0;
        /// The room it waited for has been given back: it tries again soon, on its own thread. Called with no lock
        /// held.
        virtual void hasRoom() = 0;

        const std::uint32_t address;

    private:
        friend class Admission;
        struct Links {
            Member* previous = nullptr;
            Member* next = nullptr;
            bool linked = false;
        };
        std::array<Links, 5> _links;
        Peer* _peer = nullptr;                 ///< While it is counted.
        std::atomic<std::size_t> _charged = 0; ///< Of the budget: changed on its own thread, and let go on another.
        bool _holds = false;                   ///< It may be among those that wait on their clients. Its own thread's.
        Clock::time_point _since;              ///< Of its last progress, while it waits on its client.
        std::size_t _waitsHolding = 0;         ///< What it held as it began to wait for room.
        std::uint8_t _turn = 0;                ///< Its `Turn`, while it waits for room.
        bool _replying = false;                ///< Its reply waits for its client.
        bool _patient = false;                 ///< It waits on its client with `patience`, as its state declares.
        std::atomic<bool> _started = false;    ///< It has been read once.
        std::size_t _wanted = 0;               ///< What it waits to hold, while it waits for room.
        /// It has been told of room, and goes first when it must wait again. Cleared on its own thread once it holds
        /// what it waited for.
        std::atomic<bool> _wokenOnce = false;
    };

    /// One that waits on its client may give way for room once it has made no progress for `stalled`, or for
    /// `patience` where its client may pause as an honest one does: in a long body, or in taking a reply.
    Admission(std::size_t most, std::size_t mostPerAddress, std::size_t budget, Clock::duration stalled,
              std::optional<Clock::duration> patience = std::nullopt);
    ~Admission();
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    /// Counts a new connection in. False when there is no room, nor one to give way; `displaced`, when set, is to be
    /// told to give way. When the one to give way has not been read yet, and `waits` is given, nothing is done and it
    /// is set: the newcomer is to try again once that one has been, so that no flood of connections can push out a
    /// request that came whole before it is taken in.
    bool admit(Member& member, std::shared_ptr<Member>& displaced, bool* waits = nullptr);
    /// It has been read once: what came with it has been taken in.
    void started(Member& member);
    /// Its request is in a handler's hands: it no longer gives way. False when it has been counted out already, and
    /// its request is to be left alone.
    bool finish(Member& member);
    /// It waits for a handler, or for its client to take its reply: it may give way again, as an unfinished one does,
    /// after those that came before it began to wait; and for room too when `givesRoom`, as one that waits on its
    /// client rather than on the server, after `patience` when `patient`.
    void waitsAgain(Member& member, bool givesRoom, bool patient = false);
    /// Counts it out and frees its charge; again, it does nothing.
    void leave(Member& member);
    /// Counts it out but keeps its charge, until `leave`: for a connection whose client has gone while its request is
    /// still in the handlers' queue or hands, whose bytes are held until the handler lets go of them.
    void leaveHolding(Member& member);
    /// Takes the oldest unfinished connection out of the count, to be told to give way. Empty when there is none, or
    /// when it has not been read yet.
    std::shared_ptr<Member> displaceOldest(bool* waits = nullptr);

    /// Sets what the member holds to `bytes` when the budget has room for it, as room for what is to come; a decrease
    /// always has room.
    bool charge(Member& member, std::size_t bytes);
    /// Sets what the member holds to `bytes`, room or not: for what it has come to hold. From its first byte, it may
    /// give way for room.
    void recharge(Member& member, std::size_t bytes);
    /// When the budget has no room for the member to hold `bytes`: it waits, after those that began to wait before
    /// it, to be told `hasRoom` once enough has been given back; true then. False when there is room now, or `bytes` is
    /// 0, and it waits no more. Those of an earlier `Turn` go before those of a later one.
    bool waitForRoom(Member& member, std::size_t bytes, Turn turn = Turn::Later);
    /// Makes room for `asking`: takes the unfinished connection that has held bytes without progress for the longest
    /// out of the count, and what it holds out of the budget at once, once it has for `stalled` (a reply waiting unread
    /// at once while the budget has been passed). It is to be told to
    /// give way; when it is `asking` itself, that one gives way. Empty when none has, but `asking` alone.
    std::shared_ptr<Member> displaceOldestHolder(Member& asking);
    /// It waits on its client, to send more or to take its reply: without progress from now on, unless it made none
    /// since it last waited on its client. A `patient` one gives way only after `patience`.
    void waitsOnClient(Member& member, bool patient = false);
    /// It waits on the server, and gives way for nobody's room until it waits on its client again.
    void waitsOnServer(Member& member);
    /// It has taken in or sent so much that it counts as progress: it is the last to give way for room again.
    void progressed(Member& member);
    /// For those that wait for room: has those give way that have held bytes without progress long enough, as far as
    /// the first of them needs room, and the last of them while those that wait hold too much for the first ever to
    /// have its room. They are to be told to give way. Called now and then while any wait.
    std::vector<std::shared_ptr<Member>> makeRoom();
    /// How many wait for room.
    std::size_t waiting() const { return _waiters; }

    /// For when the descriptor limit has changed.
    void setMost(std::size_t most);

    std::size_t open() const;
    std::size_t addresses() const;
    std::size_t held() const { return _held; }

private:
    enum Order : std::uint8_t { Arrival, OwnArrival, Holding, Waiting, WaitingHolding };
    /// Spreads any addresses over the table's buckets, however they were chosen: a local process may bind any
    /// address of the loopback network, and the plain value would let it put all of them into one bucket.
    struct AddressHash {
        std::size_t seed;
        std::size_t operator()(std::uint32_t address) const;
    };
    struct List {
        Member* first = nullptr;
        Member* last = nullptr;
    };
    /// What one address has open.
    struct Peer {
        std::size_t open = 0;
        List unfinished;
    };

    static void append(List& list, Member& member, Order order);
    static void remove(List& list, Member& member, Order order);
    static void prepend(List& list, Member& member, Order order);
    /// With the mutex held: it waits for room no more.
    void stopsWaiting(Member& member);
    /// After a charge has been let go: those that waited for room, in their order, as far as it now has room for them.
    void giveRoom();
    /// With the mutex held.
    void countOut(Member& member);
    std::shared_ptr<Member> displace(Member& member);
    /// Which would give way for a new connection from `address`; none when there is room for it.
    Member* toGiveWayFor(std::uint32_t address) const;
    /// With the mutex held: the first of those that wait for room, in their turn.
    Member* firstWaiting() const;
    /// With the mutex held: it waits on its client no more.
    void stopsHolding(Member& member);
    /// With the mutex held: the one that has held bytes without progress for the longest, once it has for long enough
    /// to give way for room, or a reply that waits unread while replies have passed the budget; none when none has.
    Member* longestStalled(Clock::time_point now) const;
    List& holdingOf(const Member& member) {
        return member._patient ? _patientHolding : member._replying ? _unread : _holding;
    }
    /// With the mutex held: what it holds is out of the budget, and it out of the count, to be told to give way.
    std::shared_ptr<Member> displaceWithItsRoom(Member& member);

    std::atomic<std::size_t> _most;
    const std::size_t _mostPerAddress, _budget;
    const Clock::duration _stalled, _patience;
    std::atomic<std::size_t> _held = 0;

    mutable std::mutex _mutex;
    std::atomic<std::size_t> _open = 0; ///< Changed with the mutex held, and read without it too.
    /// Those that wait on their clients holding bytes, in the order of their last progress: requests, those that may
    /// pause, and replies; those that wait for room, in their turn, and those of them that hold bytes.
    List _unfinished, _holding, _patientHolding, _unread, _waitingHolding;
    std::array<List, 3> _waiting;          ///< In each `Turn`.
    std::size_t _heldWaiting = 0;          ///< By those that wait for room, with the mutex held.
    std::atomic<std::size_t> _waiters = 0; ///< In either list: changed with the mutex held, and read without it too.
    std::unordered_map<std::uint32_t, Peer, AddressHash> _peers;
};

} // namespace server
