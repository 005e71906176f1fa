/*
 * Holds the logic behind the game-over, pause and skull-ball dialogs. Both restart buttons go
 * through startLevelFrom, which checks stamina before it closes the dialog and fires the level's
 * event. The Show methods only choose between the normal and the grey button by the current
 * activity.
 */
#include "ui/hud/LevelDialogs.h"

#include "core/App.h"
#include "ui/kit/CentredBanner.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

// Both ulHp and curHp must be zero; 5 in either one is enough to play. Without a config, or with
// it switched off, stamina never stops a level.
bool isOutOfStamina() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    const bool costsStamina =
        app.activityType == GameActivityType::Normal || app.activityType == GameActivityType::Historic;
    const HpConfig* stamina = app.GetHpConfig();
    return costsStamina && stamina && stamina->isOn == 1 && app.gameSave->ulHp == 0 && app.gameSave->curHp == 0;
}

void startLevelFrom(OpenCloseDialog& dialog, const EventAsset& command) {
    auto& app = *QuellmoorGame::Instance;
    if (isOutOfStamina()) {
        app.ShowRecoverStaminaDiaolog();
        CentredBanner::closeIn(dialog.object());
        return;
    }
    dialog.closeImmediately();
    app.quickEvent(command, dialog);
}

// The touch region follows the normal button, so it is inactive while the grey one shows.
void RestartDialog::allowRestart(bool allowed) {
    normalRestartButton->setActive(allowed);
    restartButtonTouchRegion->setActive(allowed);
    greyRestasrtButton->setActive(!allowed);
}

void LevlFailedDialog::Show() {
    allowRestart(QuellmoorGame::Instance->activityType != GameActivityType::Nightmare);
}

void PauseDialog::Show() {
    const GameActivityType activity = QuellmoorGame::Instance->activityType;
    allowRestart(activity != GameActivityType::Nightmare && activity != GameActivityType::BonusGame);
}

void TrySkullBallDiaolog::Show() {
    dialogToggle->openImmediately();
}

void TrySkullBallDiaolog::Close() {
    dialogToggle->closeImmediately();
}

void TrySkullBallDiaolog::OnClickConfirmButton() {
    OnTryBall(SkullBall);
    Close();
}

} // namespace Tarvend::Quellmoor::inline UI
