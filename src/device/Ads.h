#pragma once

#include "engine/base/Callback.h"

#include <string>

namespace device {

/// The activity that drives the ad networks. It answers with one-line messages, always on a later frame.
class Ads {
public:
    virtual ~Ads() = default;

    engine::Callback<std::string_view> onMessage;

    virtual void loadBannerAd() = 0;
    virtual void showBannerAd() = 0;
    virtual void hideBannerAd() = 0;

    virtual void loadNativeAd() = 0;
    virtual bool isNativeLoaded() const = 0;
    virtual void showAdNative(int type) = 0;
    virtual void destroyNativelAd() = 0;

    virtual void loadInterstitialAd() = 0;
    virtual void showAdInterstitial() = 0;

    virtual void loadRewardedVideoAd(const std::string& placementId) = 0;
    virtual void showAdRewardedVideo() = 0;
};

/// The first words of the activity's messages.
namespace AdMessage {
inline constexpr std::string_view BannerLoaded = "HandleOnBannerAdLoaded";
inline constexpr std::string_view InterstitialLoaded = "HandleOnInterstitialAdLoaded";
inline constexpr std::string_view InterstitialFailed = "HandleOnInterstitialAdFailedToLoad";
inline constexpr std::string_view InterstitialComing = "ShowInterstitialAd";
inline constexpr std::string_view InterstitialOpened = "HandleOnInterstitialAdOpened";
inline constexpr std::string_view InterstitialClosed = "HandleOnInterstitialAdClosed";
inline constexpr std::string_view VideoLoaded = "HandleRewardBasedVideoLoaded";
inline constexpr std::string_view VideoRewarded = "HandleRewardBasedVideoRewarded";
inline constexpr std::string_view VideoClosed = "HandleRewardBasedVideoClosed";
} // namespace AdMessage

/// A second ad network, which has rewarded videos only and is called directly.
class VideoNetwork {
public:
    struct Request {
        std::string codeId;
        int imageWidth = 0;
        int imageHeight = 0;
        int rewardAmount = 0;
        bool allowDeepLinks = false;
        std::string userId;
        bool horizontal = false;
    };
    enum class News { Loaded, Failed, Shown, Completed, RewardVerified, Closed };

    virtual ~VideoNetwork() = default;

    engine::Callback<News> listener;

    virtual void load(const Request& request) = 0;
    virtual void show() = 0;
};

/// On the desktop, placeholders. The setting "ads.failLoads" makes every load fail.
Ads& ads();
VideoNetwork& videoNetwork();

} // namespace device
