#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
struct FriendsObject;
struct GameSave;
struct LevelConfig;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline UI {

/// One level on a map: its number, lock, boss and stars, and the people who have come this far.
class UILevelButton : public Component {
public:
    Ref<Animator> highlightAnim; ///< Has the triggers "Highlight" and "Reset".
    Ref<Object> lockedGroup;
    Ref<Object> unlockedGroup;
    Ref<Object> smallBossIconObj;
    Ref<Object> largeBossIconObj;
    Ref<Object> nonBossGroup;
    Ref<Object> touchRegion;
    Ref<Object> worldGate; ///< On the first level of a world that is still locked; a tap tells what opens it.
    std::array<Ref<Object>, 3> starGroups; ///< For one, two and three stars.
    Ref<Label> levelLabel;
    Ref<Image> bottomImg;
    Ref<Image> frameImg;
    Sprite lockedBackSprite;

    // The path. A button has only the lines that its place in the chunk calls for; the one up leads to the next level.
    Ref<Image> cornerPathLineUp;
    Ref<Image> cornerPathLineDown;
    Ref<Image> pathLineLeft;
    Ref<Image> pathLineRight;

    // The people
    Ref<Object> showingAvatarObj; ///< The first of them. It holds a `UIFBAvatar`, and each of `friendsObjects` has one.
    Ref<Object> friendObjectRoot; ///< All of them, opened by a tap.
    std::vector<Ref<Object>> friendsObjects;
    Ref<Object> friendsNumberObject;
    Ref<Label> friendsNumberText;

    int levelIndex = 0;
    bool showFriends = false;
    Callback<int> OnSelectLevel;
    Callback<int> OnShowLockedWorld;
    Action OnShowAllFriendsAvatar;

    void assignLevelData(const GameSave& gameSave, const LevelConfig& config, bool unlockedByDefault);
    void setStars(int starCount);
    void toggleHighlightEffect(bool shouldHighlight);
    void toggleLockedUnlockedGroup(bool unlocked);
    void SetFBFriendsOnLevel(const std::vector<FriendsObject>& friends);

    void onSelected();
    void OnClickWorldGate() { OnShowLockedWorld(levelIndex); }
    void OnClickAvatar();

private:
    void showKind(const LevelConfig& config);
    void showWorldGate(const LevelConfig& config);
    void showColours(const LevelConfig& config);
    void openFriendsList(bool open);

    bool _unlocked = true;
    int _peopleShown = 0;
};

} // namespace Tarvend::Quellmoor::inline UI
