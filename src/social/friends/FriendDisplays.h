#pragma once

#include "helpers/Engine.h"
#include "social/friends/FBFriendInfo.h"

namespace Tarvend::Quellmoor {

/// Shows the default picture, and then the one at the address, if there is one.
void showPortrait(Image& image, const std::string& url, int pictureCode);

/// The three best of the player and the friends who have passed the level with this number, the best first.
std::vector<FriendsObject> bestScoresOn(int level);

/// A friend's face on a level's button.
class UIFBAvatar : public Component {
public:
    Ref<Image> defaultIcon;

    void SetFriendAvatar(const FriendsObject& info);
};

/// One person's place and score on a level.
class FriendsOnDialog : public Component {
public:
    Ref<Image> defaultIcon;
    Ref<Label> NameLabel;
    Ref<Label> ScoresLabel;
    Ref<Label> GradeLabel;

    void SetData(const FriendsObject& person, int grade);
};

/// The best scores among friends on a level. By itself it shows the one that was just won.
class ShowFriendsOnLevelComplete : public Component {
public:
    Ref<Object> friendsContainer;
    Template friendsItemPrefab; ///< Has a `FriendsOnDialog`.
    Ref<Object> fbNotConnect;

    /// By the level's number.
    void Show(int level);

private:
    void onEnable() override;
};

} // namespace Tarvend::Quellmoor
