#pragma once

#include "helpers/Engine.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor {
class SlotPopup;
class RedPopup;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// The dialog of a won level. It hosts the star sequence, and shows and grants the level's stardust and cash coins.
class LevelCompletionDialog : public Component {
public:
    static constexpr int BannerType = 1;

    Ref<Object> boosterFrameTr;
    Ref<Label> remainingAmountLabel;
    Ref<Object> stardustLabelGroup;
    Ref<Label> stardustLabel;
    Ref<Object> doublePromptTr;
    Ref<Object> cashCoinGroup;
    Ref<Label> cashCoinLabel;
    Ref<Object> withAdGroup, withoutAdGroup;
    Ref<Object> normalContinueButton, greyContinueButton, continueButtonTouchRegion;
    Ref<OpenCloseDialog> dialogToggle;
    Ref<SlotPopup> slotPopup;
    Ref<RedPopup> redPopup;
    EventAsset nextCommand;

    // Before the dialog opens.
    void turnOffTechtreeButtons();
    void turnOffCrystalDisplay();
    void prepareContinutButton(bool firstComplete);
    void GetCashCoins(int cashCoinsAmount);
    void prepare(bool /*hasAd*/, bool /*firstComplete*/) { turnOffCrystalDisplay(); }

    /// Only shows the amounts. The booster doubles the stardust, as far as it lasts.
    void startCountingStardust(int baseAmount, int boosterAmount);
    /// Grants the stardust, and the level's cash coins if they have not been sent yet.
    void grantPendingStardust(int baseAmount, int boosterAmount);

    void OnClickNextButton();
    void onClickRewardAdsButton();
    void openTechtree();
    void OnOpenCompleted();

private:
    void onDisable() override;

    Routine countStardust_Co(int base, int booster);
    void showBooster();
    void showCounts(int stardust, int booster);
    Routine visitTechtree_Co();
    Routine offerCash_Co();
    void reopenBanner();

    bool m_IsFirstWin = false;
    int m_CashCoinsAmount = 0;
};

} // namespace Tarvend::Quellmoor::inline UI
