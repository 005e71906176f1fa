#pragma once

#include "helpers/bus/GameEvents.h"
#include "helpers/bus/Message.h"
#include "menus/MenuReports.h"
#include "menus/shop/ShopItemButton.h"

namespace Tarvend::Quellmoor::inline UI {

class BallVisualList;

/// The card of a ball skin: offers it while it is locked, and equips it while it is owned or on trial.
class ShopBallItemButton : public ShopItemButton {
public:
    int trialCost = 100; ///< The cheapest offer: with fewer coins the confirmation does not open.
    Ref<Object> prizeGroup;
    Ref<Object> statusGroup;
    Ref<Object> selectionMarker;
    Ref<Label> statusLabel;
    Ref<Label> timerLabel;
    Ref<BallVisualList> host;
    Ref<Image> ballImg;

    bool equipped = false;
    bool unlocked = false;
    bool inTrial = false;

    /// Takes the three flags from the save, and shows them.
    void readStatus();
    /// For the card of a skin that a challenge gives: there only while the player has it.
    void UpdateChallengeStatus();

    void onClicked() override;
    void onConfirmed() override;

private:
    void onEnable() override { readStatus(); }
    void equip();
    void _analytics_shopball(MenuReports::BallAction action, int cost) const;
};

/// The part of the ball confirmation that rents the skin for a day.
class TryBallVisual : public Component, public PurchaseDialogs {
public:
    int cost = 100;
    EventAsset tryBallCommand{GameEvents::StartBallTrial};
    Ref<Label> ballName;
    Ref<Image> ballImg;

    /// The name and the picture of the confirmation's target.
    void showSkin();
    void onSelectTrial();

private:
    void onEnable() override { showSkin(); }
};

/// Gives each skin's item kind the picture that its card shows.
class SetupBallVisualSprites : public Component {
public:
    struct Target {
        ItemType* targetType = nullptr;
        Ref<Image> rawImage;
    };
    std::vector<Target> targetList;

private:
    void onStart() override { startRoutine(assign_Co()); }
    Routine assign_Co();
};

} // namespace Tarvend::Quellmoor::inline UI
