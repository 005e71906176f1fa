/*
 * Owns the messages in a deque and hands them out through a stack of idle pointers, which is
 * refilled in steps when it runs out.
 */
#include "helpers/bus/EventPool.h"

namespace Tarvend {

void EventPool::initialize(int capacity, int expandStep) {
    // At least one, so that `fetch` finds a message after growing.
    _expandStep = std::max(expandStep, 1);
    _messages.clear();
    _idle.clear();
    grow(capacity);
}

Message* EventPool::fetch(int msgId, Ref<Tracked> sender) {
    if (_idle.empty())
        grow(_expandStep);
    Message* msg = _idle.back();
    _idle.pop_back();
    msg->id = msgId;
    msg->sender = sender;
    return msg;
}

void EventPool::release(Message*& msg) {
    putBack(*std::exchange(msg, nullptr));
}

void EventPool::releaseAll() {
    // Every message is put back below, so an idle one left here would be listed twice.
    _idle.clear();
    for (Message& msg : _messages)
        putBack(msg);
}

void EventPool::grow(int count) {
    // Growing a deque at its end leaves the earlier pointers valid.
    for (int i = 0; i < count; ++i)
        putBack(_messages.emplace_back());
}

void EventPool::putBack(Message& msg) {
    resetMessageData(msg);
    msg.inUse = false;
    _idle.push_back(&msg);
}

} // namespace Tarvend
