/*
 * Writes an item's balance into its labels, once at start and again whenever the store reports a
 * change of the same item type. Both paths meet in writeLabels, which for cash coins also
 * refreshes their worth and the exchange button. The two free functions, for the "+n" and the pop,
 * also serve the stardust bar.
 */
#include "economy/currency/ItemStockDisplay.h"

#include "core/App.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int CashCoinsPerUnit = 10'000;
constexpr int CashCoinsPerCent = CashCoinsPerUnit / 100;

void reportCoins(int balance) {
    ReportFirebase::ReportCoinAmout(balance);
    ReportSensor::SensorReportTotalGoldAmount(balance);
}

// Until a first exchange is recorded, or where the config lists a single tier, one whole unit of
// 10,000 cash coins is enough. After that the second tier's price counts. Without a config nothing
// can be exchanged.
bool canExchange(const QuellmoorGame& app, int cashCoins) {
    const CashConfig* config = app.GetCashConfig();
    if (!config)
        return false;
    const bool needsSecondTier = app.gameSave->firstExchange != 0 && config->exchange.size() > 1;
    return cashCoins >= (needsSecondTier ? config->exchange[1].coin : CashCoinsPerUnit);
}

} // namespace

void showToCome(Label* count, int toCome) {
    if (!count)
        return;
    if (toCome > 0)
        count->text = fmt::format("+{}", toCome);
    if (count->object().active() != (toCome > 0))
        count->object().setActive(toCome > 0);
}

void popObject(const Ref<Object>& target, Curve ease) {
    constexpr float PopTime = 0.2f;
    if (!target || !target->activeInHierarchy())
        return;
    // An earlier pop may still be running, and its tween would go on writing the scale against the
    // new one.
    cancelTweens(*target);
    target->setLocalScale(0.5f);
    tweenScale(*target, Vec3(1.0f), PopTime).ease(std::move(ease)).unscaled();
}

void ItemStockDisplay::onStart() {
    ItemStore& store = *QuellmoorGame::Instance->itemStore;
    store.OnAmountChanged.addOnce(this, &ItemStockDisplay::_updateAmount);
    const int amount = store.Item(*targetType);
    writeLabels(amount);
    if (targetType->idx == ItemIndex::Coin)
        reportCoins(amount);
}

void ItemStockDisplay::_updateAmount(int typeIdx, int amount) {
    if (typeIdx != targetType->idx)
        return;
    writeLabels(amount);
    if (useList)
        return;
    if (typeIdx == ItemIndex::Coin)
        reportCoins(amount);
    if (playChangeEffect)
        popObject(targetTr, useScaleCurve ? scaleCurve : Ease::outBack);
    if (amountLabel)
        amountLabel->color = amount < requiredAmount ? insufficientColor : regularColor;
}

void ItemStockDisplay::writeLabels(int amount) const {
    // Both modes share one loop: without a list, the single label is wrapped in a vector of one.
    // Null labels are skipped.
    for (const Ref<Label>& label : useList ? amountLabelList : std::vector{amountLabel})
        if (label)
            label->text = std::to_string(amount);
    if (targetType->idx == ItemIndex::CashCoin)
        _updateCashExchange(amount);
}

void ItemStockDisplay::_updateCashExchange(int amount) const {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    const bool exchangeable = canExchange(app, amount);
    app.UpdateCashButton(exchangeable);
    if (!cashExchangeLabel)
        return;
    // Rounds down, so the worth shown is never too high: 12,345 cash coins make 123 cents, shown
    // as 1.23.
    const int cents = amount / CashCoinsPerCent;
    cashExchangeLabel->object().setActive(amount > 0);
    cashExchangeLabel->text = formatText("≈{0:N0}.{1:00}元", cents / 100, cents % 100);
    cashExchangeLabel->color = exchangeable ? regularColor : insufficientColor;
}

} // namespace Tarvend::Quellmoor
