#pragma once

#include "engine/authoring/Node.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
class ItemStockDisplay;
struct ItemType;
class QuellmoorGame;
class RedPopup;
class SlotPopup;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::Scenes {

/// Adds to "Main" the currency effects, the tech tree, the check-in, the safe box, the stamina refill and the cash
/// dialogs. The home screen's bars and buttons must be there already.
void addEconomyViews(Node root, QuellmoorGame& app);

/// Makes the first label on or below `piece` follow a balance. The piece's "Icon", if it has one, pops at each change.
ItemStockDisplay& showStock(Node piece, const ItemType& item);
/// A capsule named "Coins" that follows the coins.
Node addCoinDisplay(Node parent, float width = 180);
/// A capsule named "Cash Coins" that follows the cash coins, with their worth beneath it.
Node addCashDisplay(Node parent, float width = 180);
/// A bar named "Stardust" that fills towards the next star key.
Node addStardustBar(Node parent, float width = 180);

/// What the home screen's buttons do.
Action opensCheckIn();

/// The pop-ups of the level-complete dialog. The slot pop-up stands over the foot of the dialog's frame.
SlotPopup& addSlotPopup(Node hostDialog);
/// While the frame that the pop-up stands over makes way for something else, such as the star chest, the pop-up goes
/// with it, rather than float alone over the board.
void showSlotPopupWith(SlotPopup& popup, Node hostFrame);
RedPopup& addRedPopup(Node canvas);

} // namespace Tarvend::Quellmoor::Scenes
