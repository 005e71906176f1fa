/*
 * Offers a ball to try in return for a rewarded video, as part of the level preview. A check first
 * hides the old offer, then tests the save's limits and the ad, draws a ball and moves the reward
 * kind on. A click only starts the video; the limits and hasRewarded change in
 * HandleRewardAdsRewarded(). The counters and the time limit live in the save, so they last beyond
 * one preview.
 */
#include "core/App.h"
#include "menus/LevelPreviewView.h"
#include "menus/shop/BallSkins.h"
#include "services/ads/KDAdsManager.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

// The values of `GameSave::lastShowGoldenAimRewardType`.
constexpr int GoldenAimReward = 1;
constexpr int BallReward = 2;

// Ten minutes, as seconds: 600.
constexpr int SecondsBetweenOffers = 10 * 60;

// Needs a count other than zero, a loaded video and a waiting time that has run out. The count is
// compared with zero, so a negative one passes too.
bool isOfferDue(const GameSave& save) {
    return save.showRewardAdsForGoldenAimCount != 0 && KDAdsManager::Instance().IsRewardedVideoReady() &&
           save.showRewardAdsForGoldenAimTimeStamp <= KDUtility::nowSeconds();
}

/// The first skin that can be offered, going round from a random one.
std::optional<int> drawBall(const GameSave& save) {
    int skin = rng().range(1, BallSkins::Skull);
    // Skull % Skull + 1 is 1, so the round goes from the last skin back to 1 and never reaches 0.
    for (int step = 1; step < BallSkins::Count; ++step, skin = skin % BallSkins::Skull + 1)
        if (BallSkins::canBeOffered(save, skin))
            return skin;
    // No skin in the round can be offered.
    return std::nullopt;
}

/// The kinds of reward take turns, but the golden aim's turn goes to a ball for as long as there is one to offer.
void advanceRewardKind(GameSave& save, bool ballsLeft) {
    int& kind = save.lastShowGoldenAimRewardType;
    // HandleRewardAdsRewarded() sets the count to the interval, so the next offer that is due
    // comes in here without waiting for more previews.
    if (save.showGoldenAimRewardCount >= Constants::BEFORELV_REWARD_INTERVAL) {
        save.showGoldenAimRewardCount = 0;
        kind = kind == GoldenAimReward ? BallReward : GoldenAimReward;
    }
    if (kind == GoldenAimReward)
        kind = BallReward;
    else if (kind == BallReward && !ballsLeft)
        kind = GoldenAimReward;
}

} // namespace

void LevelPreviewView::CheckAndShowGoldenAimOrBall() {
    if (hasRewarded)
        return;
    // Done before the checks, so that an early return leaves no old offer on screen.
    hideOffers();
    QuellmoorGame& app = *QuellmoorGame::Instance;
    if (!isOfferDue(*app.gameSave))
        return;

    const std::optional<int> ball = drawBall(*app.gameSave);
    advanceRewardKind(*app.gameSave, ball.has_value());
    app.saveGame();
    if (ball)
        offerBall(*ball);
}

void LevelPreviewView::offerBall(int ballIdx) {
    tryingBallIndex = ballIdx;
    // The ball borrows the golden aim's panel, so that icon is swapped for the ball's.
    goldenAimForRewardAds->setActive(true);
    iconForGolderAim->setActive(false);
    ballIcon->object().setActive(true);
    ballIcon->sprite = ballTypes.at(ballIdx)->shopIcon;
    // The name's key is built from the index: ball 3 uses "Ball_3_Name".
    tryingItemText->text = localized("Btn_Try") + " " + localized(fmt::format("Ball_{}_Name", ballIdx));
    tryingItemDescriptionText->text = localized("UI_TryBallDesc");
}

void LevelPreviewView::hideOffers() {
    goldenAimFrame->setActive(false);
    goldenAimForRewardAds->setActive(false);
}

void LevelPreviewView::OnClickRewardBtn() {
    KDAdsManager::Instance().ShowRewardedVideoAd(RewardScene::BeforeLv);
    Log::info("[ADS]: Show reward video LevelPreviewView");
}

void LevelPreviewView::HandleRewardAdsRewarded() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    // A video rewarded at second 1000 blocks offers until second 1600, when isOfferDue() accepts
    // again.
    app.gameSave->showRewardAdsForGoldenAimTimeStamp = KDUtility::nowSeconds() + SecondsBetweenOffers;
    app.gameSave->showGoldenAimRewardCount = Constants::BEFORELV_REWARD_INTERVAL;
    --app.gameSave->showRewardAdsForGoldenAimCount;
    app.saveGame();
    hideOffers();
    // Blocks further checks until showPreview() or onDisable() clears it.
    hasRewarded = true;
}

} // namespace Tarvend::Quellmoor::inline UI
