#include "server/Admission.h"

#include "support/Timing.h"

#include <gmock/gmock.h>

#include <chrono>
#include <deque>
#include <unordered_map>
#include <vector>

namespace server {
namespace {

using Tarvend::Quellmoor::fastestOf;
using Tarvend::Quellmoor::isWithin;

/// A connection that notes when it is told to give way.
class Held final : public Admission::Member, public std::enable_shared_from_this<Held> {
public:
    using Member::Member;
    void giveWay() override { toldToGiveWay = true; }
    std::shared_ptr<Member> alive() override { return weak_from_this().lock(); }
    void hasRoom() override { ++toldOfRoom; }
    bool toldToGiveWay = false;
    int toldOfRoom = 0;
};

constexpr std::uint32_t First = 1, Second = 2, Third = 3;

class AdmissionRuleTest : public testing::Test {
protected:
    /// Admits a new connection from that address, and reads it once unless told not to; empty when it is refused.
    /// One it displaced is told to give way.
    std::shared_ptr<Held> arrive(std::uint32_t address, bool read = true) {
        auto member = std::make_shared<Held>(address);
        std::shared_ptr<Admission::Member> displaced;
        if (!admission.admit(*member, displaced))
            return nullptr;
        if (displaced)
            displaced->giveWay();
        if (read)
            admission.started(*member);
        return kept.emplace_back(member);
    }

    Admission admission{4, 3, 100, {}};
    std::deque<std::shared_ptr<Held>> kept;
};

TEST_F(AdmissionRuleTest, TheOldestUnfinishedGivesWayWhateverItHasSent) {
    const auto oldest = arrive(First), second = arrive(First), third = arrive(Second);
    arrive(Second);
    admission.recharge(*oldest, 10); // It has sent something: it gives way all the same.
    admission.finish(*second);       // Its request has come whole: it stays.

    ASSERT_TRUE(arrive(Second));
    EXPECT_TRUE(oldest->toldToGiveWay);
    EXPECT_EQ(admission.open(), 4u);
    EXPECT_EQ(admission.held(), 10u) << "what it holds counts until it has gone";
    admission.leave(*oldest);
    EXPECT_EQ(admission.held(), 0u);

    // The next oldest unfinished is the third: the finished second is passed over.
    ASSERT_TRUE(arrive(First));
    EXPECT_FALSE(second->toldToGiveWay);
    EXPECT_TRUE(third->toldToGiveWay);
}

TEST_F(AdmissionRuleTest, ANewcomerWaitsRatherThanPushOutOneThatHasNotBeenReadYet) {
    // A request that came with its connection, accepted just ahead of a flood that sends nothing.
    const auto request = arrive(First, false);
    for (int count = 0; count < 3; ++count)
        arrive(Second);
    const auto newcomer = std::make_shared<Held>(Third);
    std::shared_ptr<Admission::Member> displaced;
    bool waits = false;
    EXPECT_FALSE(admission.admit(*newcomer, displaced, &waits));
    EXPECT_TRUE(waits);
    EXPECT_EQ(admission.open(), 4u) << "nothing is done";
    waits = false;
    EXPECT_FALSE(admission.displaceOldest(&waits)) << "not even for want of descriptors";
    EXPECT_TRUE(waits);

    admission.started(*request); // Read at last, and whole.
    admission.finish(*request);
    waits = false;
    EXPECT_TRUE(admission.admit(*newcomer, displaced, &waits));
    EXPECT_FALSE(waits);
    EXPECT_FALSE(request->toldToGiveWay);
    EXPECT_EQ(displaced, kept[1]) << "the oldest unfinished after it";
    admission.leave(*newcomer);
}

TEST_F(AdmissionRuleTest, AFullAddressGivesWayFromItsOwnAndIsRefusedWhenItHasNoneToGive) {
    const auto other = arrive(Second);
    std::vector<std::shared_ptr<Held>> own{arrive(First), arrive(First), arrive(First)};
    ASSERT_TRUE(arrive(First));
    EXPECT_FALSE(other->toldToGiveWay) << "another address is older, but the full one gives way from its own";
    EXPECT_TRUE(own[0]->toldToGiveWay);

    for (const auto& member : kept)
        if (member->address == First && !member->toldToGiveWay)
            admission.finish(*member);
    EXPECT_FALSE(arrive(First)) << "nothing of its own is unfinished";
    EXPECT_TRUE(arrive(Second));
}

TEST_F(AdmissionRuleTest, TheBudgetCountsEveryByteAndOneThatHoldsWithoutProgressGivesWayForRoomAtOnce) {
    const auto silent = arrive(First), holder = arrive(First), newer = arrive(Second);
    admission.recharge(*holder, 60); // What it has come to hold counts, room or not.
    admission.waitsOnClient(*holder);
    EXPECT_FALSE(admission.charge(*newer, 41));
    EXPECT_TRUE(admission.charge(*newer, 40)); // Room for what it is about to read.
    admission.recharge(*newer, 70);
    EXPECT_EQ(admission.held(), 130u);
    EXPECT_FALSE(admission.charge(*silent, 1));

    // Only one that holds bytes and waits on its client can make room, and never the one asking.
    const auto displaced = admission.displaceOldestHolder(*newer);
    EXPECT_EQ(displaced, holder);
    EXPECT_EQ(admission.displaceOldestHolder(*newer), nullptr) << "it is reading";
    admission.leave(*holder);
    EXPECT_EQ(admission.held(), 70u);
    EXPECT_TRUE(admission.charge(*newer, 10)) << "a decrease always has room";
    EXPECT_EQ(admission.held(), 10u);

    // One that has let go of all it held makes no room.
    const auto emptied = arrive(Second);
    admission.recharge(*emptied, 3);
    admission.waitsOnClient(*emptied);
    admission.recharge(*emptied, 0);
    EXPECT_EQ(admission.displaceOldestHolder(*newer), nullptr);

    // The one asking gives way itself when it has held without progress for the longest, and its room goes at once.
    admission.recharge(*silent, 5);
    admission.waitsOnClient(*silent);
    admission.waitsOnClient(*newer);
    EXPECT_EQ(admission.displaceOldestHolder(*silent), silent);
    EXPECT_EQ(admission.displaceOldestHolder(*newer), nullptr) << "nobody else has room to give";
    EXPECT_EQ(admission.held(), 10u);
}

TEST_F(AdmissionRuleTest, OnlyOneThatWaitsOnItsClientWithoutProgressGivesWayForRoom) {
    // Each state in which a connection holds bytes, as its connection tells the admission of it.
    const std::pair<const char*, void (*)(Admission&, Held&)> onClient[]{
        {"its request waits for its client to send more",
         [](Admission& rule, Held& held) { rule.waitsOnClient(held); }},
        {"its reply waits for its client to take it", [](Admission& rule, Held& held) { rule.waitsAgain(held, true); }},
    };
    const std::pair<const char*, void (*)(Admission&, Held&)> onServer[]{
        {"it is reading what has come", [](Admission&, Held&) {}},
        {"it waits for room", [](Admission& rule, Held& held) { EXPECT_TRUE(rule.waitForRoom(held, 1000)); }},
        {"it waited on its client, and now waits for room",
         [](Admission& rule, Held& held) {
             rule.waitsOnClient(held);
             EXPECT_TRUE(rule.waitForRoom(held, 1000));
         }},
        {"it waits for a handler", [](Admission& rule, Held& held) { rule.waitsAgain(held, false); }},
        {"it is in a handler's hands", [](Admission& rule, Held& held) { rule.finish(held); }},
        {"it has let go of all it held",
         [](Admission& rule, Held& held) {
             rule.waitsOnClient(held);
             rule.recharge(held, 0);
         }},
    };
    const auto tried = [](const auto& put, bool stalledLongEnough) {
        Admission rule(10, 10, 100, stalledLongEnough ? Admission::Clock::duration{} : std::chrono::hours(1));
        const auto held = std::make_shared<Held>(First), asking = std::make_shared<Held>(Second);
        std::shared_ptr<Admission::Member> displaced;
        rule.admit(*held, displaced);
        rule.admit(*asking, displaced);
        rule.recharge(*held, 60);
        rule.recharge(*asking, 30);
        put(rule, *held);
        const bool gaveWay = rule.displaceOldestHolder(*asking) == held;
        rule.leave(*held);
        rule.leave(*asking);
        return gaveWay;
    };
    for (const auto& [name, put] : onClient) {
        EXPECT_TRUE(tried(put, true)) << name;
        EXPECT_FALSE(tried(put, false)) << name << ", but made progress a moment ago";
    }
    for (const auto& [name, put] : onServer)
        EXPECT_FALSE(tried(put, true)) << name;
}

TEST_F(AdmissionRuleTest, OnceRepliesHavePassedTheBudgetOneWaitingUnreadGivesWayAtOnce) {
    Admission rule(10, 10, 100, std::chrono::hours(1));
    const auto request = std::make_shared<Held>(First), reply = std::make_shared<Held>(First),
               asking = std::make_shared<Held>(Second);
    std::shared_ptr<Admission::Member> displaced;
    for (const auto& member : {request, reply, asking})
        rule.admit(*member, displaced);
    rule.recharge(*request, 40);
    rule.waitsOnClient(*request);
    rule.recharge(*reply, 40);
    rule.waitsAgain(*reply, true);
    rule.recharge(*asking, 10);
    EXPECT_EQ(rule.displaceOldestHolder(*asking), nullptr) << "within the budget, each has its time";
    rule.recharge(*asking, 30); // Made whole, room or not.
    EXPECT_EQ(rule.displaceOldestHolder(*asking), reply) << "a request that waits on its client keeps its time";
    for (const auto& member : {request, reply, asking})
        rule.leave(*member);
}

TEST_F(AdmissionRuleTest, OneThatMadeProgressGivesWayAfterThoseThatMadeNone) {
    const auto sending = arrive(First), silent = arrive(Second), asking = arrive(Third);
    for (const auto& member : {sending, silent}) {
        admission.recharge(*member, 40);
        admission.waitsOnClient(*member);
    }
    admission.waitsOnClient(*sending); // Again, having taken in too little to count.
    admission.progressed(*sending);
    EXPECT_EQ(admission.displaceOldestHolder(*asking), silent);
    EXPECT_EQ(admission.displaceOldestHolder(*asking), sending);
}

TEST_F(AdmissionRuleTest, ThoseThatWaitForRoomHaveItMadeAndNeverWaitOnEachOther) {
    const auto stalled = arrive(First), first = arrive(Second), later = arrive(Third);
    admission.recharge(*stalled, 50);
    admission.waitsOnClient(*stalled);
    admission.recharge(*first, 10);
    admission.recharge(*later, 30);
    ASSERT_TRUE(admission.waitForRoom(*first, 40));
    ASSERT_TRUE(admission.waitForRoom(*later, 70));

    // The one that held without progress gives way, and the first is told of its room.
    auto displaced = admission.makeRoom();
    EXPECT_EQ(displaced, std::vector<std::shared_ptr<Admission::Member>>{stalled});
    EXPECT_EQ(first->toldOfRoom, 1);
    EXPECT_EQ(later->toldOfRoom, 0);
    admission.leave(*stalled);

    // The first has what it waited for, and the later one waits for the first to let go of it: that is no deadlock.
    admission.recharge(*first, 40);
    EXPECT_TRUE(admission.makeRoom().empty());
    // But then the first waits for more, behind the later one, and each would wait for the other: the one that began
    // to wait last gives way.
    ASSERT_TRUE(admission.waitForRoom(*first, 75));
    displaced = admission.makeRoom();
    EXPECT_EQ(displaced, std::vector<std::shared_ptr<Admission::Member>>{first});
    EXPECT_EQ(later->toldOfRoom, 1);
    EXPECT_EQ(admission.held(), 30u);
}

TEST_F(AdmissionRuleTest, ARequestOrReplyThatWaitsGivesWayAfterThoseThatCameBeforeIt) {
    const auto queued = arrive(First), unfinished = arrive(Second), replying = arrive(Third);
    admission.finish(*arrive(Third)); // In a handler's hands.
    admission.recharge(*queued, 10);
    admission.waitsAgain(*queued, false); // Whole, and waiting for a handler.
    admission.recharge(*replying, 20);
    admission.waitsAgain(*replying, true); // Its reply waits for its client to read it.

    ASSERT_TRUE(arrive(Second));
    EXPECT_TRUE(unfinished->toldToGiveWay) << "it came before the others began to wait";
    admission.finish(*kept.back());
    ASSERT_TRUE(arrive(Second));
    EXPECT_TRUE(queued->toldToGiveWay);
    EXPECT_FALSE(admission.finish(*queued)) << "a handler leaves it alone once it has given way";

    // Only one that waits on its client gives way for room.
    const auto asking = kept.back();
    EXPECT_EQ(admission.displaceOldestHolder(*asking), replying);
}

TEST_F(AdmissionRuleTest, ThoseThatWaitForRoomAreToldInTheirTurnOnceItIsGivenBack) {
    const auto busy = arrive(First), first = arrive(Second), second = arrive(Third), third = arrive(Third);
    admission.recharge(*busy, 90);
    admission.finish(*busy); // In a handler's hands: it gives no room until it lets go.
    EXPECT_FALSE(admission.waitForRoom(*first, 10)) << "there is room for it now";
    ASSERT_TRUE(admission.waitForRoom(*first, 40));
    ASSERT_TRUE(admission.waitForRoom(*second, 20));
    ASSERT_TRUE(admission.waitForRoom(*third, 15));

    admission.recharge(*busy, 70); // Room for the third alone: it does not pass those before it.
    EXPECT_EQ(first->toldOfRoom + second->toldOfRoom + third->toldOfRoom, 0);
    admission.recharge(*busy, 50);
    EXPECT_EQ(first->toldOfRoom, 1);
    EXPECT_EQ(second->toldOfRoom, 0) << "what is left is the first's";
    // The first finds its room taken meanwhile, and waits again ahead of the others.
    admission.recharge(*busy, 90);
    ASSERT_TRUE(admission.waitForRoom(*first, 40));
    admission.recharge(*busy, 50);
    EXPECT_EQ(first->toldOfRoom, 2);
    EXPECT_EQ(second->toldOfRoom, 0);
    admission.leave(*busy);
    EXPECT_EQ(second->toldOfRoom, 1);
    EXPECT_EQ(third->toldOfRoom, 1);

    // One that goes, or is answered, while it waits holds nobody's turn.
    admission.recharge(*first, 100);
    ASSERT_TRUE(admission.waitForRoom(*second, 20));
    ASSERT_TRUE(admission.waitForRoom(*third, 10));
    admission.leave(*second);
    EXPECT_FALSE(admission.waitForRoom(*third, 0));
    admission.recharge(*first, 0);
    EXPECT_EQ(second->toldOfRoom + third->toldOfRoom, 2) << "neither is told again";
}

TEST_F(AdmissionRuleTest, APieceOfAHeadHasItsRoomFirstAndThenARequestWhoseBodyHasCome) {
    const auto busy = arrive(First), later = arrive(Second), ready = arrive(Third), piece = arrive(Third);
    admission.recharge(*busy, 95);
    admission.finish(*busy);
    ASSERT_TRUE(admission.waitForRoom(*later, 40, Admission::Turn::Later));
    ASSERT_TRUE(admission.waitForRoom(*ready, 30, Admission::Turn::Ready));
    ASSERT_TRUE(admission.waitForRoom(*piece, 10, Admission::Turn::Piece));
    admission.recharge(*busy, 50);
    EXPECT_EQ(piece->toldOfRoom, 1);
    EXPECT_EQ(ready->toldOfRoom, 1);
    EXPECT_EQ(later->toldOfRoom, 0) << "what is left is less than it waits for";
    admission.leave(*busy);
    EXPECT_EQ(later->toldOfRoom, 1);
}

TEST_F(AdmissionRuleTest, ARequestWhoseClientHasGoneHoldsItsBytesUntilTheHandlerLetsGo) {
    const auto queued = arrive(First), waiting = arrive(Second);
    admission.recharge(*queued, 90);
    admission.finish(*queued);
    ASSERT_TRUE(admission.waitForRoom(*waiting, 40));

    admission.leaveHolding(*queued); // Its client has gone; its request is still in the handlers' queue.
    EXPECT_EQ(admission.open(), 1U) << "it is counted out";
    EXPECT_EQ(admission.held(), 90U) << "but its bytes are still held";
    EXPECT_EQ(waiting->toldOfRoom, 0);
    admission.leave(*queued); // The handler has let go of it.
    EXPECT_EQ(admission.held(), 0U);
    EXPECT_EQ(waiting->toldOfRoom, 1);
}

TEST_F(AdmissionRuleTest, AddressesChosenToShareABucketCostNoMoreThanOthers) {
    constexpr std::uint32_t Count = 20000;
    // As many buckets as a table of that many addresses has: chosen addresses that are all multiples of it would
    // share one bucket if the table used their plain values.
    std::unordered_map<std::uint32_t, int> sized;
    for (std::uint32_t key = 0; key < Count; ++key)
        sized.emplace(key, 0);
    const auto buckets = static_cast<std::uint32_t>(sized.bucket_count());
    const auto timed = [&](std::uint32_t step) {
        return fastestOf([&] {
            Admission many(2 * Count, Count, 100, {});
            std::vector<std::unique_ptr<Held>> members;
            for (std::uint32_t number = 0; number < Count; ++number) {
                std::shared_ptr<Admission::Member> displaced;
                EXPECT_TRUE(many.admit(*members.emplace_back(std::make_unique<Held>(number * step)), displaced));
            }
            for (const auto& member : members)
                many.leave(*member);
        });
    };
    // Those that share one bucket took three hundred times as long.
    EXPECT_TRUE(isWithin(5, timed(buckets), timed(1), "for as many plain addresses"));
}

TEST_F(AdmissionRuleTest, AnAddressIsForgottenOnceItHoldsNothing) {
    for (std::uint32_t address = 10; address < 1000; ++address) {
        const auto member = arrive(address);
        admission.leave(*member);
        admission.leave(*member); // Again, as its destruction does.
    }
    const auto staying = arrive(First);
    ASSERT_TRUE(admission.displaceOldest());
    EXPECT_EQ(admission.addresses(), 0u);
    EXPECT_EQ(admission.open(), 0u);
    admission.leave(*staying);
    EXPECT_EQ(admission.open(), 0u);
}

} // namespace
} // namespace server
