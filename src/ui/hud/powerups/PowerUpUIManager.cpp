/*
 * Drives the power-up bar, in which each button carries a stock and a status that decides its
 * colours. updateAll reads the save and settles which buttons are locked, while updateItem follows
 * single changes of stock. setButtonStatus with a full status sets the touch region, the lock and
 * the paint together. Pulsating is queued by pulsateBubbles and triggered in onUpdate.
 * TogglePowerUpButton drives its own lock and passes only the resulting status on to the manager.
 */
#include "ui/hud/powerups/PowerUpUIManager.h"

#include "core/App.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr std::string_view HighlightTrigger = "Highlight - Begin";
constexpr std::string_view AbortTrigger = "Abort";

bool isTaught(int itemIdx) {
    // Items from Retry upwards count as taught without a look at the save; the tutorial flags are
    // read for lower indices only.
    return itemIdx >= ItemIndex::Retry || QuellmoorGame::Instance->gameSave->itemTutorialShown[itemIdx];
}

/// The stock, or the price when there is none.
void showStock(PowerUpButton& button, int amount) {
    button.stock = amount;
    button.stockLabel->text = fmt::format("X {}", amount);
    button.stockLabel->object().setActive(amount > 0);
    button.costLabel->object().setActive(amount <= 0);
}

} // namespace

int powerUpPrice(const ItemType& item) {
    constexpr float Share = 0.75f;
    // Rounded up, so a fraction is charged as a whole coin: a cost of 10 gives 7.5 and so 8.
    return ceilToInt(Share * static_cast<float>(item.cost));
}

void PowerUpUIManager::onCreate() {
    updateAll();
    QuellmoorGame::Instance->itemStore->OnAmountChanged.addOnce(this, &PowerUpUIManager::updateItem);
    for (const auto& button : powerUpButtons)
        button->costLabel->text = std::to_string(powerUpPrice(*button->powerUpItem));
}

void PowerUpUIManager::onUpdate() {
    // The queue is swapped for an empty one, so a request triggers its animators once and not
    // again every frame.
    for (const auto& animator : std::exchange(_pulsateAnimators, {})) {
        animator->resetTrigger(AbortTrigger);
        animator->setTrigger(HighlightTrigger);
    }
}

void PowerUpUIManager::updateAll() {
    const auto& amounts = QuellmoorGame::Instance->gameSave->itemAmounts;
    for (const auto& button : powerUpButtons) {
        const int idx = button->powerUpItem->idx;
        // A button whose item has no entry in the save is left as it is.
        if (idx >= std::ssize(amounts))
            continue;
        showStock(*button, amounts[idx]);
        if (!isTaught(idx)) {
            // Must follow showStock, which has just switched one of these two labels on.
            button->stockLabel->object().setActive(false);
            button->costLabel->object().setActive(false);
            setButtonStatus(*button, Status::Locked);
        } else if (button->status == Status::Locked) {
            // Only a lock is lifted here; a button in effect or disabled keeps its status.
            setButtonStatus(*button, Status::Enabled);
        }
    }
}

void PowerUpUIManager::updateItem(int typeIdx, int amount) {
    PowerUpButton* button = buttonFor(typeIdx);
    if (!button)
        return;
    // Compared before showStock overwrites the old stock: going from 2 to 3 pops the bubble, going
    // from 3 to 2 does not.
    if (amount > button->stock && object().activeInHierarchy())
        popBubble(*button->bubbleTr);
    showStock(*button, amount);
}

void PowerUpUIManager::setButtonStatus(const ItemType& item, Status status) {
    if (PowerUpButton* button = buttonFor(item.idx))
        setButtonStatus(*button, status);
}

void PowerUpUIManager::setButtonStatus(PowerUpButton& button, Status status) {
    button.status = status;
    button.numberGroup->setActive(status != Status::Locked);
    // InEffect and Disabled keep their numbers visible but take no presses.
    button.touchRegion->setEnabled(status == Status::Enabled);
    if (button.lockObj)
        button.lockObj->setActive(status == Status::Locked);
    updateButtonColor(button);
}

void PowerUpUIManager::setButtonStatus(int buttonIdx, bool isOn) {
    // This index is a position in the bar, not an item index as in buttonFor; one out of range is
    // ignored.
    if (buttonIdx >= 0 && buttonIdx < std::ssize(powerUpButtons))
        powerUpButtons[buttonIdx]->status = isOn ? Status::Enabled : Status::Locked;
}

void PowerUpUIManager::turnOnOffButton(int typeIdx, bool isOn, bool /*affectSprite*/) {
    // The status is left alone, so the next full setButtonStatus decides the touch region afresh.
    // A locked button cannot be switched on this way.
    if (PowerUpButton* button = buttonFor(typeIdx))
        button->touchRegion->setEnabled(isOn && button->status != Status::Locked);
}

void PowerUpUIManager::reenableAll() {
    for (const auto& button : powerUpButtons)
        if (button->status != Status::Locked)
            setButtonStatus(*button, Status::Enabled);
}

void PowerUpUIManager::reset() {
    stopPulsating();
    // updateAll lifts only locks, so a power-up still in effect has to be enabled here first.
    for (const auto& button : powerUpButtons)
        if (button->status == Status::InEffect)
            setButtonStatus(*button, Status::Enabled);
    updateAll();
}

void PowerUpUIManager::setThemeColor(Color main, Color base, Color over) {
    // Stored before the repaint, because paint takes its colours from these fields.
    mainColor = main;
    baseColor = base;
    overColor = over;
    for (const auto& button : powerUpButtons)
        updateButtonColor(*button);
    paint(*recallButton, Status::Enabled);
}

void PowerUpUIManager::updateButtonColor(const ItemType& item) const {
    if (PowerUpButton* button = buttonFor(item.idx))
        updateButtonColor(*button);
}

void PowerUpUIManager::pulsateBubbles() {
    _pulsateAnimators.clear();
    for (const auto& button : powerUpButtons)
        if (button->status != Status::Locked)
            _pulsateAnimators.push_back(button->animator);
}

void PowerUpUIManager::stopPulsating() {
    for (const auto& animator : std::exchange(_pulsateAnimators, {}))
        animator->setTrigger(AbortTrigger);
    for (const auto& button : powerUpButtons)
        button->highlightImg->object().setActive(false);
}

void PowerUpUIManager::highlightAll() {
    for (const auto& button : powerUpButtons)
        button->animator->setTrigger(HighlightTrigger);
}

PowerUpButton* PowerUpUIManager::buttonFor(int typeIdx) const {
    const auto found = std::ranges::find_if(powerUpButtons, [typeIdx](const auto& button) {
        return button->powerUpItem && button->powerUpItem->idx == typeIdx;
    });
    return found == powerUpButtons.end() ? nullptr : found->get();
}

void PowerUpUIManager::paint(PowerUpButton& button, Status status) const {
    const bool usable = status == Status::Enabled || status == Status::InEffect;
    // InEffect differs from Enabled only in this rim, used for frame and glow. The other statuses
    // get baseColor throughout, a clear frame and the off coin.
    const Color rim = status == Status::InEffect ? overColor : baseColor;
    button.iconImg->color = button.stockLabel->color = button.costLabel->color = usable ? mainColor : baseColor;
    button.frameImg->color = usable ? rim : Color::clear();
    button.glowImg->color = rim;
    button.coinIcon->sprite = usable ? onCoinImage : offCoinImage;
    button.flashImgA->color = button.flashImgB->color = button.highlightImg->color = overColor;
}

void PowerUpUIManager::popBubble(Object& bubble) const {
    constexpr float PopTime = 0.3f;
    // A bubble popped again midway starts over instead of being scaled by two tweens at once.
    cancelTweens(bubble);
    tween(bubble, PopTime)
        .ease(popCurve)
        .unscaled()
        .onStep(bubble, [&bubble](float scale) { bubble.setLocalScale(scale); })
        .onEnd(bubble, [&bubble] { bubble.setLocalScale(1.0f); });
}

void TogglePowerUpButton::turnOnOff(bool isOn) {
    stockObj->setActive(isOn);
    setUnlocked(isOn);
}

void TogglePowerUpButton::setUnlocked(bool isUnlocked) {
    lockObj->setActive(!isUnlocked);
    showOnOffVisual(isUnlocked);
    touchRegion->setEnabled(isUnlocked);
    // This overload just records the status, so the lock, icon and touch region have to be set
    // above.
    if (manager)
        manager->setButtonStatus(buttonIdx, isUnlocked);
}

} // namespace Tarvend::Quellmoor::inline UI
