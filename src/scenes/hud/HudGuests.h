#pragma once

#include "engine/authoring/Node.h"
#include "ui/hud/GameSceneUIHub.h"

// What other areas place in the HUD's scene. Each is defined with the views of its area, and is called once the HUD's
// own widgets and dialogs stand.

namespace Tarvend::Quellmoor::Scenes {

/// The boss's bar and explosion, the wind and the big bang, with their three anchors. `overlay` covers the screen,
/// below the HUD's panels.
void addBoardWidgets(Node overlay, GameSceneUIHub& hub);

/// The friends' scores, in a strip of the level-complete dialog.
void addCompletionFriends(Node strip, GameSceneUIHub& hub);

} // namespace Tarvend::Quellmoor::Scenes
