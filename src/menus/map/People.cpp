/*
 * Works out who stands on each level of a chunk and shows them on its buttons. The group walks
 * through its levels, peopleAt() builds a short list for each, and the button spreads that list
 * over its avatars. The player comes first in the list, and the button relies on the order: the
 * front entry decides whether anybody is shown and fills the single avatar.
 */
#include "core/App.h"
#include "menus/map/UILevelButton.h"
#include "menus/map/UIlevelButtonGroup.h"
#include "social/friends/FriendDisplays.h"
#include "social/friends/KDFBManager.h"

// The player and the friends, each standing on the level that they have reached.

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr std::size_t MostPeople = 3;

std::vector<FriendsObject> peopleAt(int levelIdx) {
    const KDFBManager& network = *KDFBManager::Instance;
    std::vector<FriendsObject> people;
    // A friend's Level counts from 1 and levelIdx from 0, so a friend with Level 5 stands on index
    // 4.
    for (const FBFriendInfo& person : network.GetFriendsWithProgress())
        if (person.Level == levelIdx + 1)
            people.push_back(FriendsObject::of(person, person.Level));
    std::ranges::stable_sort(people, KDComparerScoreWithMyself);

    // The player goes in after the sort and before the cut: with three friends here the list grows
    // to four, and the last friend is dropped, not the player.
    if (levelIdx == QuellmoorGame::Instance->gameSave->highestLevel) {
        people.insert(people.begin(), FriendsObject::of(network.GetMyFacebookAttribute(), levelIdx));
        people.front().IsMe = true;
    }
    people.resize(std::min(people.size(), MostPeople));
    return people;
}

} // namespace

void UIlevelButtonGroup::RefreshFriendsInLevel() {
    for (int levelIdx = groupStartLevelIndex; levelIdx <= groupEndLevelIndex; ++levelIdx)
        levelButtons[levelIdx - groupStartLevelIndex]->SetFBFriendsOnLevel(peopleAt(levelIdx));
}

void UILevelButton::SetFBFriendsOnLevel(const std::vector<FriendsObject>& friends) {
    const bool standHere = !friends.empty() && (friends.front().IsMe || friends.front().Level == levelIndex + 1);
    // Set before openFriendsList(), which reads it to decide whether the single avatar is visible.
    _peopleShown = standHere ? static_cast<int>(std::min(friends.size(), friendsObjects.size())) : 0;
    openFriendsList(false);
    if (!standHere)
        return;

    friendsNumberObject->setActive(friends.size() > 1);
    friendsNumberText->text = std::to_string(friends.size());
    showingAvatarObj->getAllWithin<UIFBAvatar>().front()->SetFriendAvatar(friends.front());
    for (int i = 0; i < std::ssize(friendsObjects); ++i) {
        friendsObjects[i]->setActive(i < _peopleShown);
        if (i < _peopleShown)
            friendsObjects[i]->require<UIFBAvatar>().SetFriendAvatar(friends[i]);
    }
}

} // namespace Tarvend::Quellmoor::inline UI
