#pragma once

#include "helpers/Engine.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {
struct ItemType;
class ItemRewardHandler;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// A dialog about one power-up, which pauses the game while it is open.
class PowerUpOffer : public Component {
public:
    Ref<Object> viewTr;
    Ref<Label> nameLabel, descLabel;
    Ref<Image> itemIcon;
    Ref<OpenCloseDialog> selfToggle;
    EventAsset pauseCommand, resumeCommand;
    /// While one of these is active, the game stays paused after the close.
    std::vector<Ref<Object>> pauseDependents;

    void close();
    void onClosed();

protected:
    void present(const ItemType& item);

    const ItemType* _targetItem = nullptr;
};

/// Sells one power-up for coins, in the middle of a level.
class BuyPowerUpView : public PowerUpOffer {
public:
    Ref<Label> priceLabel, balanceLabel;
    std::shared_ptr<ItemRewardHandler> purchasingHandler;
    Ref<OpenCloseDialog> infoDlgToggle; ///< Says that the coins are short.
    Color regularColor = Color::white();
    Color insufficientColor{1.0f, 0.0f, 0.0f};

    void open(const ItemType& targetItem);
    void tryPurchase();

private:
    bool affordable() const;
    void pay();
    void report(bool bought) const;
};

/// Shows the power-up that a video has won, which is used when the player confirms.
class ConfirmRewardItem : public PowerUpOffer {
public:
    Callback<int> OnConfirmUsingPowerup; ///< Gets the item's index.

    void open(const ItemType& targetItem) { present(targetItem); }
    void OnClickConfirm();
};

} // namespace Tarvend::Quellmoor::inline UI
