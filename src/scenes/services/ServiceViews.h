#pragma once

#include "engine/authoring/Node.h"
#include "services/ads/AdOffers.h"

namespace Tarvend::Quellmoor {
class QuellmoorGame;
}

namespace Tarvend::Quellmoor::Scenes {

/// Adds to "Main" the consent dialog, the contact form, the notification prompt, the video offers, the save transfer
/// and the panel of cheats.
void addServiceViews(Node root, QuellmoorGame& app);

/// The offer to continue a lost level for a video, named "Continue Offer" and fully wired.
FailedShowRewardAds& addFailedLevelOffer(Node canvas);

/// An action that opens the save transfer of the "Main" that `part` belongs to.
Action opensSaveTransfer(Node part);

} // namespace Tarvend::Quellmoor::Scenes
