#include "core/ItemStore.h"

#include "core/DateTimeHelper.h"
#include "core/QuellmoorGame.h"
#include "economy/cash/ROZidoRiradod.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor {

void ItemStore::initialize() {
    if (std::exchange(_initialized, true))
        return;
    readLocal();
    ROZidoRiradod::Instance().OnGetFreeCoins.addOnce(this, &ItemStore::OnGetFreeCoins);
    ROZidoRiradod::Instance().OnExchangeCash.addOnce(this, &ItemStore::OnExchangeCoins);
}

int ItemStore::grant(int typeIdx, int amount) {
    if (typeIdx == _app.cashCoinType->idx) {
        SetCashCoinCount(amount);
        return 0;
    }
    if (!hasBalance(typeIdx))
        return 0;
    amount = std::max(amount, 0);
    setBalance(typeIdx, boundedCount(std::int64_t{amounts[typeIdx]} + amount));
    ReportFirebase::ReportEarnVirtualCurrency(typeIdx, amount);
    return amounts[typeIdx];
}

int ItemStore::grantCounted(int typeIdx, int amount) {
    if (hasBalance(typeIdx)) {
        int& uncounted = _app.gameSave->uncountedAmounts[typeIdx];
        addToCount(uncounted, -std::int64_t{std::max(amount, 0)});
    }
    return grant(typeIdx, amount);
}

int ItemStore::consume(int typeIdx, int amount) {
    if (!hasBalance(typeIdx))
        return 0;
    amount = std::max(amount, 0);
    setBalance(typeIdx, boundedCount(std::int64_t{amounts[typeIdx]} - amount));
    ReportFirebase::ReportSpendVirtualCurrency(typeIdx, amount);
    return amounts[typeIdx];
}

void ItemStore::SetCoinCount(int amount) {
    setBalance(_app.coinType->idx, amount);
}

void ItemStore::SetCashCoinCount(int amount) {
    ROZidoRiradod::Instance().GetFreeCoins(amount);
}

void ItemStore::RefreshCashCoinCount(int amount) {
    OnAmountChanged(_app.cashCoinType->idx, amount);
}

void ItemStore::pingItemAmountUpdate(int typeIdx) {
    if (hasBalance(typeIdx))
        OnAmountChanged(typeIdx, amounts[typeIdx]);
}

void ItemStore::readLocal() {
    amounts = _app.gameSave->itemAmounts;
}

void ItemStore::writeLocal() {
    _app.gameSave->itemAmounts = amounts;
}

void ItemStore::OnGetFreeCoins(int amount) {
    if (amount <= 0)
        return Log::info("[Car System]: Get free coins failed");
    setBalance(_app.cashCoinType->idx, amount);
    ReportFirebase::ReportEarnVirtualCurrency(_app.cashCoinType->idx, amount);
}

void ItemStore::OnExchangeCoins(int cost) {
    setBalance(_app.cashCoinType->idx, std::int64_t{Item(*_app.cashCoinType)} - cost);
    ReportFirebase::ReportSpendVirtualCurrency(_app.cashCoinType->idx, cost);
}

void ItemStore::setBalance(int typeIdx, std::int64_t amount) {
    _app.gameSave->itemAmounts[typeIdx] = amounts[typeIdx] = DateTimeHelper::_capLargeValue(amount);
    pingItemAmountUpdate(typeIdx);
}

} // namespace Tarvend::Quellmoor
