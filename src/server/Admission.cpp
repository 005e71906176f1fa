/*
 * Limits how many members are open, in total and per address, and how many bytes they hold
 * together. A member enters by `admit` and is charged for its bytes; when `charge` refuses,
 * `waitForRoom` queues it until `giveRoom` calls its `hasRoom`. It is counted out by leaving or by
 * giving way. `_mutex` guards the lists and the counts of open members, while `_held` and the
 * charges are atomic and also change outside it. The lists do not own their members, so a member
 * must be out of them before it is destroyed.
 */
#include "server/Admission.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace server {

// A limit of 0 is raised to 1. Without a patience of their own, patient members get the same time
// as the others. The hash seed is drawn anew for each object, so an address has no fixed bucket.
Admission::Admission(std::size_t most, std::size_t mostPerAddress, std::size_t budget, Clock::duration stalled,
                     std::optional<Clock::duration> patience)
    : _most(std::max<std::size_t>(most, 1)), _mostPerAddress(std::max<std::size_t>(mostPerAddress, 1)), _budget(budget),
      _stalled(stalled), _patience(patience.value_or(stalled)),
      _peers(0, AddressHash{std::random_device()() | std::uint64_t{std::random_device()()} << 32}) {}

std::size_t Admission::AddressHash::operator()(std::uint32_t address) const {
    std::uint64_t mixed = (address ^ seed) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 31) ^ (seed >> 17)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>(mixed ^ (mixed >> 29));
}

Admission::~Admission() = default;

// Does nothing for a member that is linked already, so callers need not check. The links are set
// first, while `list.last` still names the old end.
void Admission::append(List& list, Member& member, Order order) {
    Member::Links& links = member._links[order];
    if (links.linked)
        return;
    links = {list.last, nullptr, true};
    (list.last ? list.last->_links[order].next : list.first) = &member;
    list.last = &member;
}

// A missing neighbour means that the member is at an end, and then the list's own pointer is
// changed. So `list` must be the one that the member was put in; another list's ends would be
// overwritten.
void Admission::remove(List& list, Member& member, Order order) {
    Member::Links& links = member._links[order];
    if (!links.linked)
        return;
    (links.previous ? links.previous->_links[order].next : list.first) = links.next;
    (links.next ? links.next->_links[order].previous : list.last) = links.previous;
    links = {};
}

void Admission::prepend(List& list, Member& member, Order order) {
    Member::Links& links = member._links[order];
    if (links.linked)
        return;
    links = {nullptr, list.first, true};
    (list.first ? list.first->_links[order].previous : list.last) = &member;
    list.first = &member;
}

// The address's own limit comes first: a full address gives up its own oldest unfinished member
// and nobody else's. Only then does the total count. Null means that there is room, or that
// everyone who could give way has finished; `admit` tells the two apart.
Admission::Member* Admission::toGiveWayFor(std::uint32_t address) const {
    const auto found = _peers.find(address);
    return found != _peers.end() && found->second.open >= _mostPerAddress ? found->second.unfinished.first
           : _open >= _most                                               ? _unfinished.first
                                                                          : nullptr;
}

void Admission::started(Member& member) {
    member._started = true;
}

bool Admission::admit(Member& member, std::shared_ptr<Member>& displaced, bool* waits) {
    const std::scoped_lock lock(_mutex);
    const auto found = _peers.find(member.address);
    Member* const giving = toGiveWayFor(member.address);
    // With `waits` given, a member that has not started is spared: the newcomer is turned away for
    // now, and nothing has changed.
    if (giving && waits && !giving->_started) {
        *waits = true;
        return false;
    }
    if (giving)
        displaced = displace(*giving);
    else if (_open >= _most || (found != _peers.end() && found->second.open >= _mostPerAddress))
        return false;

    // Looked up afresh, because displacing an address's only member erases its entry and `found`
    // with it, for instance at a limit of 1 per address.
    Peer& peer = _peers[member.address];
    ++peer.open;
    ++_open;
    // The member keeps this pointer until `countOut`, so the map must leave its elements in place
    // when it grows, as `std::unordered_map` does.
    member._peer = &peer;
    append(_unfinished, member, Arrival);
    append(peer.unfinished, member, OwnArrival);
    return true;
}

// A finished member still counts as open until it leaves, but is no longer among the unfinished
// that `admit` and `displaceOldest` choose from. False means that it was counted out before.
bool Admission::finish(Member& member) {
    const std::scoped_lock lock(_mutex);
    if (!member._peer)
        return false;
    remove(_unfinished, member, Arrival);
    remove(member._peer->unfinished, member, OwnArrival);
    remove(holdingOf(member), member, Holding);
    return true;
}

// Puts the member at the end of the unfinished, as if it had just arrived. It joins a holding list
// only if it has a charge to give up.
void Admission::waitsAgain(Member& member, bool givesRoom, bool patient) {
    const std::scoped_lock lock(_mutex);
    if (!member._peer)
        return;
    remove(_unfinished, member, Arrival);
    remove(member._peer->unfinished, member, OwnArrival);
    remove(holdingOf(member), member, Holding);
    append(_unfinished, member, Arrival);
    append(member._peer->unfinished, member, OwnArrival);
    if (givesRoom && member._charged > 0) {
        member._holds = true;
        member._replying = true;
        member._patient = patient;
        member._since = Clock::now();
        append(holdingOf(member), member, Holding);
    }
}

// Gives up the place but keeps the charge, so the bytes stay in `_held` until `leave` or
// `recharge`.
void Admission::leaveHolding(Member& member) {
    const std::scoped_lock lock(_mutex);
    countOut(member);
}

void Admission::leave(Member& member) {
    leaveHolding(member);
    // The exchange returns a charge just once: if `displaceWithItsRoom` took it already, this
    // finds 0. `giveRoom` locks for itself, so it is called with the lock released.
    if (const std::size_t charged = member._charged.exchange(0); charged > 0) {
        _held -= charged;
        giveRoom();
    }
}

void Admission::countOut(Member& member) {
    if (!member._peer)
        return;
    // Clearing the pointer makes a second call do nothing, so giving way and then leaving lowers
    // the counts once. The caller holds the lock.
    Peer& peer = *std::exchange(member._peer, nullptr);
    remove(_unfinished, member, Arrival);
    remove(peer.unfinished, member, OwnArrival);
    remove(holdingOf(member), member, Holding);
    stopsWaiting(member);
    --_open;
    // The entry goes with the last member, so `peer` must not be used after this.
    if (--peer.open == 0)
        _peers.erase(member.address);
}

// Returns shared ownership, so that the caller can deal with the member after the lock is
// released. It may be null, as the checks in `giveRoom` and `makeRoom` allow for.
std::shared_ptr<Admission::Member> Admission::displace(Member& member) {
    countOut(member);
    return member.alive();
}

// Null with `*waits` set means that the oldest has not started yet; null alone means that nobody
// is unfinished.
std::shared_ptr<Admission::Member> Admission::displaceOldest(bool* waits) {
    const std::scoped_lock lock(_mutex);
    if (_unfinished.first && !_unfinished.first->_started) {
        if (waits)
            *waits = true;
        return nullptr;
    }
    return _unfinished.first ? displace(*_unfinished.first) : nullptr;
}

void Admission::waitsOnClient(Member& member, bool patient) {
    if (member._charged == 0)
        return;
    const std::scoped_lock lock(_mutex);
    // A member that is already holding keeps its old `_since`; only `progressed` restarts its
    // time.
    if (!member._peer || !member._links[Arrival].linked || member._links[Holding].linked)
        return;
    member._holds = true;
    member._patient = patient;
    member._since = Clock::now();
    append(holdingOf(member), member, Holding);
}

void Admission::waitsOnServer(Member& member) {
    const std::scoped_lock lock(_mutex);
    stopsHolding(member);
}

void Admission::progressed(Member& member) {
    // Looked at before locking, so that progress costs little for members that hold nothing.
    if (!member._holds)
        return;
    const std::scoped_lock lock(_mutex);
    if (!member._links[Holding].linked)
        return;
    remove(holdingOf(member), member, Holding);
    member._since = Clock::now();
    // Moving to the end with a new time keeps the list in order of `_since`, on which
    // `longestStalled` relies.
    append(holdingOf(member), member, Holding);
}

void Admission::stopsHolding(Member& member) {
    remove(holdingOf(member), member, Holding);
}

// `bytes` is the member's new total, not an addition. With a budget of 1000, 900 held and 100 of
// that its own, asking for 250 needs 150 more; 1050 is too much, so it is refused and nothing
// changes. A decrease is never refused.
bool Admission::charge(Member& member, std::size_t bytes) {
    const std::size_t before = member._charged;
    if (bytes > before) {
        const std::size_t more = bytes - before;
        std::size_t held = _held.load();
        do {
            if (held + more > _budget)
                return false;
        } while (!_held.compare_exchange_weak(held, held + more));
        // What the member held may have been let go meanwhile, by its giving way.
        _held += before - member._charged.exchange(bytes);
    } else {
        recharge(member, bytes);
    }
    return true;
}

// Unlike `charge`, this does not look at the budget, so an increase may take `_held` past it.
void Admission::recharge(Member& member, std::size_t bytes) {
    if (bytes == 0 && std::exchange(member._holds, false)) { // It has nothing left to give way for.
        const std::scoped_lock lock(_mutex);
        remove(holdingOf(member), member, Holding);
    }
    // The turn that it was woken for is over, so its next wait starts at the end of the queue.
    member._wokenOnce = false;
    const std::size_t before = member._charged.exchange(bytes);
    _held += bytes - before; // Wraps round for a decrease, as it should.
    if (bytes < before)
        giveRoom();
}

// True means that the member is queued and `hasRoom` may follow. False means that it is not: it
// has been counted out, wants nothing, or there is room already.
bool Admission::waitForRoom(Member& member, std::size_t bytes, Turn turn) {
    const std::scoped_lock lock(_mutex);
    stopsWaiting(member);
    stopsHolding(member); // It waits on the server now.
    if (!member._peer || bytes == 0)
        return false;
    // Counted as waiting before the budget is looked at: one that lets go of a charge meanwhile, and then finds nobody
    // waiting, has left room that is seen here.
    ++_waiters;
    const std::size_t more = bytes > member._charged ? bytes - member._charged : 0;
    if (_held + more <= _budget) {
        --_waiters;
        return false;
    }
    member._wanted = bytes;
    // One that was woken but still has to wait returns to the front, and so keeps its turn.
    const auto join = member._wokenOnce ? prepend : append;
    member._turn = static_cast<std::uint8_t>(turn);
    join(_waiting[member._turn], member, Waiting);
    // The amount is remembered, because `displaceWithItsRoom` clears the charge before
    // `stopsWaiting` subtracts it from `_heldWaiting`.
    if ((member._waitsHolding = member._charged) > 0) { // In the same order.
        join(_waitingHolding, member, WaitingHolding);
        _heldWaiting += member._waitsHolding;
    }
    return true;
}

// A later turn is reached only when the queues of the earlier ones are empty.
Admission::Member* Admission::firstWaiting() const {
    for (const List& turn : _waiting)
        if (turn.first)
            return turn.first;
    return nullptr;
}

void Admission::stopsWaiting(Member& member) {
    if (!member._links[Waiting].linked)
        return;
    remove(_waiting[member._turn], member, Waiting);
    if (member._links[WaitingHolding].linked) {
        remove(_waitingHolding, member, WaitingHolding);
        _heldWaiting -= member._waitsHolding;
    }
    --_waiters;
}

// Waking reserves nothing: a woken member still has to be charged.
void Admission::giveRoom() {
    if (_waiters == 0)
        return;
    std::vector<std::shared_ptr<Member>> woken;
    {
        const std::scoped_lock lock(_mutex);
        const std::size_t held = _held;
        // Replies can take `_held` past the budget, where a plain subtraction would wrap round to
        // a huge room.
        std::size_t room = held < _budget ? _budget - held : 0;
        // In their turns, and in order in each: one that came later and needs less does not pass the first.
        while (Member* const first = firstWaiting()) {
            const std::size_t more = first->_wanted > first->_charged ? first->_wanted - first->_charged : 0;
            if (more > room)
                break;
            // Those woken have not been charged yet, so their share is set aside here. With 300
            // free and waiters that need 200, 150 and 50, the first is woken, the second does not
            // fit in the remaining 100, and the third stays behind it.
            room -= more;
            first->_wokenOnce = true;
            stopsWaiting(*first);
            if (auto alive = first->alive())
                woken.push_back(std::move(alive));
        }
    }
    // Called without the lock, so that a member can call back in here; the shared pointers keep it
    // alive meanwhile.
    for (const auto& member : woken)
        member->hasRoom();
}

// The result may be `asking` itself, if it has stalled longest and others stand behind it in its
// list.
std::shared_ptr<Admission::Member> Admission::displaceOldestHolder(Member& asking) {
    const std::scoped_lock lock(_mutex);
    Member* const oldest = longestStalled(Clock::now());
    if (!oldest)
        return nullptr;
    if (oldest == &asking && !oldest->_links[Holding].next)
        return nullptr; // Nobody else has room to give.
    return displaceWithItsRoom(*oldest);
}

Admission::Member* Admission::longestStalled(Clock::time_point now) const {
    Member* const request = _holding.first;
    Member* const pausing = _patientHolding.first;
    Member* const reply = _unread.first;
    // A reply is made whole before it is charged, room or not: once such replies have passed the budget, one that
    // waits unread gives way at once, so that those that wait for room are not kept waiting by the replies made since.
    Member* longest = nullptr;
    // Looking at the first of each list is enough, as each is in order of `_since`. With limits of
    // 10 s and 60 s, a request stalled for 12 s is chosen over a patient one at 50 s, whose time
    // is not yet up.
    for (Member* const may : {request && now - request->_since >= _stalled ? request : nullptr,
                              pausing && now - pausing->_since >= _patience ? pausing : nullptr,
                              reply && (now - reply->_since >= _stalled || _held > _budget) ? reply : nullptr})
        if (may && (!longest || may->_since < longest->_since))
            longest = may;
    return longest;
}

std::shared_ptr<Admission::Member> Admission::displaceWithItsRoom(Member& member) {
    // Its room is free at once, for those asking; what it holds goes with it soon after.
    _held -= member._charged.exchange(0);
    return displace(member);
}

// Makes members give way until the first waiter fits or nobody more may be asked, then wakes those
// who fit. The displaced are returned for the caller to close.
std::vector<std::shared_ptr<Admission::Member>> Admission::makeRoom() {
    std::vector<std::shared_ptr<Member>> displaced;
    if (_waiters == 0)
        return displaced;
    {
        const std::scoped_lock lock(_mutex);
        const auto now = Clock::now();
        while (Member* const first = firstWaiting()) {
            const std::size_t more = first->_wanted > first->_charged ? first->_wanted - first->_charged : 0;
            if (_held + more <= _budget)
                break; // It is told below.
            Member* const stalled = longestStalled(now);
            // The last of the waiters that hold something gives way if the first could not fit
            // even with everything released by those not waiting. With a budget of 100, a first
            // that holds 30 and wants 60, and another that holds 50: 80 - 30 + 60 = 110, so the
            // other goes.
            Member* const last = _waitingHolding.last;
            std::shared_ptr<Member> giving;
            if (stalled)
                giving = displaceWithItsRoom(*stalled);
            else if (last && last != first && _heldWaiting - first->_waitsHolding + first->_wanted > _budget)
                giving = displaceWithItsRoom(*last); // Else the first would wait for it, and it for the first.
            else
                break;
            if (giving)
                displaced.push_back(std::move(giving));
        }
    }
    giveRoom();
    return displaced;
}

// A lower limit displaces nobody by itself; it counts from the next `admit`.
void Admission::setMost(std::size_t most) {
    const std::scoped_lock lock(_mutex);
    _most = std::max<std::size_t>(most, 1);
}

std::size_t Admission::open() const {
    const std::scoped_lock lock(_mutex);
    return _open;
}

std::size_t Admission::addresses() const {
    const std::scoped_lock lock(_mutex);
    // Addresses with at least one open member, since `countOut` erases the rest.
    return _peers.size();
}

} // namespace server
