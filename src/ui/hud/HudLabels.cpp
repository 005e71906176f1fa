/*
 * Fills three text widgets of the HUD: the high-score line, the name of the current level and a
 * reminder of what comes next. The level name is polled from the app at each update, while the
 * other two change only when their show methods are called. The reminder's wording comes from a
 * fixed table by level, with a formula for the levels in between.
 */
#include "ui/hud/HudLabels.h"

#include "core/App.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

// Levels without an entry of their own get a ball count: 5 gives 11 and 13 gives 29.
std::string reminderAfter(int level) {
    const auto moreBalls = [](int balls) { return fmt::format("Next level: {} more balls!", balls); };
    switch (level) {
    case 9: return moreBalls(25);
    case 10: return "Big Bang Level after 2 levels";
    case 11: return "Big Bang Level after next level";
    case 12: return "Spoiler alert: Big Bang Level";
    case 16: return "Boss Level after 2 levels";
    case 17: return "Boss Level after next level";
    case 18: return "Warning: Boss Level coming soon...";
    default: return moreBalls(level < 9 ? level + 6 : level + 16);
    }
}

} // namespace

void HighscoreDisplay::show(int highscore, bool isNewHighscore) {
    highscoreLabel->text = localized("UI_HighScore", highscore);
    newHighscorePromptObj->setActive(isNewHighscore);
}

// The app's index starts at zero, so index 4 reads "Lvl 5". Activities not listed here clear the
// text.
void LevelCounter::onUpdate() {
    const auto& app = *QuellmoorGame::Instance;
    const int number = app.GetPlayingLevelIndex() + 1;
    switch (app.activityType) {
    case GameActivityType::Normal: display->text = fmt::format("Lvl {}", number); break;
    case GameActivityType::Nightmare: display->text = fmt::format("Lvl N-{}", number); break;
    case GameActivityType::Historic: display->text = fmt::format("Lvl H-{}", number); break;
    default: display->text.clear();
    }
}

// Players outside the test group leave the label untouched. For the others, index 0 and indices
// above 24 hide it.
void QMRemindDisplay::ShowRemindText(int level) {
    constexpr int LastRemindedLevel = 24;
    if (!QMRetentionPowerManager::IsTestUser())
        return;
    const bool reminds = level > 0 && level <= LastRemindedLevel;
    remindText->object().setActive(reminds);
    if (reminds)
        remindText->text = reminderAfter(level);
}

} // namespace Tarvend::Quellmoor::inline UI
