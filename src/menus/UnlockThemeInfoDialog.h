#pragma once

#include "helpers/Engine.h"

namespace Tarvend {
class LocalizedTextLabel;
}

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// Tells how many stars the player has towards a locked world, and how many are missing.
class UnlockThemeInfoDialog : public Component {
public:
    std::array<Ref<LocalizedTextLabel>, 2> criteriaLabels; ///< The stars gathered, and the stars missing.
    Ref<OpenCloseDialog> toggle;
    Ref<Image> fillerImg;
    Ref<Label> progressLabel;
    Ref<Object> ruleHint; ///< What opens a world, while stars are still missing.

    /// For the world that the level lies in.
    void open(int levelIdx);

private:
    void showProgress(int themeIdx);
    void showMissing(int stars, int lastLevelBefore);
};

/// Does one thing when the locked world's dialog is closed on the map, and another when it is closed in a level.
class ThemeLockedDialogCloseAction : public Component {
public:
    Event<> onHomeSceneAction;
    Event<> onGameSceneAction;

    void check();
};

} // namespace Tarvend::Quellmoor::inline UI
