#pragma once

#include "helpers/Engine.h"

#include <array>

namespace Tarvend::Quellmoor::inline UI {

/// The slot of one item on the reward panel.
class ItemTypeRewardItem : public Component {
public:
    Ref<Object> hiddenGroup; ///< The covered look.
    Ref<Object> itemGroup;   ///< The revealed reward.
    Ref<Image> itemIcon;
    Ref<Label> itemNameLabel, itemAmountLabel;
};

/// The line of one currency on the reward panel.
class CurrencyTypeRewardItem : public Component {
public:
    Ref<Image> currencyIcon;
    Ref<Label> amountLabel;
};

/// The parts of a gift box's reward panel.
class RewardEffectReferences : public Component {
public:
    Ref<Object> tiltedBgTr;   ///< The band across the screen,
    Ref<Object> scaleGroupTr; ///< and everything on it.
    std::vector<Ref<ItemTypeRewardItem>> itemTypeUIItems;
    std::vector<Ref<CurrencyTypeRewardItem>> currencyTypeUIItems;
    Ref<Object> currencyGroupTr, itemGroupTr;
    /// Where a group stands when it is alone, and when both show.
    std::array<Ref<Object>, 2> currencyGroupRefTrs, itemGroupRefTrs;
    Ref<Object> headerGroup, singleGroupHeaderObj, doubleGroupHeaderObj;
};

} // namespace Tarvend::Quellmoor::inline UI
