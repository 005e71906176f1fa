#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Covers the screen while the game loads, with a line of text that grows dots.
class LoadingUI : public Component {
public:
    Ref<Label> loadingText;
    Ref<Object> waitingGroup;   ///< The text, and whatever moves with it to say that the game works.
    Ref<Object> continueButton; ///< Shown by a level that waits for an interstitial, in case that never closes.

    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }
    /// Shows the button in place of the text, or the text again: the screen never says "loading" and "go on" at once.
    void offerToGoOn(bool offer) {
        continueButton->setActive(offer);
        waitingGroup->setActive(!offer);
    }

private:
    static constexpr int MAX_COUNT = 6; // The dots start again before they come to this many.

    void onStart() override;
    void onUpdate() override;

    int count = 1;
    float startTimeStamp = 0.0f;
    std::string loadingStr;
};

/// Covers the screen with a spinner while a rewarded video is fetched.
class LoadingAdsUI : public Component {
public:
    Ref<Image> circle;
    int rotateSpeed = 300; ///< Degrees a second, clockwise.

    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }

private:
    void onStart() override;
    void onUpdate() override;

    Vec3 rotateVector{};
};

} // namespace Tarvend::Quellmoor::inline UI
