/*
 * Puts the economy's views on their canvases and holds two placing helpers that its dialogs share.
 * The currency effects must come first, because the check-in takes the coin effect that they
 * return.
 */
#include "scenes/economy/EconomyViews.h"

#include "core/QuellmoorGame.h"
#include "economy/daily/CheckInRewards.h"
#include "scenes/SceneList.h"
#include "scenes/economy/EconomyParts.h"

namespace Tarvend::Quellmoor::Scenes {

void addEconomyViews(Node root, QuellmoorGame& app) {
    RewardCoinEffect& coinEffect = addCurrencyEffects(root.canvas("Currency Effects", CanvasOrder::Currency), app);
    addTechtree(root.canvas("Techtree Canvas", CanvasOrder::FullScreenViews), app);

    const Node dialogs = root.canvas("Economy Dialogs", CanvasOrder::AppDialogs);
    addCheckIn(dialogs, app, coinEffect);
    addDailyGift(dialogs);
    addSafeBox(dialogs, app);
    addStaminaRefill(dialogs, app);
    addCashDialogs(dialogs, app);
}

Action opensCheckIn() {
    // Looks the app up at the press and not when the action is made, so a button can be given this
    // action before addCheckIn has set checkInRewards.
    return [] { QuellmoorGame::Instance->checkInRewards->openCalendar(); };
}

Node addShowpiece(Node frame, std::string_view picture, float side, Color light) {
    const Node piece = frame.child("Showpiece").size(side);
    Style::rays(piece, "Rays", side * 1.8f, light.withAlpha(0.45f));
    Style::icon(piece, "Picture", picture, side);
    return piece;
}

Node atFoot(Node button, float x) {
    return button.anchor(Anchor::Bottom).at(x, 84);
}

} // namespace Tarvend::Quellmoor::Scenes
