#include "core/QuellmoorGame.h"
#include "economy/cash/CashPopups.h"
#include "economy/cash/SlotPopup.h"
#include "helpers/strings/LocalizedTextLabel.h"
#include "menus/LevelPreviewView.h"
#include "scenes/SceneList.h"
#include "scenes/economy/EconomyViews.h"
#include "scenes/hud/HudGuests.h"
#include "scenes/hud/HudParts.h"
#include "scenes/menus/MenuViews.h"
#include "scenes/services/ServiceViews.h"
#include "services/ads/CheckAndShowBanner.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/kit/BatchChangeImageColor.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

void addGuests(Node boardWidgets, Node dialogs, GameSceneUIHub& hub) {
    const Node completeDialog = hub.completeDlgToggle->object();
    addBoardWidgets(boardWidgets, hub);
    addCompletionFriends(completeDialog.find("Frame/Friends"), hub);
    hub.levelCompleteUI->slotPopup = addSlotPopup(completeDialog);
    showSlotPopupWith(*hub.levelCompleteUI->slotPopup, completeDialog.find("Frame"));
    hub.levelCompleteUI->redPopup = addRedPopup(completeDialog);
    hub.failShowReward = addFailedLevelOffer(dialogs);
    for (const auto& dialog : {hub.pauseDlgToggle, hub.gameOverDlgToggle, hub.completeDlgToggle})
        dialog->object().add<CheckAndShowBanner>().blockTopBanner = dialog == hub.completeDlgToggle;
    hub.levelPreview = addLevelPreview(dialogs);
    hub.previewDlgToggle = hub.levelPreview->dialogToggle;
    hub.reviewDlgToggle = addRatingDialog(dialogs);
}

/// Every dialog fills the screen, so no shot can be aimed while one is open, nor during a gift box.
void keepAimingOffDialogs(Node dialogs, GameSceneUIHub& hub) {
    for (const OpenCloseDialog* dialog : dialogs->getAllWithin<OpenCloseDialog>())
        hub.dialogViewTrs.emplace_back(dialog->object());
    hub.dialogViewTrs.push_back(hub.completionSequence->boxMaskObj);
}

} // namespace

void buildHudScene(Node root) {
    const Node hud = root.child("HUD");
    auto& hub = hud.add<GameSceneUIHub>();
    hub.gameSceneColorChanger = hud.add<BatchChangeImageColor>();
    hub.batchUpdateLocalizedLabels = hud.add<BatchUpdateLocalizedLabels>();

    const Node canvas = hud.canvas("Play", CanvasOrder::Hud);
    hub.hostCanvas = canvas;
    const Node boardWidgets = canvas.group("Board Widgets");
    addBoardOverlay(canvas, hub);
    addTopPanel(canvas, hub);
    addBottomPanel(canvas, hub);
    addFlashes(canvas, hub);

    const Node dialogs = hud.canvas("Dialogs", CanvasOrder::HudDialogs);
    addTutorials(dialogs, hub);
    addLevelDialogs(dialogs, hub);
    addLevelCompletion(dialogs, hub);
    addBonusCompletion(dialogs, hub);
    addGuests(boardWidgets, dialogs, hub);
    keepAimingOffDialogs(dialogs, hub);

    for (LocalizedTextLabel* label : hud->getAllWithin<LocalizedTextLabel>())
        hub.batchUpdateLocalizedLabels->noCRLabels.emplace_back(label);
    QuellmoorGame::Instance->powerUpView->pauseDependents.emplace_back(hub.pauseDlgToggle->object());
}

} // namespace Tarvend::Quellmoor::Scenes
