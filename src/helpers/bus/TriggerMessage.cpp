/*
 * Connects scene wiring and clips to the game's message bus. Firing goes through `quickEvent` of
 * the game instance, which must exist by then; listening registers one shared handler per entry,
 * which finds the callbacks by the message's id. Named clip events call their lists directly.
 */
#include "helpers/bus/TriggerMessage.h"

#include "core/QuellmoorGame.h"
#include "helpers/bus/EventDispatcher.h"

namespace Tarvend {

using Quellmoor::QuellmoorGame;

void TriggerMessage::trigger(EventAsset targetEvent) {
    QuellmoorGame::Instance->quickEvent(targetEvent);
}

Action TriggerMessage::firing(EventAsset targetEvent) {
    return {this, [this, targetEvent] { trigger(targetEvent); }};
}

void AnimationEventDispatcher::onAnimationEvent(EventAsset targetEvent) {
    QuellmoorGame::Instance->quickEvent(targetEvent);
}

void AnimationVantorEventDispatcher::onVantorAnimationEvent(std::string_view targetName) {
    // The search does not stop at a match, so entries that share a name all run.
    for (const TargetEvent& event : events)
        if (event.name == targetName)
            event.toInvoke();
}

void EventAssetListener::listen(EventAsset targetEvent, Action handler) {
    eventList.push_back({targetEvent});
    eventList.back().handler.add(std::move(handler));
}

void EventAssetListener::onStart() {
    _events = QuellmoorGame::Instance->events.get();
    // Reads the list once, so entries have to be added with `listen` before the start to be
    // registered.
    for (const HandlerPair& entry : eventList)
        _events->addHandler(entry.targetEvent.eventId, this, &EventAssetListener::_handleEvents);
}

void EventAssetListener::onDisable() {
    // Null when the component is disabled before it has started.
    if (!_events)
        return;
    for (const HandlerPair& entry : eventList)
        _events->removeHandler(entry.targetEvent.eventId, this, &EventAssetListener::_handleEvents);
}

void EventAssetListener::_handleEvents(const Message& msg) {
    const auto entry = std::ranges::find(eventList, EventAsset{msg.id}, &HandlerPair::targetEvent);
    if (entry != eventList.end())
        entry->handler();
}

} // namespace Tarvend
