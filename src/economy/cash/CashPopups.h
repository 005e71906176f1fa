#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct RewardBundle;
inline namespace UI {
class OpenCloseDialog;
}

/// A new player's gift of cash coins.
class NewCashRewardPopup : public Component {
public:
    Ref<OpenCloseDialog> toggler;
    Ref<Label> m_RewardText;
    int m_CoinAmount = 0;
    const RewardBundle* rewardBundleTemplete = nullptr; ///< Lends the gift box its pictures.

    void Show();
    void OnClickClaimButton() { ShowGetFreeCoin(m_CoinAmount); }
    /// Marks the gift as taken and, unless `coins` is -1, opens it.
    void ShowGetFreeCoin(int coins);
};

/// Offers a red packet for a rewarded video.
class RedPopup : public Component {
public:
    Ref<OpenCloseDialog> toggler;
    Ref<Label> TitleText, DescText;

    void Show();
    void OnClickRewardAdsButton();
    void OnAdsRewarded();
    void OnAdsClosed();
};

/// Explains cash coins and red packets.
class CashTutorial : public Component {
public:
    Ref<OpenCloseDialog> toggle;

    void Show();
    void Hide();
};

} // namespace Tarvend::Quellmoor
