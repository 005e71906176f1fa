/*
 * Sells shop items for coins in two steps. A card's onClicked tests the price and passes the item
 * and itself to the confirmation dialog, whose onConfirmed calls the same card back to pay and run
 * the purchasing handler. Both steps are virtual, so other cards can replace them.
 */
#include "menus/shop/ShopItemButton.h"

#include "core/App.h"
#include "economy/rewards/RewardHandler.h"
#include "helpers/strings/LocalizedStrings.h"
#include "menus/MenuReports.h"
#include "ui/kit/InfoDialog.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

bool PurchaseDialogs::canPay(int price) const {
    // Exactly the price is enough. A refusal opens a dialog, so this is more than a plain test.
    if (QuellmoorGame::Instance->itemStore->GetItemAmount(ItemIndex::Coin) >= price)
        return true;
    infoDlgToggle->open();
    infoDlg->showMessage(localized("UI_NotEnoughCoins"));
    return false;
}

void ShopItemButton::onClicked() {
    if (canPay(targetItem->cost))
        askToConfirm();
}

void ShopItemButton::askToConfirm() {
    // Set before opening, so that parts enabled with the dialog find the new target.
    confirmDlg->setTarget(targetItem, *this);
    confirmDlgToggle->open();
}

void ShopItemButton::onConfirmed() {
    // The coins may have been spent since the click.
    if (!canPay(targetItem->cost))
        return;
    MenuReports::coinSink(targetItem->cost, purchasingHandler->gaItemType, purchasingHandler->gaItemId);
    QuellmoorGame::Instance->itemStore->consume(ItemIndex::Coin, targetItem->cost);
    purchasingHandler->process();
}

void ConfirmPurchaseDialog::setTarget(const ItemType* target, ShopItemButton& button) {
    targetItem = target;
    pendingButton = button;
    // Without a target the labels keep their old texts.
    if (!target)
        return;
    if (costLabel)
        costLabel->text = std::to_string(target->cost);
    if (nameLabel)
        nameLabel->text = target->name_cn;
    if (itemImg)
        itemImg->sprite = target->shopIcon;
}

void ConfirmPurchaseDialog::onConfirmed() {
    if (pendingButton)
        pendingButton->onConfirmed();
}

} // namespace Tarvend::Quellmoor::inline UI
