#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor {
struct ItemType;
struct TimedEventDef;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

/// Keeps labels showing how many the player has of some items.
class ShowPowerUpAmount : public Component {
public:
    struct Entry {
        const ItemType* type = nullptr;
        Ref<Label> amountLabel;
    };
    std::vector<Entry> itemList;

    void updateAll();
    void updateItem(int typeIdx, int amount);

private:
    void onStart() override;
};

/// Keeps labels counting down to the ends of timed events.
class DisplayTimers : public Component {
public:
    struct TimerDef {
        std::string tag;
        const TimedEventDef* targetEvent = nullptr;
        Ref<Label> timerLabel;
    };
    std::vector<TimerDef> timerDefList;
    ResourceKey dayStringKey;

private:
    void onStart() override;
    void onUpdate() override;
    void begin();
    void showTimers();

    bool _ready = false;
    float _ticks = 0.0f;
};

} // namespace Tarvend::Quellmoor::inline UI
