#pragma once

#include "helpers/Engine.h"

#include <optional>

namespace Tarvend::Quellmoor::inline Services {

enum class AdType { NotSet, TopBanner, MediumBanner, Interestial, Reward };

enum class AdsStatus { Pending, Loading, Loaded, Showing, ReTrying, Completed, Rewarded, ClickAds, LoadFailed };

/// The placement of a rewarded video: who asked for it, and so who is paid.
enum class RewardScene {
    Undefine,
    DailyCheckIn, ///< Also the label of every video that is loaded ahead.
    BeforeLv,
    InLv,
    FailedLv,
    AdForCoins,
    AdForStardusts,
    AdForBonusGame,
    AdForLife,
    AdForSlot,
    AdForRedPack,
    AdForPremiumBonus,
};

/// One ad slot.
struct AdsObject {
    AdType AdsType = AdType::NotSet;
    std::string AdsID;
    RewardScene RewardAdsScene = RewardScene::Undefine;
    Services::AdsStatus AdsStatus = Services::AdsStatus::Pending;
    std::string AdsSource;
    bool IsReady = false; ///< From its load, through its showing, until the next request.
};

/// The ids that the ad networks know this game by, from the settings.
namespace AdUnits {
std::string application();
std::string topBanner();
std::string centredBanner();
std::string interstitial();
/// One on the day of the installation, another afterwards.
std::string rewardedVideo();
} // namespace AdUnits

/// All advertising goes through here. The activity's messages only change the status of the four slots; once a frame,
/// those changes become callbacks. It outlives the hub.
class KDAdsManager : public Component {
public:
    using AdType = Services::AdType;
    using AdsStatus = Services::AdsStatus;
    using RewardScene = Services::RewardScene;
    enum class BannerViewSize { Normal, MediumRectangle, IABBanner, Leaderboard, SmartBanner };
    enum class BannerViewPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

    static constexpr int ADS_RETRY_LIMIT = 10;
    static constexpr float ADS_RETRY_TIMEELAPSE = 216000.0f;
    /// How long a player is kept waiting for a video that has not loaded.
    static constexpr float VideoPatience = 8.0f;

    static KDAdsManager& Instance();

    Event<AdType, const AdsObject&> OnAdsLoaded;
    /// An interstitial was closed, or a video ended without its reward.
    Event<AdType, const AdsObject&> OnAdsClosed;
    Event<RewardScene> OnAdsRewarded;
    Event<> OnInterShow;
    bool disableTopBanner = false;

    void Initialize(const std::string& appId);
    void InitializeRewardAdsCount(int daily, int beforeLv, int inLevel, int failedLv, int inShop, int stardust,
                                  int bonus);

    void RequestTopBanner(const std::string& unitId);
    void ShowTopBanner();
    void HideTopBanner();
    /// The top banner takes no room in the layout.
    Vec2 GetTopBannerPixelSize() const { return {}; }

    void RequestCenteredBanner(const std::string& unitId, BannerViewSize size, BannerViewPosition position);
    void ShowCenteredBanner(int bannerType);
    void HideCenteredBanner();
    bool IsCenteredBannerReady() const;
    Vec2 GetCenteredBannerPixelSize() const;

    void RequestInterstitialAd(const std::string& unitId);
    void ShowInterstitialAd();
    bool IsInterstitialReady() const;
    bool IsShowingInterstitialAd() const;

    void RequestRewardedVideoAd(const std::string& placementId, RewardScene placement);
    /// Asks for the video that the next show will play: at start-up, and again after each show.
    void requestNextVideo();
    /// True when `OnAdsRewarded` or `OnAdsClosed` will follow. It is false while no video was ever requested, and
    /// while another is being shown.
    bool ShowRewardedVideoAd(RewardScene placement);
    /// A show covers any wait itself.
    bool IsRewardedVideoReady() const { return true; }
    bool IsRewardedVideoLoading() const;
    bool IsShowingRewardAds() const;
    RewardScene GetCurrentRewardPlacements() const;

    /// Takes one message of the activity. Only its first word counts.
    void SDKCallBack(std::string_view message);

private:
    using Slot = std::optional<AdsObject>;

    void onCreate() override;
    void onUpdate() override;
    void announceLoad(Slot& slot);

    void onInterstitialMessage(std::string_view word);
    void onInterstitialFailed();
    void pollInterstitial();

    void onVideoMessage(std::string_view word);
    void pollVideo();
    Routine showVideo_Co(RewardScene placement);
    Routine waitForVideo_Co();
    Routine handOver_Co();
    void endVideo();

    static inline Ref<KDAdsManager> _instance;

    std::string _appId;
    Slot m_IntertitialAdsObject;
    Slot m_TopBannerAdsObject;
    Slot m_PauseBannerAdsObject;
    Slot m_RewardAdsObject;
    int m_InterstitialAdRetryCount = 0;
    float m_InterstitialLastFailTime = 0.0f;
    std::vector<int> m_RewardAdsCount;

    AdsStatus _pendingRewardAdsStatus = AdsStatus::Pending;
    bool _waitingForReward = false; // The reward has come, and is not announced yet.
    bool _videoOpen = false;        // From a video's show to the end of its hand-over.
    RoutineId _show;
    RoutineId _handOver;
};

} // namespace Tarvend::Quellmoor::inline Services
