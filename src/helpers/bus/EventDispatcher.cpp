/*
 * Keeps one handler list per message id, with separate tables for plain messages and for queries,
 * and calls the matching list synchronously. The two shared helpers work on either table.
 */
#include "helpers/bus/EventDispatcher.h"

namespace Tarvend {

namespace {

void removeFrom(auto& handlers, int msgId, const auto& handler) {
    const auto entry = handlers.find(msgId);
    if (entry == handlers.end())
        return;
    entry->second.remove(handler);
    if (entry->second.empty())
        handlers.erase(entry);
}

// `result` is empty for a plain message and a single `MsgData` for a query, passed by reference so
// that the handlers share it. An id without handlers is passed over silently.
void deliver(const auto& handlers, const Message& msg, auto&... result) {
    if (const auto entry = handlers.find(msg.id); entry != handlers.end())
        entry->second(msg, result...);
}

} // namespace

void EventDispatcher::addHandler(int msgId, EventWithoutResultHandler handler) {
    // The first handler of an id creates its list here.
    _eventHandlers[msgId].add(std::move(handler));
}

void EventDispatcher::removeHandler(int msgId, const EventWithoutResultHandler& handler) {
    removeFrom(_eventHandlers, msgId, handler);
}

void EventDispatcher::trigger(const Message& msg) const {
    deliver(_eventHandlers, msg);
}

void EventDispatcher::addQueryHandler(int msgId, EventWithResultHandler handler) {
    _queryHandlers[msgId].add(std::move(handler));
}

void EventDispatcher::removeQueryHandler(int msgId, const EventWithResultHandler& handler) {
    removeFrom(_queryHandlers, msgId, handler);
}

void EventDispatcher::trigger(const Message& msg, MsgData& result) const {
    deliver(_queryHandlers, msg, result);
}

} // namespace Tarvend
