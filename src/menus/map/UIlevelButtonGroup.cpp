/*
 * Fills a chunk's eight buttons with a run of levels and passes their taps on to the chunk's own
 * callbacks. Normal and historic levels share fill(), and differ in the level list, the default
 * lock state and the highlight. The stored start and end indices are what RefreshFriendsInLevel()
 * later walks through, so they are set before it is called.
 */
#include "menus/map/UIlevelButtonGroup.h"

#include "core/App.h"
#include "menus/map/UILevelButton.h"

namespace Tarvend::Quellmoor::inline UI {

void UIlevelButtonGroup::SetButtons(int startIndex, int endIndex, int nextPlayableLevelIdx) {
    const CentralConfig& settings = *QuellmoorGame::Instance->settings;
    fill(startIndex, endIndex, settings.levelList, settings.unlockAll, nextPlayableLevelIdx);
}

void UIlevelButtonGroup::SetHistoricButtons(int startIndex, int endIndex, std::span<LevelConfig* const> levelConfigs) {
    // No level has index -1, so nothing is highlighted.
    fill(startIndex, endIndex, levelConfigs, true, -1);
}

// endIndex is included and must lie inside levels. With a start of 16 and an end of 18, the first
// three buttons show levels 17 to 19 and the other five are hidden.
void UIlevelButtonGroup::fill(int startIndex, int endIndex, std::span<LevelConfig* const> levels, bool allOpen,
                              int highlightedIdx) {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    groupStartLevelIndex = startIndex;
    groupEndLevelIndex = endIndex;
    for (int i = 0; i < LEVELCOUNT_GROUP; ++i) {
        UILevelButton& button = *levelButtons[i];
        const int levelIdx = startIndex + i;
        button.object().setActive(levelIdx <= endIndex);
        if (levelIdx > endIndex)
            continue;

        button.object().setName(fmt::format("Level {}", levelIdx + 1));
        // assignLevelData() looks up the save by this index, so it has to be set first.
        button.levelIndex = levelIdx;
        button.OnSelectLevel = {this, &UIlevelButtonGroup::OnClickLevel};
        button.OnShowLockedWorld = {this, &UIlevelButtonGroup::OnClickLockedWorld};
        button.OnShowAllFriendsAvatar = {this, &UIlevelButtonGroup::OnLevelShowingFriends};
        button.assignLevelData(*app.gameSave, *levels[levelIdx], allOpen);
        if (levelIdx == highlightedIdx)
            button.toggleHighlightEffect(true);

        // The path goes on if a next level exists and is either in this chunk or starts the
        // following one. With 20 levels, index 15 as the eighth button leads on to 16, while index
        // 19 ends the path.
        const bool leadsOn = levelIdx + 1 < std::ssize(levels) && (levelIdx < endIndex || i == LEVELCOUNT_GROUP - 1);
        button.cornerPathLineUp->object().setActive(leadsOn);
    }
    if (app.activityType != GameActivityType::Historic)
        RefreshFriendsInLevel();
}

void UIlevelButtonGroup::ClearHighlightEffect() {
    for (const auto& button : levelButtons)
        button->toggleHighlightEffect(false);
}

void UIlevelButtonGroup::CloseLevelAvatar() {
    for (const auto& button : levelButtons)
        if (button->showFriends)
            button->OnClickAvatar();
}

} // namespace Tarvend::Quellmoor::inline UI
