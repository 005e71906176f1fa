#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace server {

/// Which connections the server keeps, and how much memory their requests may hold between them.
///
/// All connections share one cap; when it is reached, the oldest connection whose request has not come whole gives
/// way to the new one. One address has a cap of its own as a second bound, and there its own oldest unfinished
/// connection gives way, so that it cannot push out another address's. Every byte that a request holds, as it comes
/// and in a handler's hands, is charged to one budget; a connection that would pass it may have the oldest unfinished
/// one that holds bytes give way, and when none can, it waits in turn to be told once enough has been let go. An
/// address is known only while it has a connection open. Every step takes the same time however many connections there
/// are.
class Admission {
    struct Peer;

public:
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
        std::array<Links, 4> _links;
        Peer* _peer = nullptr;                 ///< While it is counted.
        std::atomic<std::size_t> _charged = 0; ///< Of the budget: changed on its own thread, and let go on another.
        bool _holds = false;                   ///< It holds bytes. Its own thread's.
        std::atomic<bool> _started = false;    ///< It has been read once.
        std::size_t _wanted = 0;               ///< What it waits to hold, while it waits for room.
        /// It has been told of room, and goes first when it must wait again. Cleared on its own thread once it holds
        /// what it waited for.
        std::atomic<bool> _wokenOnce = false;
    };

    Admission(std::size_t most, std::size_t mostPerAddress, std::size_t budget);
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
    /// client rather than on the server.
    void waitsAgain(Member& member, bool givesRoom);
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
    /// 0, and it waits no more.
    bool waitForRoom(Member& member, std::size_t bytes);
    /// Makes room for `asking`: takes the oldest unfinished connection holding bytes out of the count, and what it
    /// holds out of the budget at once. It is to be told to give way; when it is `asking` itself, that one gives way.
    /// Empty when no other connection holds bytes.
    std::shared_ptr<Member> displaceOldestHolder(Member& asking);

    /// For when the descriptor limit has changed.
    void setMost(std::size_t most);

    std::size_t open() const;
    std::size_t addresses() const;
    std::size_t held() const { return _held; }

private:
    enum Order : std::uint8_t { Arrival, OwnArrival, Holding, Waiting };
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
    /// Its first bytes: it joins those that may give way for room.
    void startsHolding(Member& member);

    std::atomic<std::size_t> _most;
    const std::size_t _mostPerAddress, _budget;
    std::atomic<std::size_t> _held = 0;

    mutable std::mutex _mutex;
    std::atomic<std::size_t> _open = 0; ///< Changed with the mutex held, and read without it too.
    List _unfinished, _holding, _waiting;
    std::atomic<std::size_t> _waiters = 0; ///< In `_waiting`: changed with the mutex held, and read without it too.
    std::unordered_map<std::uint32_t, Peer, AddressHash> _peers;
};

} // namespace server
