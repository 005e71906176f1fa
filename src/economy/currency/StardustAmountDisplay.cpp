/*
 * Draws the stardust bar from the store's balance and the current key price, and counts granted
 * stardust into that balance. A grant adds to the pending amount and starts the counting routine,
 * which credits it in segments that each end at a full bar, where keys are made. Pending stardust
 * is in no balance yet, so whatever stops the count for good has to pass through settle().
 */
#include "economy/currency/StardustAmountDisplay.h"

#include "core/App.h"
#include "economy/currency/ItemStockDisplay.h"
#include "economy/currency/StardustHelper.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float FlightWait = 0.5f; ///< Until the icon has landed in the bar.
constexpr float SecondsPerStardust = 0.05f;
constexpr float LongestSegment = 0.1f;
constexpr float SoundRepeat = 0.1f;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

int keyPrice() {
    return StarKeyPriceList::getPrice(app().gameSave->starkeyLevel);
}

} // namespace

void StardustAmountDisplay::onStart() {
    showProgress();
    app().itemStore->OnAmountChanged.addOnce(this, &StardustAmountDisplay::_updateAmount);
    if (handleRewardEvent)
        app().events->addHandler(GameEvents::GrantCrystalOvertime, this, &StardustAmountDisplay::_cmdRewardCrystals);
}

void StardustAmountDisplay::onDestroy() {
    settle();
}

void StardustAmountDisplay::_updateAmount(int typeIdx, int /*amount*/) {
    if (typeIdx != targetType->idx)
        return;
    showProgress();
    popObject(targetTr, useScaleCurve ? scaleCurve : Ease::outBack);
}

void StardustAmountDisplay::showProgress() const {
    const int amount = app().itemStore->Item(*targetType);
    if (amountLabel)
        amountLabel->text = fmt::format("{}/{}", amount, keyPrice());
    // The casts come before the division, as whole numbers would give 0 until the bar is full. A
    // balance above the price shows as a full bar.
    if (progressionFiller)
        progressionFiller->fillAmount = clamp01(static_cast<float>(amount) / static_cast<float>(keyPrice()));
}

void StardustAmountDisplay::_cmdRewardCrystals(const Message& cmd) {
    addToCount(_pendingCrystalAmount, std::max(0, cmd.data.iv));
    if (!live())
        return settle();
    showToCome(changeLabel.get(), _pendingCrystalAmount);
    // A new grant restarts the routine instead of running a second one beside it. Nothing is lost,
    // since credit() has already taken off what was counted and the pending amount holds exactly
    // the rest.
    _count.stop();
    _count = startRoutine(count_Co());
}

Routine StardustAmountDisplay::count_Co() {
    co_await waitUnscaled(FlightWait);
    makeKeys(); // A reward that went straight into the balance may have filled the bar already.
    while (_pendingCrystalAmount > 0) {
        const int room = keyPrice() - app().itemStore->Item(*targetType);
        // Stops at the key price: with a price of 50, a balance of 40 and 25 pending, the first
        // segment is 10, and the other 15 count towards the next key's price. The lower bound of 1
        // keeps the loop moving when the balance already covers the price.
        co_await countSegment_Co(std::clamp(room, 1, _pendingCrystalAmount));
        makeKeys();
    }
    // A grant during this wait restarts the routine, so onCompletion fires only after the last of
    // a burst.
    co_await waitUnscaled(closeWait);
    if (changeLabel)
        changeLabel->object().setActive(false);
    onCompletion();
}

Routine StardustAmountDisplay::countSegment_Co(int amount) {
    // One stardust takes 0.05 seconds, two or more take 0.1. The amount is at least 1, so the
    // division below never meets a zero duration.
    const float duration = std::min(static_cast<float>(amount) * SecondsPerStardust, LongestSegment);
    float elapsed = 0.0f;
    for (int credited = 0; credited < amount;) {
        co_await nextFrame();
        elapsed += Time::unscaledDelta();
        // Takes the difference to the total due by now, so rounding errors don't add up over the
        // frames.
        const int step = roundToInt(lerp(0.0f, static_cast<float>(amount), elapsed / duration)) - credited;
        if (step > 0) {
            credited += step;
            credit(step);
        }
    }
}

void StardustAmountDisplay::credit(int step) {
    _pendingCrystalAmount -= step;
    app().itemStore->grantCounted(targetType->idx, step);
    app().saveGame();
    app().audioPlayer->playOnceUnique(starDustSFX, SoundRepeat);
    showToCome(changeLabel.get(), _pendingCrystalAmount);
}

void StardustAmountDisplay::makeKeys() {
    if (StardustHelper::convertToKeys() == 0)
        return;
    app().saveGame();
    app().audioPlayer->playOnceUnique(starKeySFX, SoundRepeat);
    onKeyMade();
    popObject(keyIconTr);
}

/// Credits all that is owed, without the show.
void StardustAmountDisplay::settle() {
    if (_pendingCrystalAmount == 0)
        return;
    app().itemStore->readLocal(); // A restart may come with another save.
    // The pending amount is zeroed as it is handed over, so a later call, as from onDestroy,
    // credits nothing twice.
    app().itemStore->grantCounted(targetType->idx, std::exchange(_pendingCrystalAmount, 0));
    StardustHelper::convertToKeys();
    app().saveGame();
}

} // namespace Tarvend::Quellmoor
