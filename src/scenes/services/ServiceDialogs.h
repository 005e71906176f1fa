#pragma once

#include "scenes/style/Style.h"

// The pieces of `addServiceViews`. Each sets the hub's fields for what it builds.

namespace Tarvend::Quellmoor {
class QuellmoorGame;
}

namespace Tarvend::Quellmoor::Scenes {

void addConsentDialog(Node canvas, QuellmoorGame& app);
void addNotificationPrompt(Node canvas, QuellmoorGame& app);
void addContactDialogs(Node canvas, QuellmoorGame& app);
void addVideoOffers(Node canvas, QuellmoorGame& app);
void addTransferDialog(Node canvas);
void addDebugPanel(Node canvas, QuellmoorGame& app);

/// A picture on a glow, as it heads a dialog.
Node emblem(Node frame, std::string_view picture, Color glow, float side = 150);

} // namespace Tarvend::Quellmoor::Scenes
