#pragma once

#include "engine/authoring/Node.h"
#include "ui/hud/GameSceneUIHub.h"

// What other areas place in the HUD's scene. Each is defined with the views of its area, and is called once the HUD's
// own widgets and dialogs stand.

namespace Tarvend::Quellmoor::Scenes {

/// The boss's bar and explosion, the wind and the big bang, with their three anchors. `overlay` covers the screen,
/// below the HUD's panels.
void addBoardWidgets(Node overlay, GameSceneUIHub& hub);

/// The failed-level offer, and a banner holder on the roots of the pause, game-over and level-complete dialogs. Those
/// dialogs leave the lowest 300 units of the screen to the banner.
void addLevelAdViews(Node dialogs, GameSceneUIHub& hub);

/// The slot and red-packet pop-ups of the level-complete dialog, and the presenter's star chests.
void addLevelRewardViews(Node completeDialog, GameSceneUIHub& hub);

/// The friends' scores, in a strip of the level-complete dialog.
void addCompletionFriends(Node strip, GameSceneUIHub& hub);

} // namespace Tarvend::Quellmoor::Scenes
