#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct ItemType;

/// Shows one balance and follows it. For cash coins it also shows what they are worth, and lights the exchange button.
class ItemStockDisplay : public Component {
public:
    const ItemType* targetType = nullptr;
    bool useList = false; ///< Writes `amountLabelList` instead of `amountLabel`, with neither pop nor colour.
    Ref<Label> amountLabel;
    std::vector<Ref<Label>> amountLabelList;
    Ref<Label> cashExchangeLabel;
    bool playChangeEffect = false;
    Ref<Object> targetTr; ///< Pops at every change.
    bool useScaleCurve = false;
    Curve scaleCurve;
    int requiredAmount = 0;
    Color regularColor, insufficientColor;

    void _updateAmount(int typeIdx, int amount);

private:
    void onStart() override;
    void writeLabels(int amount) const;
    void _updateCashExchange(int amount) const;
};

/// Shows a reward's "+n" of what is still to come to its balance, so that the two always add up to the balance after;
/// hides it once all has come.
void showToCome(Label* count, int toCome);

/// Shrinks an active object to half and lets it spring back, also while the game is paused.
void popObject(const Ref<Object>& target, Curve ease = Ease::outBack);

} // namespace Tarvend::Quellmoor
