/*
 * Runs the in-level dialogs that sell a power-up for coins or hand over one already won. Opening
 * goes through present, which pauses the game and stores the item that the later steps read.
 * Closing only starts the slide-out; the game resumes from onClosed, provided no dependent view is
 * still active.
 */
#include "ui/hud/powerups/PowerUpOffers.h"

#include "core/App.h"
#include "economy/rewards/RewardHandler.h"
#include "services/analytics/FacebookAnalyticsDispatcher.h"
#include "services/analytics/GAHelper.h"
#include "services/analytics/ReportSensor.h"
#include "ui/hud/ItemTexts.h"
#include "ui/hud/powerups/PowerUpUIManager.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

int coins() {
    return QuellmoorGame::Instance->itemStore->GetItemAmount(ItemIndex::Coin);
}

/// The item's name in reports of its use.
std::string useType(const ItemType& item) {
    // The bounds check below keeps an index beyond the seven names from reading past the array;
    // index 3, for example, gives laser.
    constexpr std::array Names{"", "quake", "balls", "laser", "funnel", "retry", "resurrection"};
    return item.idx >= 0 && item.idx < std::ssize(Names) ? Names[item.idx] : "";
}

} // namespace

void PowerUpOffer::close() {
    selfToggle->close();
}

void PowerUpOffer::onClosed() {
    // Deactivated before the test, so that this object cannot hold up the resume even if it is
    // listed among the dependents.
    object().setActive(false);
    if (std::ranges::none_of(pauseDependents, [](const Ref<Object>& view) { return view && view->active(); }))
        QuellmoorGame::Instance->quickEvent(resumeCommand, this);
}

void PowerUpOffer::present(const ItemType& item) {
    QuellmoorGame::Instance->quickEvent(pauseCommand, this);
    // Kept as a pointer, so the item must outlive the dialog. The price check, payment and report
    // all read it, which is why present comes first in open.
    _targetItem = &item;
    nameLabel->text = nameOf(item);
    descLabel->text = infoOf(item);
    itemIcon->sprite = item.shopIcon;
    selfToggle->open();
}

void BuyPowerUpView::open(const ItemType& targetItem) {
    present(targetItem);
    priceLabel->text = std::to_string(powerUpPrice(targetItem));
    priceLabel->color = affordable() ? regularColor : insufficientColor;
    balanceLabel->text = localized("UI_Hud_CoinBalance", coins());
}

void BuyPowerUpView::tryPurchase() {
    // Checked afresh at the press, because the labels show the coins as they were on opening. A
    // refusal leaves the offer open.
    if (!affordable()) {
        infoDlgToggle->open();
        return report(false);
    }
    // Filled in before pay, which takes the item id for its analytics from this handler.
    purchasingHandler->type = _targetItem;
    purchasingHandler->gaItemId = _targetItem->gaResource;
    pay();
    purchasingHandler->process();
    close();
    report(true);
}

bool BuyPowerUpView::affordable() const {
    return coins() >= powerUpPrice(*_targetItem);
}

void BuyPowerUpView::pay() {
    constexpr int Spent = 1, OnPowerUp = 1;
    const auto& app = *QuellmoorGame::Instance;
    const int price = powerUpPrice(*_targetItem);
    const RewardSource& goods = *purchasingHandler;
    GAHelper::sendSinkEvent(app.coinType->gaResource, price, goods.gaItemType, goods.gaItemId);
    app.fbAnalytics->sendSinkEvent(app.coinType->gaResource, price, goods.gaItemType, goods.gaItemId);
    app.itemStore->consume(ItemIndex::Coin, price);
    ReportSensor::SensorReportCommence(Spent, ItemIndex::Coin, price, app.GetPlayingLevelForAnalysis(), 0, OnPowerUp);
    app.saveGame();
}

void BuyPowerUpView::report(bool bought) const {
    constexpr int Purchase = 2, Succeeded = 1, Failed = 2;
    const auto& app = *QuellmoorGame::Instance;
    const LevelConfig* level = app.GetPlayingLevelConfig();
    ReportSensor::SensorReportLevelUse(app.GetPlayingLevelForAnalysis(), level ? level->version : 0, Purchase,
                                       bought ? Succeeded : Failed, app.gameSave->installedDays, useType(*_targetItem));
}

void ConfirmRewardItem::OnClickConfirm() {
    // The slide-out leaves _targetItem as it is, so the index can still be read afterwards.
    close();
    OnConfirmUsingPowerup(_targetItem->idx);
}

} // namespace Tarvend::Quellmoor::inline UI
