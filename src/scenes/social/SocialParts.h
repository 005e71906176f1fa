#pragma once

#include "scenes/social/SocialViews.h"
#include "scenes/style/Style.h"
#include "social/friends/Ranking.h"

// What the social views share among themselves.

namespace Tarvend::Quellmoor {
class ChallengeLeaderboardUI;
}

namespace Tarvend::Quellmoor::Scenes {

void addGiftView(Node canvas, QuellmoorGame& app);
void addFriendsLeaderboard(Node canvas, QuellmoorGame& app);
void addFriendDialogs(Node canvas, QuellmoorGame& app);
void addChallengeDialogs(Node canvas, QuellmoorGame& app);
ChallengeLeaderboardUI& addChallengeLeaderboard(Node canvas);

/// A template with a `ChallengeRewardItem`.
void buildRewardSlot(Node slot);

/// A round picture in a thin ring; the picture is returned.
Node portrait(Node parent, std::string name, float side);
/// A label for what somebody has typed, which is never taken for markup.
Node personName(Node parent, std::string name, float size, float width);
/// A dark band at the foot of a view, for its buttons.
Node footer(Node frame, float height);

} // namespace Tarvend::Quellmoor::Scenes
