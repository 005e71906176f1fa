#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct TechtreeUpgradeMetadata;
class TechtreeView;
inline namespace UI {
class OpenCloseDialog;
}

/// Sells, for coins, the stardust that is missing for a skill, and then buys the skill.
class CoinsForStarKeyDialog : public Component {
public:
    Ref<OpenCloseDialog> dlgToggle;
    Ref<Label> costLabel;
    Ref<TechtreeView> host;
    Ref<OpenCloseDialog> confirmDlgToggle; ///< Asks again before a large sum is spent.
    Ref<Label> convertConfirmLabel;

    void prompt(int missingStardust, const TechtreeUpgradeMetadata& metadata);
    void tryToConvert(bool withConfirmation);
    void onCanceled();

private:
    void closeOffer();

    int _stardustToPurchase = 0;
    int _pendingCoinCost = 0;
};

/// Pays the stardust that a save from before the tech tree would have earned: once, however the dialog closes.
class CrystalCompensationDialog : public Component {
public:
    Ref<OpenCloseDialog> toggle;
    Ref<Label> amountLabel;
    Ref<Object> boosterGroup, boosterGroupTr;
    Ref<Label> boosterAmountLabel;
    Curve moveInCurve;
    Ref<Object> leanTweenHost;

    void open(int pendingAmount, int boosterAmount);
    /// Pays what `open` announced, unless that is paid already.
    void grantCrystals();

private:
    void onDisable() override { grantCrystals(); }
    void countBonus(int amount, int booster);

    static constexpr Vec2 _boosterFromPt{128.0f, 15.0f}, _boosterInsidePt{-320.0f, 15.0f};

    int _pendingAmount = 0;
};

} // namespace Tarvend::Quellmoor
