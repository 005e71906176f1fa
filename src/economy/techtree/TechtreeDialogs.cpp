/*
 * `CoinsForStarKeyDialog::prompt` fixes the amount and price that `tryToConvert` later checks,
 * charges and grants, so it must run first. The host view then takes over for the upgrade itself.
 * In the compensation dialog, `open` stores the sum and starts an animation that changes nothing
 * but the display. `grantCrystals` does the paying.
 */
#include "economy/techtree/TechtreeDialogs.h"

#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "economy/techtree/TechtreeView.h"
#include "services/analytics/ReportSensor.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float BoosterSlideTime = 0.3f;
constexpr float BonusCountTime = 0.5f;
constexpr int CompensationAction = 4;

} // namespace

void CoinsForStarKeyDialog::prompt(int missingStardust, const TechtreeUpgradeMetadata& metadata) {
    // A negative shortfall counts as 0, which also makes the price 0.
    _stardustToPurchase = std::max(0, missingStardust);
    _pendingCoinCost = _stardustToPurchase * Constants::CoinsPerStardust;
    costLabel->text = std::to_string(_pendingCoinCost);
    convertConfirmLabel->text = localized("UI_ConfirmConvertCrystal", _pendingCoinCost, localized(metadata.nameKey));
    dlgToggle->open();
}

void CoinsForStarKeyDialog::tryToConvert(bool withConfirmation) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    // The balance is checked before the confirmation, so nobody is asked to confirm a price that
    // they cannot pay.
    if (app.itemStore->Item(*app.coinType) < _pendingCoinCost) {
        closeOffer();
        if (app.notEnoughCoinDialogToggle)
            app.notEnoughCoinDialogToggle->open();
        host->sendUpgradeSkillAnalytics(_pendingCoinCost, false);
        return;
    }
    // Nothing has been spent at this point. A second call with `withConfirmation` set passes this
    // check and uses the same stored price, after testing the balance again.
    if (_pendingCoinCost >= Constants::ConfirmationCoinThreshold && !withConfirmation) {
        confirmDlgToggle->open();
        return;
    }

    host->sendUpgradeSkillAnalytics(_pendingCoinCost, true);
    app.itemStore->consume(app.coinType->idx, _pendingCoinCost);
    app.itemStore->grant(app.stardustType->idx, _stardustToPurchase);
    // The bought stardust must be in the store before it is converted, and converted before the
    // host tries the upgrade again.
    StardustHelper::convertToKeys();
    closeOffer();
    host->tryUpgradeCurrentSkill(false);
}

void CoinsForStarKeyDialog::onCanceled() {
    dlgToggle->close();
}

/// At once and from the top, so that both leave the stack of dialogs before another joins it.
void CoinsForStarKeyDialog::closeOffer() {
    if (confirmDlgToggle->isOpen())
        confirmDlgToggle->closeImmediately();
    dlgToggle->closeImmediately();
}

void CrystalCompensationDialog::open(int pendingAmount, int boosterAmount) {
    // Stored without the booster's share, which `grantCrystals` works out when it pays.
    _pendingAmount = pendingAmount;
    amountLabel->text = fmt::format("x{}", pendingAmount);
    boosterGroup->setActive(boosterAmount > 0);
    if (boosterAmount > 0) {
        boosterAmountLabel->text = std::to_string(boosterAmount);
        boosterGroupTr->setAnchoredPosition(_boosterFromPt);
        tweenAnchoredPosition(*boosterGroupTr, _boosterInsidePt, BoosterSlideTime)
            .ease(moveInCurve)
            .unscaled()
            .onEnd(this, [=, this] { countBonus(pendingAmount, boosterAmount); });
    }
    toggle->open();
}

// With amount 50 and booster 20, the labels run from x50 and 20 to x70 and 0. With booster 80, the
// bonus stops at 50, so they end at x100 and 30. Both labels round the same value, so their sum
// stays constant.
void CrystalCompensationDialog::countBonus(int amount, int booster) {
    const auto bonus = static_cast<float>(std::min(amount, booster));
    tween(*leanTweenHost, BonusCountTime).values(0.0f, bonus).unscaled().onStep(this, [=, this](float moved) {
        amountLabel->text = fmt::format("x{}", amount + roundToInt(moved));
        boosterAmountLabel->text = std::to_string(booster - roundToInt(moved));
    });
}

void CrystalCompensationDialog::grantCrystals() {
    // The sum is cleared before anything is sent, so a later call, such as the one from
    // `onDisable`, finds 0 and leaves.
    const int amount = std::exchange(_pendingAmount, 0);
    if (amount <= 0)
        return;
    // These figures are taken before the draw from the booster, because the event and the report
    // both use them.
    const CrystalAnalyticsStruct gain = StardustHelper::getAnalyticsData(amount);
    StardustHelper::drawFromBooster(amount);
    QuellmoorGame::Instance->quickEvent({GameEvents::GrantCrystalOvertime}, this, {.iv = gain.crystal});
    ReportSensor::SensorReportTechtreeUpgrade(0, 0, 0, 0, CompensationAction, 1, gain.crystal, gain.boosterCrystal,
                                              gain.crystalKey);
}

} // namespace Tarvend::Quellmoor
