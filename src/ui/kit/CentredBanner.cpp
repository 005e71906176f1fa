/*
 * Forwards a dialog's banner calls to the holder component on its root, whereas hide needs no
 * dialog and goes straight to the ads manager.
 */
#include "ui/kit/CentredBanner.h"

#include "services/ads/CheckAndShowBanner.h"
#include "services/ads/KDAdsManager.h"

namespace Tarvend::Quellmoor::inline UI {

void CentredBanner::showIn(Object& dialogRoot, int bannerType) {
    if (auto* holder = dialogRoot.get<CheckAndShowBanner>())
        holder->checkAndShow(bannerType);
}

void CentredBanner::closeIn(Object& dialogRoot) {
    if (auto* holder = dialogRoot.get<CheckAndShowBanner>())
        holder->close();
}

void CentredBanner::hide() {
    KDAdsManager::Instance().HideCenteredBanner();
}

} // namespace Tarvend::Quellmoor::inline UI
