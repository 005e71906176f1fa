/*
 * Exercises the fixed-size containers at their limits and the object pools under random use. The
 * containers answer a full, empty or out-of-range access with a refusal or a zero value instead of
 * an error. The pool tests run once for each pool type and share a maker that owns the objects
 * made, so what is lent and what is idle can be checked against the number created.
 */
#include "helpers/containers/DoubleQueue.h"
#include "helpers/containers/FixedKeyedList.h"
#include "helpers/containers/FixedQueue.h"
#include "helpers/containers/Helper.h"
#include "helpers/containers/ObjectPool.h"

#include <gmock/gmock.h>

#include <deque>
#include <set>

namespace Tarvend {
namespace {

using testing::ElementsAre;

TEST(Containers, AFixedQueueRefusesWhenFullAndWraps) {
    FixedQueue<int> queue;
    queue.initialize(3);
    for (int value : {1, 2, 3, 4})
        queue.enqueue(value);
    // A braced list is evaluated from left to right, so the calls with side effects happen in the
    // order written.
    EXPECT_THAT((std::array{queue.dequeue(), queue.dequeue()}), ElementsAre(1, 2));
    queue.enqueue(5);
    // With 1 and 2 gone, 5 and 6 take the freed slots and the queue holds 3, 5, 6. Index 1 is then
    // 5, counted from the head and not from the start of the storage.
    queue.enqueue(6);
    queue.set(1, 50);
    // Index 3 lies past the end, so the write is ignored, and reading there or at -1 gives 0.
    queue.set(3, 99);
    EXPECT_THAT((std::array{queue[-1], queue[0], queue[1], queue[2], queue[3]}), ElementsAre(0, 3, 50, 6, 0));
}

TEST(Containers, ADoubleQueueWorksAtBothEnds) {
    Quellmoor::DoubleQueue<char> queue;
    queue.initialize(4);
    EXPECT_EQ(queue.dequeueTail(), 0);
    for (char value : {'a', 'b', 'c'})
        queue.enqueueTail(value);
    queue.enqueueHead('z');
    // The queue already holds z, a, b, c and is full, so 'y' is refused.
    queue.enqueueHead('y');
    // The reads and removals run in this order. After 'c' and 'z' are taken out, a and b remain,
    // and an offset of 2 from the tail falls outside.
    EXPECT_THAT((std::array{queue.Head(), queue.offsetFromHead(1), queue.offsetFromTail(1), queue.dequeueTail(),
                            queue.Tail(), queue.dequeueHead(), queue.offsetFromTail(2)}),
                ElementsAre('z', 'a', 'b', 'c', 'b', 'z', 0));
}

TEST(Containers, AKeyedListFindsByKeyAndFillsGapsFromItsEnd) {
    FixedKeyedList<char, int> list;
    list.initialize(3);
    for (char key : {'a', 'b', 'c', 'd'})
        list.pushBack(key, key - 'a' + 1);
    // The last entry moves into the gap, so c, b remains and the order is not kept. The key 'd'
    // was refused by the full list and reads as 0.
    list.removeAt(0);
    EXPECT_THAT(list.Keys(), ElementsAre('c', 'b', 0));
    EXPECT_THAT((std::array{list['b'], list['a'], list['d'], list.at(0), list.at(2)}), ElementsAre(2, 0, 0, 3, 0));
}

TEST(Containers, ListsAreRearranged) {
    std::string list = "abcd";
    // The end is exclusive: "bcd" becomes "cdb", with the first letter going to the back, which
    // gives "acdb" before the swap.
    Helper::shiftLeftByOne(list, 1, 4);
    Helper::swap(list, 0, 1);
    EXPECT_EQ(list, "cadb");

    std::set<std::string> orders;
    // Four letters have 24 orders. With a fair shuffle, the chance that one of them is still
    // missing after 500 rounds is about one in seventy million.
    for (int i = 0; i < 500; ++i) {
        Helper::shuffle(list);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 24u);
}

struct Spark : IPoolable {
    bool lit = false;

    bool InUse() const override { return lit; }
    void resetPoolingState() override { lit = false; }
};

struct SparkMaker : PoolableAllocatorBase {
    // A deque keeps its elements in place when it grows at the end, so references handed out
    // earlier stay valid.
    std::deque<Spark> made;

    IPoolable& allocate(Ref<Object>) override { return made.emplace_back(); }
};

template <class Pool>
struct Pools : testing::Test {
    Pools() {
        // The allocator has to be set before the pool is filled.
        pool.allocator = &maker;
        pool.reinitialize();
    }

    SparkMaker maker;
    Pool pool;
};
using PoolTypes = testing::Types<ObjectPool, NonTrackingObjectPool>;
TYPED_TEST_SUITE(Pools, PoolTypes);

TYPED_TEST(Pools, NeverLendOneObjectTwice) {
    Random random(1);
    std::vector<IPoolable*> lent;
    for (int turn = 0; turn < 2000; ++turn) {
        // Fetching slightly more often than returning lets the number of lent objects drift
        // upwards, so the pool has to grow along the way.
        if (lent.empty() || random.value() < 0.52f) {
            auto& spark = static_cast<Spark&>(this->pool.fetch());
            // An object that is still lent has its flag set and would fail here. Returned ones
            // must have been reset before they come out again.
            ASSERT_FALSE(std::exchange(spark.lit, true)) << turn;
            lent.push_back(&spark);
        } else {
            // Moving a random object to the back makes the returns come in an order unrelated to
            // the fetches.
            std::swap(random.pick(lent), lent.back());
            this->pool.pushBack(*lent.back());
            lent.pop_back();
        }
    }
    EXPECT_EQ(this->pool.idleCount() + lent.size(), this->maker.made.size());
}

TYPED_TEST(Pools, FetchAsManyAsFitAndGrowBySteps) {
    std::array<IPoolable*, 5> buffer{};
    // From offset 3 only two places are left in the buffer of five, so two of the four asked for
    // are lent.
    EXPECT_EQ(this->pool.fetch(buffer, 4, 3), 2);
    EXPECT_EQ(this->pool.fetch(buffer, 3, 0), 3);
    EXPECT_EQ(this->pool.capacity(), 8);
    this->pool.pushBack(buffer, 2);
    // Five of eight are lent and two come back, which leaves 3 + 2 = 5 idle.
    EXPECT_EQ(this->pool.idleCount(), 5);
    // Only the tracking pool knows what it has lent, so only there does a reset call back the
    // three still out.
    if constexpr (std::is_same_v<TypeParam, ObjectPool>) {
        this->pool.reset();
        EXPECT_EQ(this->pool.idleCount(), 8);
    }
}

} // namespace
} // namespace Tarvend
