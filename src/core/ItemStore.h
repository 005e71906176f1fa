#pragma once

#include "core/ItemType.h"
#include "core/save/GameSave.h"

namespace Tarvend::Quellmoor {

class QuellmoorGame;

/// The player's balances. It keeps the live save's `itemAmounts` equal to them, but leaves saving to its callers.
/// An index without a balance reads 0 and changes nothing.
class ItemStore : public Tracked {
public:
    /// The kind's index and its new balance.
    Event<int, int> OnAmountChanged;

    explicit ItemStore(QuellmoorGame& app) : _app(app) {}

    /// Takes the balances from the save and listens to the cash service.
    void initialize();

    int GetItemAmount(int typeIdx) const { return hasBalance(typeIdx) ? amounts[typeIdx] : 0; }
    int Item(const ItemType& type) const { return GetItemAmount(type.idx); }
    int operator[](const ItemType& type) const { return Item(type); }

    /// Gives the new balance. Cash coins belong to the cash service, which answers later: for them it gives 0.
    int grant(int typeIdx, int amount);
    /// Grants what an effect has counted in of a grant that the save holds as uncounted.
    int grantCounted(int typeIdx, int amount);
    /// Takes as much of `amount` as there is, and gives the new balance.
    int consume(int typeIdx, int amount);

    void SetCoinCount(int amount);
    /// Asks the cash service for that many more.
    void SetCashCoinCount(int amount);
    /// Announces a cash-coin balance without storing it.
    void RefreshCashCoinCount(int amount);
    void pingItemAmountUpdate(int typeIdx);

    /// From the live save, and into it.
    void readLocal();
    void writeLocal();

    /// The cash service's answers: the new total, and what an exchange took.
    void OnGetFreeCoins(int amount);
    void OnExchangeCoins(int cost);
    /// Whether the kind has a balance in the save.
    static bool hasBalance(int typeIdx) { return typeIdx >= 0 && typeIdx < GameSave::ITEM_TYPE_COUNT; }

private:
    void setBalance(int typeIdx, std::int64_t amount);

    QuellmoorGame& _app;
    bool _initialized = false;
    std::array<int, GameSave::ITEM_TYPE_COUNT> amounts{};
};

} // namespace Tarvend::Quellmoor
