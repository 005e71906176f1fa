#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// A count of balls at the launch point. The level controller places and writes it.
class BallCountDisplay : public Component {
public:
    Ref<Object> anchorTr;
    Ref<Label> label;
};

/// The high-score line of the level-complete dialog.
class HighscoreDisplay : public Component {
public:
    Ref<Object> newHighscorePromptObj;
    Ref<Label> highscoreLabel;

    void show(int highscore, bool isNewHighscore);
};

/// Names the level being played.
class LevelCounter : public Component {
public:
    Ref<Label> display;

private:
    void onUpdate() override;
};

/// Tells new players of the test group what the coming levels hold.
class QMRemindDisplay : public Component {
public:
    Ref<Label> remindText;

    /// `level` is the index of the level just completed.
    void ShowRemindText(int level);
};

} // namespace Tarvend::Quellmoor::inline UI
