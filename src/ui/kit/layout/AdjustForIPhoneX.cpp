/*
 * Moves or trims elements to make room for a notch or a banner. The component remembers a resting
 * place at its first adjustment, works out the clearance from the display and the banner's height,
 * and applies it from that place. The two static helpers instead change an element relative to
 * where it is now, so each call adds to the last.
 */
#include "ui/kit/layout/AdjustForIPhoneX.h"

#include "device/Display.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

/// The notch's height where the phone knows of one; otherwise what the safe area leaves out.
float screenInset() {
    const float unsafeHeight = Screen::Height - Screen::SafeArea.height();
    // Declared outside the try block so that the handler can tell which of the two calls failed.
    // Either failure falls back to the height outside the safe area.
    bool hasNotch = false;
    try {
        hasNotch = device::display().hasNotch();
        if (hasNotch)
            return device::display().getNotchHeight();
        Log::error("[Notch]: get notch failed");
    } catch (const std::exception& failure) {
        if (hasNotch)
            Log::error("get notch height got error, error msg is: {}", failure.what());
        else
            Log::error("check notch got error, error msg is: {}", failure.what());
    }
    return unsafeHeight;
}

void setY(Object& target, float y) {
    target.setAnchoredPosition({target.anchoredPosition().x, y});
}

} // namespace

void AdjustForIPhoneX::checkAndAdjustTop(Vec2 topBannerSize) {
    if (!targetTr)
        return;
    // Taken once: later calls subtract from this same place, so a repeated call or a changed
    // banner does not add up.
    if (!_restingPlace)
        _restingPlace = takeRestingPlace();
    const Vec2 drop{0.0f, clearance(topBannerSize.y) + debugOffset};
    if (adjustByOffset)
        targetTr->setAnchoredPosition(_restingPlace->anchoredPosition - drop);
    else
        targetTr->setOffsets(targetTr->offsetMin(), _restingPlace->offsetMax - drop);
}

void AdjustForIPhoneX::onStart() {
    if (adjustOnStart)
        checkAndAdjustTop({});
}

AdjustForIPhoneX::RestingPlace AdjustForIPhoneX::takeRestingPlace() const {
    // The reference supplies only the value that refUseOffset selects; the other still comes from
    // the target.
    return {(useRefTransform && refUseOffset ? refTr : targetTr)->anchoredPosition(),
            (useRefTransform && !refUseOffset ? refTr : targetTr)->offsetMax()};
}

float AdjustForIPhoneX::clearance(float bannerHeight) const {
    constexpr float NoBanner = 0.005f;
    const float inset = screenInset();
    // Scales the banner from the safe area's height to the full screen's: 100 on a safe area of
    // 2000 and a screen of 2400 becomes 120.
    const float banner = bannerHeight * Screen::Height / Screen::SafeArea.height();
    if (banner <= NoBanner)
        return inset;
    return applyIncludedDiffToAdView ? Screen::Height - Screen::SafeArea.max.y + banner + inset : banner;
}

void AdjustForNotch::adjustSize(Object& targetTr, float heightDiff, float clamp) {
    const float oldHeight = targetTr.size().y;
    const float height = std::clamp(oldHeight - heightDiff, -clamp, clamp);
    targetTr.setHeight(height);
    // Taking 80 from a height of 500 lowers the element by 40, which leaves the lower edge in
    // place if the pivot is in the middle.
    setY(targetTr, targetTr.anchoredPosition().y - 0.5f * std::abs(height - oldHeight));
}

void AdjustForNotch::adjustPosition(Object& targetTr, float heightDiff, float clamp) {
    setY(targetTr, std::clamp(targetTr.anchoredPosition().y - heightDiff, -clamp, clamp));
}

} // namespace Tarvend::Quellmoor::inline UI
