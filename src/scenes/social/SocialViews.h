#pragma once

#include "engine/authoring/Node.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
class AvatarItem;
class ChallengeHP;
class QuellmoorGame;
class UIFBAvatar;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::Scenes {

/// Makes the two managers, which outlast "Main", and adds the friends' and the event's dialogs.
void addSocialViews(Node root, QuellmoorGame& app);

// Each of these fills the object that it is given, at that object's size.

/// A round picture.
AvatarItem& buildAvatar(Node object);
/// A friend's face in a ring, for a level's button.
UIFBAvatar& buildFriendFace(Node object);
ChallengeHP& buildHeart(Node object);

/// A template with a `FriendsOnDialog`. Three fit side by side in 528 x 116.
void buildFriendScore(Node item);

/// Give a button the red dot and the component that open that view, and return the action for its click.
Action opensGifts(Node button);
Action opensLeaderboard(Node button);

} // namespace Tarvend::Quellmoor::Scenes
