#pragma once

#include "device/Ads.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline Services {

/// Rewarded videos of the second ad network, whose outcomes it passes on to the ad manager.
class BWBUAdsManager : public Component {
public:
    static BWBUAdsManager& Instance();

    bool IsRewardedVideoReady() const { return _loaded; }
    void LoadRewardAd();
    void ShowRewardAd();
    void DisposeAds() { _loaded = false; }

private:
    void onNews(device::VideoNetwork::News news);

    static inline Ref<BWBUAdsManager> instance;
    bool _loaded = false;
};

} // namespace Tarvend::Quellmoor::inline Services
