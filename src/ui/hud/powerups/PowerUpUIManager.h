#pragma once

#include "helpers/Engine.h"
#include "ui/kit/DetectTouchEvents.h"

namespace Tarvend::Quellmoor {
struct ItemType;
}

namespace Tarvend::Quellmoor::inline UI {

/// What a power-up costs in the middle of a level: three quarters of its price in the shop.
int powerUpPrice(const ItemType& item);

/// The parts of one button of the power-up bar.
class PowerUpButton : public Component {
public:
    enum class Status { Locked, Enabled, InEffect, Disabled };

    Ref<DetectTouchEvents> touchRegion; ///< Enabled while the button may be pressed.
    const ItemType* powerUpItem = nullptr;
    Ref<Image> iconImg, frameImg, glowImg, coinIcon;
    Ref<Object> numberGroup;
    Ref<Label> stockLabel, costLabel;
    Ref<Object> bubbleTr;
    Ref<Image> flashImgA, flashImgB, highlightImg;
    Ref<Animator> animator;
    Ref<Object> lockObj; ///< Optional; shown while the button is locked.
    int stock = 0;
    Status status = Status::Locked;
};

/// Keeps the power-up bar in step with the player's stock and with what the level allows.
class PowerUpUIManager : public Component {
public:
    using Status = PowerUpButton::Status;

    std::vector<Ref<PowerUpButton>> powerUpButtons;
    Ref<PowerUpButton> recallButton; ///< Only coloured here.
    Sprite onCoinImage, offCoinImage;
    Color mainColor = Color::hex(0xFFEB04);
    Color baseColor = Color::white();
    Color overColor{0.5f, 0.5f, 0.5f};
    Curve popCurve;

    /// Reads the stock from the save, and locks the power-ups that have not been taught.
    void updateAll();
    void updateItem(int typeIdx, int amount);

    /// An item without a button is ignored.
    void setButtonStatus(const ItemType& item, Status status);
    void setButtonStatus(PowerUpButton& button, Status status);
    /// Only notes Enabled or Locked: the look and the touch region stay.
    void setButtonStatus(int buttonIdx, bool isOn);
    void turnOnOffButton(int typeIdx, bool isOn, bool affectSprite);
    void reenableAll();
    /// For the next level. A button that this level had locked comes back, if it has been taught.
    void reset();

    void setThemeColor(Color main, Color base, Color over);
    void updateButtonColor(PowerUpButton& button) const { paint(button, button.status); }
    void updateButtonColor(const ItemType& item) const;

    /// From the next frame on.
    void pulsateBubbles();
    void stopPulsating();
    void highlightAll();

    // The bar shows nothing of its own for an item in use: that is the status `InEffect`.
    void setInUse(int /*typeIdx*/) {}
    void resetInUse() {}

private:
    void onCreate() override;
    void onUpdate() override;

    PowerUpButton* buttonFor(int typeIdx) const;
    void paint(PowerUpButton& button, Status status) const;
    void popBubble(Object& bubble) const;

    std::vector<Ref<Animator>> _pulsateAnimators;
};

/// The lock on a power-up's button.
class TogglePowerUpButton : public Component {
public:
    Ref<Object> lockObj, iconObj, highlightObj, stockObj;
    Ref<Image> iconImg;
    Ref<DetectTouchEvents> touchRegion;
    Sprite onIcon, offIcon;
    int buttonIdx = 0;
    Ref<PowerUpUIManager> manager; ///< Optional.

    void turnOnOff(bool isOn);
    /// As `turnOnOff`, but leaves the stock as it is.
    void setUnlocked(bool isUnlocked);
    void showOnOffVisual(bool isOn) { iconImg->sprite = isOn ? onIcon : offIcon; }
};

} // namespace Tarvend::Quellmoor::inline UI
