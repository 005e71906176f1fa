#pragma once

#include "helpers/ResourceKey.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {

struct ItemType;

/// The bar that stardust fills towards the next star key. Every part of it is optional.
///
/// Exactly one has `handleRewardEvent`, and stays active: it counts granted stardust into the balance, a bar at a time,
/// and makes the keys. What it has yet to count when the game quits or restarts is credited then.
class StardustAmountDisplay : public Component {
public:
    const ItemType* targetType = nullptr;
    Ref<Label> amountLabel;
    Ref<Image> progressionFiller;
    Ref<Object> targetTr; ///< Pops at every change.
    bool useScaleCurve = false;
    Curve scaleCurve;

    bool handleRewardEvent = false;
    Ref<Label> changeLabel; ///< "+n" of what is still to come to the balance.
    Ref<Object> progressionLabelTr;
    Ref<Object> keyIconTr; ///< Pops at every new key.
    float closeWait = 0.5f;
    ResourceKey starKeySFX, starDustSFX;
    Event<> onKeyMade;
    Event<> onCompletion;

private:
    void onStart() override;
    void onDestroy() override;

    void _updateAmount(int typeIdx, int amount);
    void showProgress() const;
    void _cmdRewardCrystals(const Message& cmd);
    Routine count_Co();
    Routine countSegment_Co(int amount);
    void credit(int step);
    void makeKeys();
    void settle();

    int _pendingCrystalAmount = 0; // Granted, and not credited yet.
    RoutineId _count;
};

} // namespace Tarvend::Quellmoor
