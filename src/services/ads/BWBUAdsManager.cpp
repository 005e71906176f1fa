#include "services/ads/BWBUAdsManager.h"

#include "engine/io/Settings.h"
#include "services/PersistentComponent.h"
#include "services/ads/KDAdsManager.h"
#include "social/network/QMNetwork.h"

namespace Tarvend::Quellmoor::inline Services {

BWBUAdsManager& BWBUAdsManager::Instance() {
    return persistentComponent(instance, "BWBUAdsManager");
}

void BWBUAdsManager::LoadRewardAd() {
    DisposeAds();
    device::videoNetwork().listener = {this, &BWBUAdsManager::onNews};
    device::videoNetwork().load({.codeId = Settings::text("ads.secondNetworkVideo"),
                                 .imageWidth = 1080,
                                 .imageHeight = 1920,
                                 .rewardAmount = 1,
                                 .allowDeepLinks = true,
                                 .userId = QMNetwork::app().did,
                                 .horizontal = true});
}

void BWBUAdsManager::ShowRewardAd() {
    if (_loaded)
        device::videoNetwork().show();
    else
        Log::info("[ADS]: The second network has no video loaded");
}

void BWBUAdsManager::onNews(device::VideoNetwork::News news) {
    using enum device::VideoNetwork::News;
    Log::info("[ADS]: News {} from the second network", static_cast<int>(news));
    KDAdsManager& manager = KDAdsManager::Instance();
    switch (news) {
    case Loaded: _loaded = true; return manager.SDKCallBack(device::AdMessage::VideoLoaded);
    case Completed:
    case RewardVerified: return manager.SDKCallBack(device::AdMessage::VideoRewarded);
    case Closed: return manager.SDKCallBack(device::AdMessage::VideoClosed);
    case Failed:
    case Shown: return;
    }
}

} // namespace Tarvend::Quellmoor::inline Services
