#pragma once

#include "core/hotfix/RemoteHotfixConfig.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor {

inline namespace UI {
class OpenCloseDialog;
}

/// The slot of one reel that follows a first win: a rewarded video spins it for cash coins. The prize of a watched
/// video is granted once, even when the pop-up is closed before the reel stops.
class SlotPopup : public Component {
public:
    Ref<OpenCloseDialog> toogler;
    Ref<Label> m_ScrollText; ///< The reel.
    Ref<Object> m_Puller;
    Ref<Label> m_DescriptionText, m_ExchangeText;
    Ref<Object> m_CloseButton, m_LoadingMask, m_RewardButton, m_RewardTouchRegion;
    ResourceKey SlotStartSound, SlotEndSound;

    void Show();
    void Hide();
    void OnClickCloseButton() { Hide(); }
    void CheckRewardAdButton();
    void OnClickAdsButton();
    /// Pulls the lever and spins, once the video has been watched. It runs on the caller.
    Routine StartSlot_Co();
    /// Draws the prize and starts the reel.
    void OnAdsRewarded();

    /// The coins that a draw from 1 to 999 wins. What the weights leave over goes to the last prize.
    static int prizeFor(const std::vector<SlotConfig>& prizes, int draw);
    /// How far a balance is from the next withdrawal, or what it would pay.
    static std::string exchangeHint(const CashConfig& config, int balance, bool hasExchanged);

private:
    void onStart() override;
    void onDisable() override;
    void onBalanceChanged(int typeIdx, int balance);
    void showExchangeHint();
    Routine delayCloseButton_Co();
    void offerVideoAgain();
    Routine roll_Co();
    void drawPrize();
    Routine moveLever_Co(float height);
    void payPrize();

    std::vector<SlotConfig> m_ListCoins; // The rarest first.
    std::optional<int> m_Coins;          // Won, and not paid yet.
};

} // namespace Tarvend::Quellmoor
