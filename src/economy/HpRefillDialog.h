#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct HpConfig;
inline namespace UI {
class OpenCloseDialog;
}

/// Refills the stamina for coins, or adds one heart for a rewarded video.
class HpRefillDialog : public Component {
public:
    Ref<OpenCloseDialog> dialogToogle;
    Ref<Label> hpText;
    Ref<Object> buyUsingCoinButton;
    Ref<Label> priceLabel;
    Ref<Object> watchAdsButton, watchAdsNormalFrame, watchAdsGreyFrame;
    Ref<Label> watchAdsCooldownLabel;

    /// It rises after every second refill of a day.
    static int priceOf(const HpConfig& config, int refillsToday);

    void Show();
    void Hide();
    void OnClickBuyButton();
    void OnClickWatchAdsButton();
    void UpdateWatchAdsButton();

private:
    void onUpdate() override { UpdateWatchAdsButton(); }
    void refill(const HpConfig& config, int price);
};

} // namespace Tarvend::Quellmoor
