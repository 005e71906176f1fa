#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Keeps an element at the top of the screen below the notch and below a banner ad.
class AdjustForIPhoneX : public Component {
public:
    Ref<Object> targetTr;
    bool useRefTransform = false; ///< Takes the resting place from `refTr`:
    bool refUseOffset = true;     ///< its anchored position, or else its corners.
    Ref<Object> refTr;
    bool adjustByOffset = true; ///< Moves the whole element, or else only its upper edge.
    bool adjustOnStart = true;
    bool applyIncludedDiffToAdView = true;
    float debugOffset = 48.0f; ///< Added to every adjustment.

    /// The size is zero when there is no banner.
    void checkAndAdjustTop(Vec2 topBannerSize);

private:
    struct RestingPlace {
        Vec2 anchoredPosition, offsetMax;
    };

    void onStart() override;
    RestingPlace takeRestingPlace() const;
    float clearance(float bannerHeight) const;

    std::optional<RestingPlace> _restingPlace;
};

/// Takes the height of a notch away from an element.
struct AdjustForNotch {
    static void adjustSize(Object& targetTr, float heightDiff, float clamp);
    static void adjustPosition(Object& targetTr, float heightDiff, float clamp);
};

/// Says how far an element should keep from the bottom edge of a phone with rounded corners. It does not move it.
class LiftBottomForIPhoneX : public Component {
public:
    Ref<Object> targetTr;
    bool resizeInstead = false;
    float liftDistance = 16.0f;
};

} // namespace Tarvend::Quellmoor::inline UI
