#pragma once

#include "helpers/bus/Message.h"

#include <deque>

namespace Tarvend {

/// Reusable messages, so that firing allocates nothing. It grows when all are out, and none ever moves.
class EventPool {
public:
    void initialize(int capacity, int expandStep);

    /// A message with an empty payload, to be released exactly once.
    Message* fetch(int msgId, Ref<Tracked> sender = {});
    /// Takes the message back and empties the caller's pointer.
    void release(Message*& msg);
    /// Only for a moment when nobody holds a pooled message.
    void releaseAll();

    static void resetMessageData(Message& msg) { msg.data = {}; }

    int capacity() const { return static_cast<int>(_messages.size()); }
    int available() const { return static_cast<int>(_idle.size()); }

private:
    void grow(int count);
    void putBack(Message& msg);

    int _expandStep = 1;
    std::deque<Message> _messages;
    std::vector<Message*> _idle;
};

} // namespace Tarvend
