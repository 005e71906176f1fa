/*
 * Animates two waiting screens, one with a text that gains a dot about every half second of real
 * time, the other with a circle turned a little each frame.
 */
#include "menus/LoadingUI.h"

#include "helpers/strings/KDLocalizationManager.h"

namespace Tarvend::Quellmoor::inline UI {

void LoadingUI::onStart() {
    loadingText->text = loadingStr = localized("UI_Loading");
}

void LoadingUI::onUpdate() {
    constexpr float SecondsPerDot = 0.5f;
    if (Time::real() - startTimeStamp <= SecondsPerDot)
        return;
    startTimeStamp = Time::real();
    // With `MAX_COUNT` at 6 the dots run 2, 3, 4, 5, then 1 again.
    count = count + 1 < MAX_COUNT ? count + 1 : 1;
    loadingText->text = loadingStr + std::string(count, '.');
}

void LoadingAdsUI::onStart() {
    rotateVector = circle->object().localRotation();
}

void LoadingAdsUI::onUpdate() {
    rotateVector.z -= rotateSpeed * Time::delta();
    circle->object().setLocalRotation(rotateVector);
}

} // namespace Tarvend::Quellmoor::inline UI
