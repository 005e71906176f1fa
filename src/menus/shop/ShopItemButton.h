#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
class ItemRewardHandler;
struct ItemType;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

class ConfirmPurchaseDialog;
class InfoDialog;
class OpenCloseDialog;

/// The two dialogs through which something is bought for coins.
struct PurchaseDialogs {
    Ref<OpenCloseDialog> confirmDlgToggle{};
    Ref<ConfirmPurchaseDialog> confirmDlg{};
    Ref<OpenCloseDialog> infoDlgToggle;
    Ref<InfoDialog> infoDlg;

    /// When the player has too few coins, also says so.
    bool canPay(int price) const;
};

/// A card of the shop that sells an item for coins.
class ShopItemButton : public Component, public PurchaseDialogs {
public:
    const ItemType* targetItem = nullptr; ///< Its `cost` is the price.
    std::shared_ptr<ItemRewardHandler> purchasingHandler;
    std::string errorKey;

    virtual void onClicked();
    virtual void onConfirmed();

protected:
    void askToConfirm();
};

/// Asks before coins are spent, and hands the answer back to the card.
class ConfirmPurchaseDialog : public Component {
public:
    Ref<Label> costLabel;
    Ref<Label> nameLabel; ///< Optional, as is the picture.
    Ref<Image> itemImg;
    const ItemType* targetItem = nullptr;
    Ref<ShopItemButton> pendingButton;

    void setTarget(const ItemType* target, ShopItemButton& button);
    void onConfirmed();
};

} // namespace Tarvend::Quellmoor::inline UI
