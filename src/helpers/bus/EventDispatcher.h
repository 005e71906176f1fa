#pragma once

#include "helpers/bus/EventPool.h"
#include "helpers/bus/GameEvents.h"

#include <unordered_map>

namespace Tarvend {

/// The message bus: delivers a message at once to the handlers of its id, in the order they were added.
/// Handlers added or removed during a delivery count from the next one. A handler goes with its receiver.
///
///     events.addHandler(GameEvents::Retry, this, &Level::_cmdRetry); // takes a `const Message&`, or nothing
class EventDispatcher : public Tracked {
public:
    using EventWithoutResultHandler = Callback<const Message&>;
    using EventWithResultHandler = Callback<const Message&, MsgData&>;

    /// Where firers take their messages from.
    EventPool* pool = nullptr;

    void addHandler(int msgId, EventWithoutResultHandler handler);
    /// Removes the last registration of that receiver and operation.
    void removeHandler(int msgId, const EventWithoutResultHandler& handler);
    void trigger(const Message& msg) const;

    template <class Receiver, class Operation>
    void addHandler(int msgId, Receiver&& receiver, Operation operation) {
        addHandler(msgId, EventWithoutResultHandler(receiver, std::move(operation)));
    }
    template <class Receiver, class Operation>
    void removeHandler(int msgId, Receiver&& receiver, Operation operation) {
        removeHandler(msgId, EventWithoutResultHandler(receiver, operation));
    }

    // Queries: every handler sees what the earlier ones wrote into the result.
    void addQueryHandler(int msgId, EventWithResultHandler handler);
    void removeQueryHandler(int msgId, const EventWithResultHandler& handler);
    void trigger(const Message& msg, MsgData& result) const;

private:
    std::unordered_map<int, Event<const Message&>> _eventHandlers;
    std::unordered_map<int, Event<const Message&, MsgData&>> _queryHandlers;
};

} // namespace Tarvend
