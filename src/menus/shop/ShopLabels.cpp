/*
 * Keeps two kinds of shop labels current: item amounts and countdowns. Amounts are filled in once
 * and then follow the store's change event, one item at a time. Countdowns have no event to
 * follow, so they are worked out again about once a second after a first delay.
 */
#include "menus/shop/ShopLabels.h"

#include "core/App.h"
#include "core/TimedEventDef.h"
#include "helpers/strings/LocalizedStrings.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {
constexpr float TimerPeriod = 1.0f;
} // namespace

void ShowPowerUpAmount::onStart() {
    updateAll();
    QuellmoorGame::Instance->itemStore->OnAmountChanged.addOnce(this, &ShowPowerUpAmount::updateItem);
}

void ShowPowerUpAmount::updateAll() {
    for (const auto& [type, amountLabel] : itemList)
        amountLabel->text = std::to_string(QuellmoorGame::Instance->itemStore->Item(*type));
}

void ShowPowerUpAmount::updateItem(int typeIdx, int amount) {
    // The loop goes on after a match, since several labels may show the same item.
    for (const auto& [type, amountLabel] : itemList)
        if (type->idx == typeIdx)
            amountLabel->text = std::to_string(amount);
}

/// The hub sets its timed events up when it starts, which may be after this.
void DisplayTimers::onStart() {
    delayedCall(object(), TimerPeriod, {this, &DisplayTimers::begin});
}

void DisplayTimers::begin() {
    _ready = true;
    showTimers();
}

void DisplayTimers::onUpdate() {
    // Until begin has run, the timed events may not be set up yet and must not be asked for.
    if (!_ready)
        return;
    _ticks += Time::unscaledDelta();
    if (_ticks >= TimerPeriod) {
        // Wraps rather than subtracts: after a long frame, 3.2 leaves 0.2 and a single update,
        // with no catching up.
        _ticks = repeat(_ticks, TimerPeriod);
        showTimers();
    }
}

void DisplayTimers::showTimers() {
    constexpr float Over = 0.001f;
    QuellmoorGame& app = *QuellmoorGame::Instance;
    const std::string day = app.localizedStrings->Item(dayStringKey);
    for (const TimerDef& def : timerDefList) {
        const RuntimeTimedEvent& event = app.getRuntimeTimedEvent(*def.targetEvent);
        // The event's timer counts up: 3500 of 3600 seconds leaves 100.
        const auto left = static_cast<float>(event.totalSeconds - event.timer);
        // A finished event gets an empty label, not a zero.
        def.timerLabel->text = left > Over ? DateTimeHelper::timerText(left, day) : "";
    }
}

} // namespace Tarvend::Quellmoor::inline UI
