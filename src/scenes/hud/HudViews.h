#pragma once

#include "scenes/style/Style.h"
#include "ui/hud/completion/AccumulatedStarsDisplay.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/FadingMask.h"
#include "ui/kit/InfoDialog.h"

namespace Tarvend::Quellmoor {
class QuellmoorGame;
}

namespace Tarvend::Quellmoor::Scenes {

/// Adds to "Main" the hub's `fadingMask`, `processingMask`, `powerUpView`, `rewardItemDialog`, `congratsRewardDialog`,
/// `starCongratsDialog` and `rewardCompletion`.
void addHudViews(Node root, QuellmoorGame& app);

/// A gift-box presenter, on a canvas of its own above all dialogs. It shows nothing until a box is opened, and takes
/// its mask away afterwards. `parent` must stay active for as long as a box runs.
CompletionSequence& buildPresenter(Node parent, std::string name);

inline constexpr Vec2 StarBarSize{250, 64};
/// The star-chest bar, named "Star Bar": a star, the count on its filler, and the chest.
Node buildStarBar(Node parent);

/// A mask over the whole of `parent`, built hidden.
FadingMask& buildFadingMask(Node parent);

/// One line and an OK button. The root has an `InfoDialog`, which starts with the key's text.
Style::Dialog buildInfoDialog(Node parent, std::string name, std::string_view messageKey);

} // namespace Tarvend::Quellmoor::Scenes
