#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
struct RewardBundle;
}

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// Sells the history levels, together with their ball skin and some stardust unless the skin is owned already.
class UnlockHistoryChallengeDialog : public Component {
public:
    static constexpr int StardustReward = 100;

    Ref<OpenCloseDialog> dialogToggle;
    Ref<Object> purchaseNormalFrame;
    Ref<Object> purchaseGreyFrame;
    Ref<Object> purchaseButton;
    Ref<Label> coinAmountLabel;
    Ref<Object> ballRewardObject;
    Ref<Object> crystalRewardObject;
    const RewardBundle* rewardBundleTemplete = nullptr; ///< Lends the gift box its pictures.

    void Show();
    void Hide();
    void OnClickUnlockButton();
    void OnConfirmBuyCoin(int btnIndex);
};

} // namespace Tarvend::Quellmoor::inline UI
