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
    Action OnCompletion;
    ResourceKey levelCompleteSFX;
    bool IsShowing = false;

    void show();
    void clearCallback() { OnCompletion = nullptr; }

    // The ends of the two clips.
    void waitAndClose();
    void onClosed();
};

} // namespace Tarvend::Quellmoor::inline UI
