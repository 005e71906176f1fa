#pragma once

#include "engine/authoring/Node.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
class QuellmoorGame;
inline namespace UI {
class LevelPreviewView;
class OpenCloseDialog;
} // namespace UI
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::Scenes {

/// The home screen's bars and buttons, the shop, the settings, the message box and the loading screens of "Main".
void addMenuViews(Node root, QuellmoorGame& app);

/// A level's preview, named "Preview Dialog" and fully wired. Its `dialogToggle` opens it.
LevelPreviewView& addLevelPreview(Node canvas);
/// Asks the player to rate the game.
OpenCloseDialog& addRatingDialog(Node canvas);

} // namespace Tarvend::Quellmoor::Scenes
