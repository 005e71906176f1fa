#pragma once

#include "engine/io/Clock.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

inline namespace UI {
class OpenCloseDialog;
}

/// Counts down from the time in one of the save's timer slots. Once it has ended, it keeps the daily reward marked as
/// unclaimed.
class DailyGiftTimer : public Component {
public:
    int timerIdx = 0;
    int hourCount = 24;
    Ref<Object> toggleObj; ///< Shows while it counts,
    Ref<Object> offObj;    ///< and this, if there is one, afterwards.
    Ref<Label> timerLabel;
    Ref<Image> giftBtnTouchRegion; ///< Enabled once it has ended. Optional.

    void resetStartDate();
    /// Counts down to midnight, and notes that in the slot, without saving.
    void setDailyTimer();
    /// Counts `hourCount` hours afresh. The slot keeps its time.
    void startCountdown();
    void updateTimer(float seconds);

private:
    void onStart() override;
    void onUpdate() override;
    void countFrom(int seconds);
    void showCounting(bool counting);

    DateTime _startDate;
    int _seconds = 0;
    float _ticks = 0.0f;
};

/// A strip of days, each claimed, current or still to come.
class DailyGiftDialog : public Component {
public:
    Ref<OpenCloseDialog> dialogToggle;
    std::vector<Ref<Image>> buttonImages;
    Sprite claimedSprite, currentSprite, pendingSprite;

    void setupButtons(int day);
    void onDailyGift(int /*day*/) {}
};

} // namespace Tarvend::Quellmoor
