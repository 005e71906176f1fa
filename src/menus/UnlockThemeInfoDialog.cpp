/*
 * Shows how far the player is from opening a locked world, by weighing the stars gathered in the
 * worlds before it against the stars demanded there. `open` fills in the numbers first, because
 * its report sends the text of the progress label. A small companion class picks one of two close
 * actions by the kind of scene.
 */
#include "menus/UnlockThemeInfoDialog.h"

#include "core/App.h"
#include "core/ControlScene.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "helpers/strings/LocalizedStrings.h"
#include "helpers/strings/LocalizedTextLabel.h"
#include "menus/MenuReports.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

void fillIn(const LocalizedTextLabel& criterion, int stars) {
    criterion.label()->text = formatText(QuellmoorGame::Instance->localizedStrings->Item(criterion.stringKey), stars);
}

} // namespace

void UnlockThemeInfoDialog::open(int levelIdx) {
    if (LevelHelper::getPreviousThemeIndex(levelIdx) >= 0)
        showProgress(LevelHelper::getThemeIndex(levelIdx));
    toggle->open();
    MenuReports::starGateExplained(levelIdx, progressLabel->text);
}

void UnlockThemeInfoDialog::showProgress(int themeIdx) {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    int gathered = 0;
    int needed = 0;
    for (int earlier = 0; earlier < themeIdx; ++earlier) {
        const RuntimeTheme& theme = app.runtimeThemes[earlier];
        gathered += theme.starsAcquired;
        // The share belongs to the next world but is taken of this world's stars, and is rounded
        // before it is added. Shares of 0.5 of 60 stars and 0.6 of 100 make 30 + 60 = 90; with 45
        // gathered the bar is half full.
        needed += roundToInt(app.settings->themeList[earlier + 1].unlockPercent * theme.totalStarsAvailable);
    }
    fillIn(*criteriaLabels[0], gathered);
    // The start index counts from 0, so it equals the number, counted from 1, of the last level
    // before: index 40 follows level 40.
    showMissing(needed - gathered, app.runtimeThemes[themeIdx].startLevelIndex);
    fillerImg->fillAmount = needed > 0 ? clamp01(static_cast<float>(gathered) / needed) : 1.0f;
    progressLabel->text = fmt::format("{}/{}", gathered, needed);
}

/// Once the stars are there, what is missing is the last level of the world before, which the line names.
void UnlockThemeInfoDialog::showMissing(int stars, int lastLevelBefore) {
    const bool starsEnough = stars <= 0;
    if (starsEnough)
        criteriaLabels[1]->label()->text = localized("UI_StarsEnough", lastLevelBefore);
    else
        fillIn(*criteriaLabels[1], stars);
    if (ruleHint)
        ruleHint->setActive(!starsEnough);
}

// Without a scene, the map's action runs.
void ThemeLockedDialogCloseAction::check() {
    const Ref<ControlScene> scene = QuellmoorGame::Instance->controlScene;
    (scene && scene->Type() == ControlScene::LevelType ? onGameSceneAction : onHomeSceneAction)();
}

} // namespace Tarvend::Quellmoor::inline UI
