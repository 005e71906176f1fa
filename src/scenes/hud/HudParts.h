#pragma once

#include "scenes/style/Style.h"
#include "ui/hud/GameSceneUIHub.h"

namespace Tarvend::Quellmoor {
class ShakeEffect;
struct ItemType;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::Scenes {

inline constexpr float TopPanelHeight = 130;
inline constexpr float BottomPanelHeight = 150;
inline constexpr float PowerUpPitch = 108; ///< From one button of the bar to the next.

// Each builds its share of the HUD's scene and fills the hub's fields for it.
void addBoardOverlay(Node canvas, GameSceneUIHub& hub);
void addTopPanel(Node canvas, GameSceneUIHub& hub);
void addBottomPanel(Node canvas, GameSceneUIHub& hub);
void addFlashes(Node canvas, GameSceneUIHub& hub);
void addTutorials(Node canvas, GameSceneUIHub& hub);
void addLevelDialogs(Node canvas, GameSceneUIHub& hub);
void addLevelCompletion(Node canvas, GameSceneUIHub& hub);
void addBonusCompletion(Node canvas, GameSceneUIHub& hub);

/// The level controller fills the format in with the level's number.
void showsLevel(Node label, std::string_view formatKey, GameSceneUIHub& hub);
/// Keeps the home screen's top bar bright above the dialog's mask, to show what a level has paid.
void spareTopBar(const Style::Dialog& dialog);
/// A picture before turning rays.
Node showpiece(Node parent, std::string_view picture, float side, Color light = Palette::Gold);
/// A burst of small pieces that fall, for `play`.
ParticleSystem& confetti(Node parent, std::string name, std::string_view picture, std::vector<Color> palette);
/// Lets an object swell for a moment.
ShakeEffect& pulsing(Node object, float swell = 1.5f);
/// A dialog with a picture, a paragraph and one button, named "OK". Without an action, that closes the dialog.
Style::Dialog notice(Node parent, std::string name, std::string_view titleKey, std::string_view picture,
                     std::string_view textKey, std::string_view buttonKey = "Btn_GotIt", Action onClick = {});

} // namespace Tarvend::Quellmoor::Scenes
