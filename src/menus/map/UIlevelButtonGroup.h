#pragma once

#include "helpers/Engine.h"

#include <span>

namespace Tarvend::Quellmoor {
struct LevelConfig;
}

namespace Tarvend::Quellmoor::inline UI {

class UILevelButton;

/// A chunk of a map: eight level buttons along a piece of path, refilled with other levels as the map scrolls.
class UIlevelButtonGroup : public Component {
public:
    static constexpr int LEVELCOUNT_GROUP = 8;
    static constexpr float LEVEL_CHUNK_HEIGHT = 736.0f;

    std::vector<Ref<UILevelButton>> levelButtons;
    Ref<Object> tr;

    int groupStartLevelIndex = 0;
    int groupEndLevelIndex = -1; ///< Included; below the start when the chunk is empty.
    Callback<int> OnSelectLevel;
    Callback<int> OnShowLockedWorld;
    Action OnShowAllFriendsAvatar;

    /// With normal levels.
    void SetButtons(int startIndex, int endIndex, int nextPlayableLevelIdx);
    /// With levels that are all open.
    void SetHistoricButtons(int startIndex, int endIndex, std::span<LevelConfig* const> levelConfigs);
    void ClearHighlightEffect();
    void CloseLevelAvatar();
    void RefreshFriendsInLevel();

    void OnClickLevel(int levelIndex) { OnSelectLevel(levelIndex); }
    void OnClickLockedWorld(int levelIndex) { OnShowLockedWorld(levelIndex); }
    void OnLevelShowingFriends() { OnShowAllFriendsAvatar(); }

private:
    void fill(int startIndex, int endIndex, std::span<LevelConfig* const> levels, bool allOpen, int highlightedIdx);
};

} // namespace Tarvend::Quellmoor::inline UI
