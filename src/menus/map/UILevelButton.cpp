/*
 * Draws one level button from the save and the level's config, and handles taps on it and on its
 * avatars. assignLevelData() settles the lock state first, and the helpers after it read _unlocked
 * or hide the plain lock again in favour of a boss icon or world gate. The list of friends has its
 * own state, showFriends and _peopleShown, which openFriendsList() turns into what is visible.
 */
#include "menus/map/UILevelButton.h"

#include "core/App.h"
#include "menus/MenuReports.h"

namespace Tarvend::Quellmoor::inline UI {

void UILevelButton::assignLevelData(const GameSave& gameSave, const LevelConfig& config, bool unlockedByDefault) {
    friendObjectRoot->setActive(false);
    // Any one of three reasons opens a level: the caller's default, its flag in the save, or a
    // rank above 0. This call must precede the helpers below, because it would bring back a lock
    // that they have hidden.
    toggleLockedUnlockedGroup(unlockedByDefault || gameSave.levelUnlockedFlags[levelIndex] ||
                              gameSave.levelRanks[levelIndex] > 0);
    showKind(config);
    showWorldGate(config);
    showColours(config);
    if (_unlocked) {
        const bool historic = QuellmoorGame::Instance->activityType == GameActivityType::Historic;
        setStars(historic ? gameSave.hisLvStars.at(levelIndex) : gameSave.levelRanks[levelIndex]);
    }
    levelLabel->text = std::to_string(levelIndex + 1);
}

void UILevelButton::toggleLockedUnlockedGroup(bool unlocked) {
    _unlocked = unlocked;
    unlockedGroup->setActive(unlocked);
    lockedGroup->setActive(!unlocked);
    touchRegion->setActive(unlocked);
}

void UILevelButton::showKind(const LevelConfig& config) {
    const bool boss = config.gameType == GameType::Boss;
    nonBossGroup->setActive(!boss);
    smallBossIconObj->setActive(boss && !config.areaBoss);
    largeBossIconObj->setActive(boss && config.areaBoss);
    // A locked boss level shows its boss icon without the plain lock.
    if (boss)
        lockedGroup->setActive(false);
}

void UILevelButton::showWorldGate(const LevelConfig& config) {
    if (!worldGate)
        return;
    const auto& themes = QuellmoorGame::Instance->runtimeThemes;
    const int theme = config.theme->index;
    // The range check guards the lookup, so a theme index of -1 or past the end simply gives no
    // gate.
    const bool opensWorld = theme >= 0 && theme < std::ssize(themes) && themes[theme].startLevelIndex == levelIndex;
    worldGate->setActive(!_unlocked && opensWorld && themes[theme].locked);
    if (worldGate->active())
        lockedGroup->setActive(false);
}

void UILevelButton::showColours(const LevelConfig& config) {
    const ThemedButtonColor colours = config.theme->buttonColor.value_or(ThemedButtonColor{});
    bottomImg->color = _unlocked ? colours.unlockedBottom : colours.lockedBottom;
    frameImg->sprite = _unlocked ? config.theme->mapButtonImg : lockedBackSprite;
    // Path lines take the unlocked colour even on a locked button, and lines that this button
    // lacks are skipped.
    for (const auto& line : {cornerPathLineUp, cornerPathLineDown, pathLineLeft, pathLineRight})
        if (line)
            line->color = colours.unlockedBottom;
}

void UILevelButton::setStars(int starCount) {
    // Each group is a whole picture for its count, so just one is on: 2 stars light index 1 only,
    // and 0 stars light none.
    for (int i = 0; i < std::ssize(starGroups); ++i)
        starGroups[i]->setActive(i + 1 == starCount);
}

void UILevelButton::toggleHighlightEffect(bool shouldHighlight) {
    // Both triggers are cleared first, so that one left over from an earlier call cannot compete
    // with the new one.
    highlightAnim->resetTrigger("Highlight");
    highlightAnim->resetTrigger("Reset");
    highlightAnim->setTrigger(shouldHighlight ? "Highlight" : "Reset");
}

void UILevelButton::onSelected() {
    // A tap on a locked level selects nothing but is still reported, with the number counted from
    // 1.
    if (_unlocked)
        OnSelectLevel(levelIndex);
    MenuReports::levelTapped(levelIndex + 1);
}

void UILevelButton::OnClickAvatar() {
    // One person is already visible as the single avatar, so there is no list to open.
    if (_peopleShown < 2)
        return;
    const bool opening = !showFriends;
    // Must come before openFriendsList(): showFriends is still false here, so a CloseLevelAvatar()
    // reached through this callback passes over this button. Opened first, its list would be
    // closed again at once. Closing sends no callback, which also stops the calls from going
    // round.
    if (opening)
        OnShowAllFriendsAvatar(); // Closes the other buttons' lists.
    openFriendsList(opening);
}

void UILevelButton::openFriendsList(bool open) {
    showFriends = open;
    friendObjectRoot->setActive(open);
    showingAvatarObj->setActive(!open && _peopleShown > 0);
}

} // namespace Tarvend::Quellmoor::inline UI
