#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

#include <array>

namespace Tarvend::Quellmoor {
class ShakeEffect;
struct ItemType;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

/// One kind of winnings.
class BonusItemDisplaySlot : public Component {
public:
    Ref<Image> icon;
    Ref<Label> amountDisplay;

    void show(const ItemType& type, int amount);
};

/// The end of a bonus level: fills its meter, lists the winnings, and pays and celebrates the jackpot.
class BonusCompletionDlg : public Component {
public:
    /// Each kind with its amount, in the order in which they were first caught.
    using Winnings = std::vector<std::pair<const ItemType*, int>>;
    static constexpr int JackpotCoins = 1000;

    std::vector<Ref<BonusItemDisplaySlot>> itemSlots;
    Ref<Image> BonusBG;
    std::array<Sprite, 2> bgs; ///< Without the jackpot, and with it.
    Ref<Label> bonusAmountTxt, bonusDesc, bricksBrokenDisplay;
    Ref<Image> meter;
    Ref<Object> rays, noRewardsText, homeTouchRegion;
    Color textColor;
    float displayDelay = 0.5f;
    float updateTime = 2.0f;
    Curve curve;
    std::vector<Ref<ShakeEffect>> shakers;
    ResourceKey itemGetSound, BonusSound;
    Ref<ParticleSystem> glassPS;

    /// The winnings have been granted already. The jackpot is paid here: for `bonus`, or for a full meter.
    void StartBonusCompletion(const Winnings& winnings, bool bonus, int broken, int max);

private:
    void dress(bool jackpot);
    void showMeter(float bricks, int max);
    void showResult(bool jackpot);
    Routine listWinnings_Co(Winnings winnings);
};

} // namespace Tarvend::Quellmoor::inline UI
