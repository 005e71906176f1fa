/*
 * Pins down the order and timing in which the event bus calls its handlers, and how pooled
 * messages are lent and returned. A listener writes a letter for each call, so one string shows
 * who was called and in which order. The last test sends the same kind of signal through
 * components on a scene object, with the app running.
 */
#include "helpers/bus/EventDispatcher.h"
#include "helpers/bus/TriggerMessage.h"
#include "support/Fixtures.h"

#include <set>

namespace Tarvend {
namespace {

struct Listener : Tracked {
    std::string heard;

    void first(const Message& msg) { heard += fmt::format("a{}", msg.data.iv); }
    void second() { heard += 'b'; }
    // Doubling before adding makes the outcome depend on the result handed in, so a handler that
    // got a fresh result would be noticed.
    void doubleResult(const Message& msg, MsgData& result) { result.iv = result.iv * 2 + msg.data.iv; }
};

TEST(Bus, ChangesDuringADeliveryCountFromTheNext) {
    EventDispatcher bus;
    Listener listener;
    // This handler runs first and changes the list in the middle of the delivery. The removed one
    // is still called and the added one is not yet.
    bus.addHandler(1, listener, [&] {
        bus.removeHandler(1, listener, &Listener::first);
        bus.addHandler(1, listener, &Listener::second);
    });
    bus.addHandler(1, listener, &Listener::first);

    bus.trigger({.id = 1, .data = {.iv = 7}});
    bus.trigger({.id = 2});
    EXPECT_EQ(listener.heard, "a7");
    bus.trigger({.id = 1});
    // The second delivery adds another registration of the same method, yet 'b' appears once,
    // since that one too counts only from the next.
    EXPECT_EQ(listener.heard, "a7b");
}

TEST(Bus, ARemovalTakesTheLaterOfTwoRegistrations) {
    EventDispatcher bus;
    Listener listener;
    bus.addHandler(1, listener, &Listener::second);
    bus.addHandler(1, listener, &Listener::first);
    bus.addHandler(1, listener, &Listener::second);
    bus.removeHandler(1, listener, &Listener::second);
    bus.trigger({.id = 1});
    // With the last registration gone, the order is b, then a. Had the first one been removed, the
    // text would be "a0b".
    EXPECT_EQ(listener.heard, "ba0");
}

TEST(Bus, AQueryPassesItsResultFromHandlerToHandler) {
    EventDispatcher bus;
    Listener one, other;
    bus.addQueryHandler(1, {one, &Listener::doubleResult});
    bus.addQueryHandler(1, {other, &Listener::doubleResult});
    MsgData result;
    bus.trigger({.id = 1, .data = {.iv = 1}}, result);
    // From 0 the first handler makes 0 * 2 + 1 = 1 and the second 1 * 2 + 1 = 3. Later the one
    // left turns 3 into 3 * 2 + 0 = 6.
    EXPECT_EQ(result.iv, 3);
    bus.removeQueryHandler(1, {one, &Listener::doubleResult});
    bus.trigger({.id = 1}, result);
    EXPECT_EQ(result.iv, 6);
}

TEST(Bus, PooledMessagesStayPutWhileThePoolGrowsAndComeBackEmpty) {
    EventPool pool;
    pool.initialize(16, 16);
    Message* first = pool.fetch(100);
    first->data.iv = 5;
    std::set<Message*> out{first};
    // With the message above these are 17, one more than the pool holds, so it grows by its step
    // of 16. The set would be smaller if a message were lent twice.
    for (int id = 0; id < 16; ++id)
        out.insert(pool.fetch(id));
    EXPECT_EQ(out.size(), 17u);
    EXPECT_EQ(pool.capacity(), 32);
    EXPECT_EQ(first->id, 100);

    // Releasing sets the caller's pointer to null, so a copy is needed to look at the emptied
    // message.
    const Message* released = first;
    pool.release(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(released->data.iv, 0);
    pool.releaseAll();
    EXPECT_EQ(pool.available(), 32);
}

using BusComponents = Quellmoor::GameTest;

TEST_F(BusComponents, AListenerHearsWiringAndClipsUntilItIsFirstDisabled) {
    constexpr EventAsset Signal{1000};
    startOnMap();
    Listener listener;
    Object& object = Object::create("Wiring");
    auto& ears = object.add<EventAssetListener>();
    ears.listen(Signal, {listener, &Listener::second});
    auto& clipEvents = object.add<AnimationVantorEventDispatcher>();
    clipEvents.events = {{"ring"}};
    clipEvents.events[0].toInvoke.add(object.add<TriggerMessage>().firing(Signal));
    step();

    clipEvents.onVantorAnimationEvent("ring");
    // No event has this name, so nothing is fired. The second 'b' comes from the line below.
    clipEvents.onVantorAnimationEvent("other");
    object.add<AnimationEventDispatcher>().onAnimationEvent(Signal);
    EXPECT_EQ(listener.heard, "bb");

    ears.setEnabled(false);
    // Enabling again does not bring the registration back: the listener stays deaf after it was
    // disabled once.
    ears.setEnabled(true);
    step();
    clipEvents.onVantorAnimationEvent("ring");
    EXPECT_EQ(listener.heard, "bb");
}

} // namespace
} // namespace Tarvend
