#pragma once

#include "engine/authoring/Node.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::Scenes {

/// The order of the canvases, back to front. The world is drawn between the backdrop and the rest.
namespace CanvasOrder {
inline constexpr int Backdrop = -10;
inline constexpr int Map = 10;
inline constexpr int Hud = 20;
inline constexpr int HomeBars = 30;
inline constexpr int HudDialogs = 40;
inline constexpr int SceneDialogs = 45; ///< Those of a map or of the event.
inline constexpr int FullScreenViews = 50;
inline constexpr int AppDialogs = 60;
inline constexpr int Presenter = 70; ///< Gift boxes.
inline constexpr int Currency = 80;  ///< Coins in flight, and their counters.
inline constexpr int TransitionMask = 90;
inline constexpr int Loading = 100;
inline constexpr int Title = 110;
inline constexpr int Alerts = 120; ///< The consent dialog, the message box and the processing mask.
} // namespace CanvasOrder

inline constexpr int WorldCount = 7;
inline constexpr int FirstWorldSceneIndex = 8;
inline constexpr int TrailSceneIndex = FirstWorldSceneIndex + WorldCount;

/// Gives every scene its build index, and names the templates that data files refer to.
void defineScenes();

// Each builds into the root of its scene.
void buildTitleScene(Node root);
void buildMainScene(Node root);
void buildInterimScene(Node root);
void buildMapScene(Node root);
void buildHistoryScene(Node root);
void buildTrailScene(Node root);
void buildEventScene(Node root);
void buildHudScene(Node root);
void buildWorldScene(Node root, int world);
void buildBonusScene(Node root);

void defineBoardTemplates();
void definePlayTemplates();

} // namespace Tarvend::Quellmoor::Scenes
