/*
 * Stands in for the ad services on the desktop: each request is written to the journal, and its
 * outcome is sent through callLater, as a message or as news to the listener. Loads take a fixed
 * delay and fail while the setting "ads.failLoads" is on. Showing a full-screen ad opens a
 * placeholder from AdScreens, whose end leads to the closing message, after the reward if a video
 * was watched through.
 */
#include "device/Ads.h"
#include "device/Journal.h"
#include "device/desktop/AdScreens.h"
#include "engine/Engine.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Settings.h"

namespace device {

using namespace engine;

namespace {

constexpr float LoadSeconds = 0.3f;

// Read when a load is requested, not when its answer is due, so a change of the setting counts
// from the next request.
bool loadsFail() {
    return Settings::flag("ads.failLoads");
}

class DesktopAds final : public Ads, public Tracked {
public:
    void loadBannerAd() override {
        note("loadBannerAd");
        // A failed banner load sends no message at all, unlike a failed interstitial load.
        if (!loadsFail())
            send(AdMessage::BannerLoaded, LoadSeconds);
    }
    void showBannerAd() override { switchBanner("showBannerAd", _topBanner, true); }
    void hideBannerAd() override { switchBanner("hideBannerAd", _topBanner, false); }

    void loadNativeAd() override {
        note("loadNativeAd");
        // No message tells of this load; the game has to ask isNativeLoaded, which turns true
        // after the delay.
        if (!loadsFail())
            callLater({this, [this] { _nativeLoaded = true; }}, LoadSeconds);
    }
    bool isNativeLoaded() const override { return _nativeLoaded; }
    void showAdNative(int type) override {
        Journal::record("ads", "showAdNative", {{"type", type}});
        // Before the load is done this leaves the banner hidden. The type is recorded but does not
        // change what is shown.
        _centredBanner->setActive(_nativeLoaded);
    }
    void destroyNativelAd() override { switchBanner("destroyNativelAd", _centredBanner, false); }

    void loadInterstitialAd() override {
        note("loadInterstitialAd");
        send(loadsFail() ? AdMessage::InterstitialFailed : AdMessage::InterstitialLoaded, LoadSeconds);
    }
    void showAdInterstitial() override {
        note("showAdInterstitial");
        send(AdMessage::InterstitialComing);
        send(AdMessage::InterstitialOpened);
        AdScreens::playInterstitial({this, [this] { send(AdMessage::InterstitialClosed); }});
    }

    void loadRewardedVideoAd(const std::string& placementId) override {
        Journal::record("ads", "loadRewardedVideoAd", {{"placement", placementId}});
        if (!loadsFail())
            send(AdMessage::VideoLoaded, LoadSeconds);
    }
    void showAdRewardedVideo() override {
        note("showAdRewardedVideo");
        AdScreens::playVideo({this, &DesktopAds::onVideoEnded});
    }

private:
    static void note(std::string_view call) { Journal::record("ads", call); }

    static void switchBanner(std::string_view call, const Ref<Object>& banner, bool shown) {
        note(call);
        if (banner)
            banner->setActive(shown);
    }

    // The lambda copies the view, not the characters, so the message must be text that outlives
    // the delay, as a constant does.
    void send(std::string_view message, float delay = 0) {
        callLater({this, [this, message] { onMessage(message); }}, delay);
    }

    // The reward goes out before the closing message; a skipped video sends only the latter.
    void onVideoEnded(bool watched) {
        if (watched)
            send(AdMessage::VideoRewarded);
        send(AdMessage::VideoClosed);
    }

    Ref<Object> _topBanner = AdScreens::makeTopBanner();
    Ref<Object> _centredBanner = AdScreens::makeCentredBanner();
    bool _nativeLoaded = false;
};

class DesktopVideoNetwork final : public VideoNetwork, public Tracked {
public:
    void load(const Request& request) override {
        Journal::record("videoNetwork", "load",
                        {{"codeId", request.codeId},
                         {"imageWidth", request.imageWidth},
                         {"imageHeight", request.imageHeight},
                         {"rewardAmount", request.rewardAmount},
                         {"allowDeepLinks", request.allowDeepLinks},
                         {"userId", request.userId},
                         {"horizontal", request.horizontal}});
        tell(loadsFail() ? News::Failed : News::Loaded, LoadSeconds);
    }

    void show() override {
        Journal::record("videoNetwork", "show");
        tell(News::Shown);
        AdScreens::playVideo({this, &DesktopVideoNetwork::onVideoEnded});
    }

private:
    void tell(News news, float delay = 0) {
        // The listener is looked up when the news is delivered, so it is the one set by then that
        // hears it.
        callLater({this, [this, news] { listener(news); }}, delay);
    }

    // A watched video tells Completed, RewardVerified and Closed, in that order; a skipped one
    // tells Closed alone.
    void onVideoEnded(bool watched) {
        if (watched) {
            tell(News::Completed);
            tell(News::RewardVerified);
        }
        tell(News::Closed);
    }
};

} // namespace

Ads& ads() {
    static RunLocal<DesktopAds> instance;
    return *instance;
}

VideoNetwork& videoNetwork() {
    static RunLocal<DesktopVideoNetwork> instance;
    return *instance;
}

} // namespace device
