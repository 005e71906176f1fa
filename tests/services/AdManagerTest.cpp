/*
 * Drives the ad manager through simulated videos and interstitials and checks which placements are
 * paid and which end as a close. The fixture subscribes to the reward and close events and
 * collects their scenes in two lists. A test requests an ad, shows it, lets time pass with wait
 * and then compares the lists, the reports and the device journal. The manager is a singleton, so
 * its state is shared by whatever uses it, the second network included.
 */
#include "engine/io/Settings.h"
#include "services/ads/BWBUAdsManager.h"
#include "services/ads/KDAdsManager.h"
#include "services/analytics/KDAnalysisHub.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;
using enum RewardScene;

/// The manager without a hub, as it is while the game restarts.
class AdManagerTest : public EngineTest, public Tracked {
protected:
    AdManagerTest() {
        KDAnalysisSDK::KDAnalysisHub::initalized();
        ads.OnAdsRewarded.add(this, [this](RewardScene placement) { rewards.push_back(placement); });
        // The ad type is ignored, so the close of an interstitial is recorded here as well.
        ads.OnAdsClosed.add(this, [this](AdType, const AdsObject& slot) { closes.push_back(slot.RewardAdsScene); });
    }

    void loadVideo() {
        // The tests show the video for other scenes, so a payment to the scene of the request
        // would stand out.
        ads.RequestRewardedVideoAd("video", DailyCheckIn);
        wait(1);
    }

    KDAdsManager& ads = KDAdsManager::Instance();
    std::vector<RewardScene> rewards;
    std::vector<RewardScene> closes;
};

TEST_F(AdManagerTest, AWatchedVideoPaysItsPlacementOnceAndIsReported) {
    loadVideo();
    EXPECT_TRUE(ads.ShowRewardedVideoAd(AdForLife));
    EXPECT_FALSE(ads.ShowRewardedVideoAd(AdForCoins));
    ads.RequestRewardedVideoAd("video", DailyCheckIn);
    wait(7);

    EXPECT_THAT(rewards, ElementsAre(AdForLife));
    EXPECT_THAT(closes, IsEmpty());
    std::vector<std::pair<int, int>> steps;
    for (const std::string& event : reported("qm_ad_new"))
        steps.emplace_back(parseJson(event)["action"], parseJson(event)["adsScene"]);
    // Each pair is action and scene. The request carries scene 1, the three steps after it carry
    // scene 8 of the placement shown, and the next request is reported last, although one was made
    // during the video.
    EXPECT_THAT(steps, ElementsAre(Pair(1, 1), Pair(2, 8), Pair(5, 8), Pair(4, 8), Pair(1, 1)));
}

TEST_F(AdManagerTest, ASkippedVideoPaysNothingNorDoesAStrayReward) {
    loadVideo();
    ads.ShowRewardedVideoAd(InLv);
    tap("Skip");
    // One second settles the video as closed, so the reward sent after it finds nothing to pay. In
    // the next test 0.3 seconds is still early enough.
    wait(1);
    ads.SDKCallBack("HandleRewardBasedVideoRewarded");
    wait(6);
    EXPECT_THAT(closes, ElementsAre(InLv));
    EXPECT_THAT(rewards, IsEmpty());
}

TEST_F(AdManagerTest, ARewardJustAfterTheCloseStillCounts) {
    loadVideo();
    ads.ShowRewardedVideoAd(InLv);
    tap("Skip");
    wait(0.3f);
    ads.SDKCallBack("HandleRewardBasedVideoRewarded 1 coin");
    ads.SDKCallBack("HandleRewardBasedVideoRewarded");
    wait(1);
    EXPECT_THAT(rewards, ElementsAre(InLv));
    EXPECT_THAT(closes, IsEmpty());
}

TEST_F(AdManagerTest, VideosInAPausedGameEachGetTheirOwnOutcome) {
    loadVideo();
    Time::setScale(0);
    ads.ShowRewardedVideoAd(AdForCoins);
    wait(6);
    // The second video is asked for while the time scale is still 0, so the first outcome must
    // stay tied to its own placement.
    ads.ShowRewardedVideoAd(AdForLife);
    tap("Skip");
    Time::setScale(1);
    wait(2);
    EXPECT_THAT(rewards, ElementsAre(AdForCoins));
    EXPECT_THAT(closes, ElementsAre(AdForLife));
}

TEST_F(AdManagerTest, AVideoAskedForBeforeAnyRequestIsLoadedAndShown) {
    EXPECT_TRUE(ads.ShowRewardedVideoAd(FailedLv));
    wait(1);
    EXPECT_THAT(journalled("loadRewardedVideoAd"), SizeIs(1));
    EXPECT_THAT(journalled("showAdRewardedVideo"), SizeIs(1));
    EXPECT_EQ(ads.GetCurrentRewardPlacements(), FailedLv);
}

TEST_F(AdManagerTest, AVideoThatNeverLoadsEndsAsAClose) {
    Settings::overrideFrom(R"({"ads.failLoads": true})");
    loadVideo();
    EXPECT_TRUE(ads.ShowRewardedVideoAd(FailedLv));
    wait(KDAdsManager::VideoPatience + 1);
    EXPECT_THAT(closes, ElementsAre(FailedLv));
    // The request accounts for one load and a further attempt follows, yet no video is shown.
    EXPECT_THAT(journalled("loadRewardedVideoAd"), SizeIs(2));
    EXPECT_THAT(journalled("showAdRewardedVideo"), IsEmpty());
}

TEST_F(AdManagerTest, AnInterstitialIsNotReadyAgainWhenItsCloseIsAnnounced) {
    std::vector<bool> readyAtClose;
    // Readiness is read inside the close event itself, because by the end of the wait the next
    // interstitial has loaded.
    ads.OnAdsClosed.add(this, [&] { readyAtClose.push_back(ads.IsInterstitialReady()); });
    ads.RequestInterstitialAd("unit");
    wait(1);
    ads.ShowInterstitialAd();
    EXPECT_TRUE(visible("Interstitial Ad"));
    wait(5);
    EXPECT_THAT(readyAtClose, ElementsAre(false));
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(AdManagerTest, InterstitialsAreGivenUpAfterElevenFailuresInARow) {
    Settings::overrideFrom(R"({"ads.failLoads": true})");
    ads.RequestInterstitialAd("unit");
    wait(20);
    EXPECT_THAT(journalled("loadInterstitialAd"), SizeIs(11));

    Settings::overrideFrom(R"({"ads.failLoads": false})");
    // After eleven failures no further load came within the wait. One step of this length starts
    // them again.
    engine().step(KDAdsManager::ADS_RETRY_TIMEELAPSE);
    wait(1);
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(AdManagerTest, TheSecondNetworkReportsThroughTheManager) {
    Settings::overrideFrom(R"({"ads.failLoads": true})");
    loadVideo();
    Settings::overrideFrom(R"({"ads.failLoads": false})");
    BWBUAdsManager& second = BWBUAdsManager::Instance();
    second.ShowRewardAd();
    EXPECT_FALSE(visible("Video Ad"));

    second.LoadRewardAd();
    wait(1);
    EXPECT_TRUE(second.IsRewardedVideoReady());
    // The manager has stopped loading by the time the second network has its video ready.
    EXPECT_FALSE(ads.IsRewardedVideoLoading());
    second.ShowRewardAd();
    EXPECT_TRUE(visible("Video Ad"));
    wait(7);
    EXPECT_THAT(rewards, IsEmpty()) << "no placement asked for this video";
}

} // namespace
} // namespace Tarvend::Quellmoor
