#include "services/ads/KDAdsManager.h"

#include "core/App.h"
#include "device/Ads.h"
#include "engine/io/Settings.h"
#include "menus/LoadingUI.h"
#include "services/PersistentComponent.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor::inline Services {

namespace AdMessage = device::AdMessage;

namespace {

/// A reward that comes this soon after its video has closed still counts.
constexpr float LateRewardSeconds = 0.5f;

enum class Step { Load = 1, Show, Open, Close, Reward };

void report(Step step, const AdsObject& slot, bool succeeded = true) {
    ReportSensor::SensorReportAdsAction(static_cast<int>(step), static_cast<int>(slot.AdsType), succeeded ? 1 : 2,
                                        slot.AdsSource, static_cast<int>(slot.RewardAdsScene));
}

/// A slot keeps the id that it was first requested with.
void prepare(std::optional<AdsObject>& slot, AdType type, const std::string& unitId) {
    if (!slot)
        slot = AdsObject{.AdsType = type, .AdsID = unitId};
    slot->AdsStatus = AdsStatus::Loading;
    slot->AdsSource.clear();
    slot->IsReady = false;
}

void markLoaded(AdsObject& slot) {
    slot.AdsStatus = AdsStatus::Loaded;
    slot.IsReady = true;
}

bool isReady(const std::optional<AdsObject>& slot) {
    return slot && slot->IsReady;
}

bool hasStatus(const std::optional<AdsObject>& slot, AdsStatus status) {
    return slot && slot->AdsStatus == status;
}

// While the game restarts there is no hub, and so neither sound nor overlay.

void setSoundPaused(bool paused) {
    if (const auto& app = QuellmoorGame::Instance; app && app->audioPlayer)
        paused ? app->audioPlayer->pauseAll() : app->audioPlayer->resumeAll();
}

void setOverlayShown(bool shown) {
    if (const auto& app = QuellmoorGame::Instance; app && app->loadingAdsUI)
        shown ? app->loadingAdsUI->Show() : app->loadingAdsUI->Hide();
}

} // namespace

// ---- Ids

std::string AdUnits::application() {
    return Settings::text("ads.application");
}

std::string AdUnits::topBanner() {
    return Settings::text("ads.topBanner");
}

std::string AdUnits::centredBanner() {
    return Settings::text("ads.centredBanner");
}

std::string AdUnits::interstitial() {
    return Settings::text("ads.interstitial");
}

std::string AdUnits::rewardedVideo() {
    const auto& app = QuellmoorGame::Instance;
    const bool firstDay = app && DateTimeHelper::elapsedSeconds(Clock::now(), app->gameSave->installationTimestamp) <=
                                     DateTimeHelper::SecondsPerDay;
    return Settings::text(firstDay ? "ads.firstDayVideo" : "ads.video");
}

// ---- Set-up, messages and the poll

// A slot is filled by `prepare` before anything reaches it and is never emptied, and the checks that come first go
// through `isReady` and `hasStatus`, where the checker does not follow them.
// NOLINTBEGIN(bugprone-unchecked-optional-access)

KDAdsManager& KDAdsManager::Instance() {
    return persistentComponent(_instance, "AdmobUtil");
}

void KDAdsManager::onCreate() {
    device::ads().onMessage = {this, &KDAdsManager::SDKCallBack};
}

void KDAdsManager::Initialize(const std::string& appId) {
    if (appId.empty())
        return Log::error("[ADS]: KDPAdmobManager Initialize error: please input correct adUnitId");
    _appId = appId;
    _pendingRewardAdsStatus = AdsStatus::Pending;
    m_InterstitialAdRetryCount = 0;
    m_InterstitialLastFailTime = 0.0f;
    using namespace Constants;
    if (m_RewardAdsCount.empty())
        InitializeRewardAdsCount(DAILY_REWARD_COUNT, BEFORELV_REWARD_COUNT, INLEV_REWARD_COUNT, FAILEDLV_REWARD_COUNT,
                                 INSHOP_REWARD_COUNT, STARDUST_REWARD_COUNT, BONUSGAME_REWARD_COUNT);
}

void KDAdsManager::InitializeRewardAdsCount(int daily, int beforeLv, int inLevel, int failedLv, int inShop,
                                            int stardust, int bonus) {
    m_RewardAdsCount = {daily, beforeLv, inLevel, failedLv, inShop, stardust, bonus};
}

void KDAdsManager::SDKCallBack(std::string_view message) {
    const std::string_view word = message.substr(0, message.find(' '));
    if (word == AdMessage::InterstitialComing)
        OnInterShow();
    if (word == AdMessage::BannerLoaded && m_TopBannerAdsObject)
        markLoaded(*m_TopBannerAdsObject);
    if (m_IntertitialAdsObject)
        onInterstitialMessage(word);
    if (m_RewardAdsObject)
        onVideoMessage(word);
}

void KDAdsManager::onUpdate() {
    pollInterstitial();
    announceLoad(m_TopBannerAdsObject);
    pollVideo();
}

void KDAdsManager::announceLoad(Slot& slot) {
    if (hasStatus(slot, AdsStatus::Loaded)) {
        slot->AdsStatus = AdsStatus::Pending;
        OnAdsLoaded(slot->AdsType, *slot);
    }
}

// ---- Banners

void KDAdsManager::RequestTopBanner(const std::string& unitId) {
    prepare(m_TopBannerAdsObject, AdType::TopBanner, unitId);
    device::ads().loadBannerAd();
}

void KDAdsManager::ShowTopBanner() {
    if (isReady(m_TopBannerAdsObject))
        device::ads().showBannerAd();
}

void KDAdsManager::HideTopBanner() {
    if (m_TopBannerAdsObject)
        device::ads().hideBannerAd();
}

void KDAdsManager::RequestCenteredBanner(const std::string& unitId, BannerViewSize, BannerViewPosition) {
    prepare(m_PauseBannerAdsObject, AdType::MediumBanner, unitId);
    device::ads().loadNativeAd();
}

void KDAdsManager::ShowCenteredBanner(int bannerType) {
    device::ads().showAdNative(bannerType);
}

void KDAdsManager::HideCenteredBanner() {
    device::ads().destroyNativelAd();
}

bool KDAdsManager::IsCenteredBannerReady() const {
    return device::ads().isNativeLoaded();
}

Vec2 KDAdsManager::GetCenteredBannerPixelSize() const {
    constexpr Vec2 BannerSize{600, 300};
    return isReady(m_PauseBannerAdsObject) ? BannerSize : Vec2{};
}

// ---- Interstitials

void KDAdsManager::RequestInterstitialAd(const std::string& unitId) {
    prepare(m_IntertitialAdsObject, AdType::Interestial, unitId);
    device::ads().loadInterstitialAd();
}

void KDAdsManager::ShowInterstitialAd() {
    if (!IsInterstitialReady() || IsShowingInterstitialAd())
        return;
    device::ads().showAdInterstitial();
    m_IntertitialAdsObject->AdsStatus = AdsStatus::Showing;
}

bool KDAdsManager::IsInterstitialReady() const {
    return isReady(m_IntertitialAdsObject);
}

bool KDAdsManager::IsShowingInterstitialAd() const {
    return hasStatus(m_IntertitialAdsObject, AdsStatus::Showing);
}

void KDAdsManager::onInterstitialMessage(std::string_view word) {
    AdsObject& slot = *m_IntertitialAdsObject;
    if (word == AdMessage::InterstitialLoaded) {
        m_InterstitialAdRetryCount = 0;
        markLoaded(slot);
        report(Step::Load, slot);
    } else if (word == AdMessage::InterstitialFailed) {
        onInterstitialFailed();
    } else if (word == AdMessage::InterstitialOpened) {
        report(Step::Open, slot);
    } else if (word == AdMessage::InterstitialClosed) {
        slot.AdsStatus = AdsStatus::Completed;
        report(Step::Close, slot);
    }
}

void KDAdsManager::onInterstitialFailed() {
    AdsObject& slot = *m_IntertitialAdsObject;
    if (++m_InterstitialAdRetryCount > ADS_RETRY_LIMIT) {
        slot.AdsStatus = AdsStatus::LoadFailed;
        slot.IsReady = false;
        m_InterstitialLastFailTime = Time::real();
        Log::error("[ADS]: InterstitialAd Retry for max times: {}", m_InterstitialAdRetryCount);
    } else {
        RequestInterstitialAd(slot.AdsID);
    }
    report(Step::Load, slot, false);
}

void KDAdsManager::pollInterstitial() {
    Slot& slot = m_IntertitialAdsObject;
    announceLoad(slot);
    if (hasStatus(slot, AdsStatus::Completed)) {
        // Requested first: the navigation that waited then finds no interstitial ready, and goes ahead.
        RequestInterstitialAd(slot->AdsID);
        OnAdsClosed(AdType::Interestial, *slot);
    } else if (hasStatus(slot, AdsStatus::LoadFailed) &&
               Time::real() - m_InterstitialLastFailTime > ADS_RETRY_TIMEELAPSE) {
        RequestInterstitialAd(slot->AdsID);
    }
}

// ---- Rewarded videos

void KDAdsManager::RequestRewardedVideoAd(const std::string& placementId, RewardScene placement) {
    Log::info("[ADS]: KDPAdmobManager RequestRewardedVideoAd_Co: {},rewardScene: {}", placementId,
              static_cast<int>(placement));
    if (_videoOpen) // A new label would pay the wrong placement, and the video's end asks for the next one anyway.
        return;
    prepare(m_RewardAdsObject, AdType::Reward, placementId);
    m_RewardAdsObject->AdsID = placementId;
    m_RewardAdsObject->RewardAdsScene = placement;
    device::ads().loadRewardedVideoAd(placementId);
}

void KDAdsManager::requestNextVideo() {
    RequestRewardedVideoAd(AdUnits::rewardedVideo(), RewardScene::DailyCheckIn);
}

bool KDAdsManager::ShowRewardedVideoAd(RewardScene placement) {
    // Asked for before the start-up's preload came to the video: it loads now, and the show waits for it.
    if (!m_RewardAdsObject)
        requestNextVideo();
    if (_handOver.running()) { // It counts game time, and so can outlast a pause.
        _handOver.stop();
        endVideo();
    }
    if (_videoOpen || _show.running())
        return false;
    _show = startRoutine(showVideo_Co(placement));
    return true;
}

bool KDAdsManager::IsRewardedVideoLoading() const {
    return hasStatus(m_RewardAdsObject, AdsStatus::Loading);
}

bool KDAdsManager::IsShowingRewardAds() const {
    return hasStatus(m_RewardAdsObject, AdsStatus::Showing);
}

RewardScene KDAdsManager::GetCurrentRewardPlacements() const {
    return m_RewardAdsObject ? m_RewardAdsObject->RewardAdsScene : RewardScene::Undefine;
}

Routine KDAdsManager::showVideo_Co(RewardScene placement) {
    AdsObject& slot = *m_RewardAdsObject;
    if (!slot.IsReady)
        co_await waitForVideo_Co();
    slot.RewardAdsScene = placement;
    if (!slot.IsReady) {
        endVideo();
        co_return;
    }
    _videoOpen = true;
    slot.AdsStatus = AdsStatus::Showing;
    setSoundPaused(true);
    device::ads().showAdRewardedVideo();
    report(Step::Show, slot);
}

Routine KDAdsManager::waitForVideo_Co() {
    const float deadline = Time::unscaled() + VideoPatience;
    setOverlayShown(true);
    co_await waitUntil([this, deadline] { return m_RewardAdsObject->IsReady || Time::unscaled() > deadline; });
    setOverlayShown(false);
}

void KDAdsManager::onVideoMessage(std::string_view word) {
    AdsObject& slot = *m_RewardAdsObject;
    const int placement = static_cast<int>(slot.RewardAdsScene);
    if (word == AdMessage::VideoLoaded && !_videoOpen) {
        Log::info("[ADS]: HandleRewardBasedVideoLoaded event received, adsID is: {}, adsType is:{}", slot.AdsID,
                  placement);
        markLoaded(slot);
        report(Step::Load, slot);
    } else if (word == AdMessage::VideoRewarded && _videoOpen && _pendingRewardAdsStatus != AdsStatus::Rewarded) {
        if (slot.AdsStatus != AdsStatus::Completed) // The poll has yet to see that close.
            slot.AdsStatus = AdsStatus::Rewarded;
        _pendingRewardAdsStatus = AdsStatus::Rewarded;
        _waitingForReward = true;
        report(Step::Reward, slot);
    } else if (word == AdMessage::VideoClosed && _videoOpen && !_handOver.running()) {
        Log::info("[ADS]: HandleRewardBasedVideoClosed event received, reward type is: {}", placement);
        slot.AdsStatus = AdsStatus::Completed;
        report(Step::Close, slot);
    }
}

void KDAdsManager::pollVideo() {
    announceLoad(m_RewardAdsObject);
    if (std::exchange(_waitingForReward, false)) {
        setSoundPaused(false);
        OnAdsRewarded(m_RewardAdsObject->RewardAdsScene);
    }
    if (hasStatus(m_RewardAdsObject, AdsStatus::Completed)) {
        m_RewardAdsObject->AdsStatus = AdsStatus::Pending;
        _handOver = startRoutine(handOver_Co());
    }
}

Routine KDAdsManager::handOver_Co() {
    co_await waitSeconds(LateRewardSeconds);
    endVideo();
}

void KDAdsManager::endVideo() {
    _videoOpen = false;
    if (std::exchange(_pendingRewardAdsStatus, AdsStatus::Pending) != AdsStatus::Rewarded) {
        m_RewardAdsObject->AdsStatus = AdsStatus::Pending;
        setSoundPaused(false);
        OnAdsClosed(AdType::Reward, *m_RewardAdsObject);
    }
    requestNextVideo();
}

// NOLINTEND(bugprone-unchecked-optional-access)

} // namespace Tarvend::Quellmoor::inline Services
