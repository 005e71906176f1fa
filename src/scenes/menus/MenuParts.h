#pragma once

#include "scenes/style/Style.h"

namespace Tarvend::Quellmoor {
class QuellmoorGame;
}

namespace Tarvend::Quellmoor::Scenes {

// What the builders of this folder share.

inline constexpr float TopBarHeight = 130;
inline constexpr float BottomBarHeight = 136;

enum class Side { Left, Right };

/// A medallion at the edge of a map, `row` places from the top. Its picture is "Button Frame/Image"; the key's text
/// is on its `labelOf`.
Node sideButton(Node parent, std::string name, Side side, int row, std::string_view picture, std::string_view key,
                Action onClick);
Node padlock(Node button);
/// Stacks whatever is added to the dialog's frame from now on, and fits the frame's height to what is active.
void stackContent(const Style::Dialog& dialog, float spacing);
/// `filled` of three stars, in an arc.
Node starArc(Node parent, std::string name, int filled, float starSize);

/// The template of a map's chunk.
void buildLevelChunk(Node root);

// The pieces of "Main".
void addTopBar(Node canvas, QuellmoorGame& app);
void addHomeButtons(Node canvas, QuellmoorGame& app);
void addMapDialogs(Node canvas, QuellmoorGame& app);
void addShop(Node views, Node dialogs, QuellmoorGame& app);
void addSettings(Node canvas, QuellmoorGame& app);
void addProfileDialog(Node canvas, QuellmoorGame& app);
void addHowToPlay(Node canvas, QuellmoorGame& app);

} // namespace Tarvend::Quellmoor::Scenes
