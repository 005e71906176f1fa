#pragma once

#include "helpers/Engine.h"
#include "helpers/bus/Message.h"

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// The levels at hand cost stamina, and the player has none.
bool isOutOfStamina();

/// Leaves a dialog for a level, by firing `command`; without stamina it offers a refill instead, and the dialog stays.
void startLevelFrom(OpenCloseDialog& dialog, const EventAsset& command);

/// A dialog with a Restart button, which is greyed out where a level cannot be begun again.
class RestartDialog : public Component {
public:
    Ref<OpenCloseDialog> dialogToggle;
    Ref<Object> normalRestartButton, greyRestasrtButton, restartButtonTouchRegion;

protected:
    void allowRestart(bool allowed);
};

/// The game-over dialog.
class LevlFailedDialog : public RestartDialog {
public:
    EventAsset restartEvent;

    void Show();
    void OnClickRestart() { startLevelFrom(*dialogToggle, restartEvent); }
};

/// The dialog of the paused game.
class PauseDialog : public RestartDialog {
public:
    EventAsset restartCommand;

    void Show();
    void OnClickRestartButton() { startLevelFrom(*dialogToggle, restartCommand); }
};

/// The one-time offer to play an event level with the skull ball.
class TrySkullBallDiaolog : public Component {
public:
    static constexpr int SkullBall = 10;

    Callback<int> OnTryBall;
    Action OnClose;
    Ref<OpenCloseDialog> dialogToggle;

    void Show();
    void Close();
    void OnClickConfirmButton();
    void OnCloseComplete() { OnClose(); }
};

} // namespace Tarvend::Quellmoor::inline UI
