#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor::inline UI {

/// The banner that greets a won level, before its dialog.
class CompletionEffect : public Component {
public:
    static constexpr std::string_view OpenTrigger = "Show";
    static constexpr std::string_view CloseTrigger = "Close";

    Ref<Animator> animCtrl;
    Ref<Object> banner;
    Action OnCompletion;
    ResourceKey levelCompleteSFX;
    bool IsShowing = false;

    void show();
    /// Drops a banner whose level was left from the pause. It would stand over the next level for good.
    void reset();
    void clearCallback() { OnCompletion = nullptr; }

    // The ends of the two clips.
    void waitAndClose();
    void onClosed();
};

} // namespace Tarvend::Quellmoor::inline UI
