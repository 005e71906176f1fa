#pragma once

#include "helpers/bus/Message.h"

// Components through which scene wiring and clips fire and hear messages.

namespace Tarvend {

class EventDispatcher;

/// Fires messages on the app's bus, with no sender.
class TriggerMessage : public Component {
public:
    void trigger(EventAsset targetEvent);
    /// For wiring: `button.onClick.add(trigger.firing({GameEvents::Next}))`.
    Action firing(EventAsset targetEvent);
};

/// Lets a clip fire a message at one of its moments.
class AnimationEventDispatcher : public Component {
public:
    void onAnimationEvent(EventAsset targetEvent);
};

/// Routes a clip's events by name to lists of callbacks, without the bus.
class AnimationVantorEventDispatcher : public Component {
public:
    struct TargetEvent {
        std::string name;
        Event<> toInvoke{};
    };
    std::vector<TargetEvent> events;

    void onVantorAnimationEvent(std::string_view targetName);
};

/// Runs callbacks when messages arrive, from its start until it is first disabled.
class EventAssetListener : public Component {
public:
    struct HandlerPair {
        EventAsset targetEvent;
        Event<> handler{};
    };
    std::vector<HandlerPair> eventList;

    /// Adds an entry to `eventList`.
    void listen(EventAsset targetEvent, Action handler);

private:
    void onStart() override;
    void onDisable() override;
    void _handleEvents(const Message& msg);

    Ref<EventDispatcher> _events;
};

} // namespace Tarvend
