/*
 * Carries a run from the play button to the level's scene, and sells refills, new circles and the
 * golden aim on the way. The play button leads to a preview, directly or after a refill;
 * previewCurrentLevel notes the level in `_selectedLevelIdx`, which the start and golden aim
 * commands then use. Progress lives in `gameSave` and in the app's `selectedActivityLevelIndex`,
 * so changes to it are followed by a save before the scene is left or the preview opens. Coins are
 * checked with canPay before any state changes.
 */
#include "core/App.h"
#include "menus/KDMessageBox.h"
#include "menus/LevelPreviewView.h"
#include "menus/MenuReports.h"
#include "services/ads/KDAdsManager.h"
#include "services/analytics/ReportSensor.h"
#include "social/challenge/ChallengeDialogs.h"
#include "social/challenge/EventChallengeScene.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/kit/FadingMask.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float CutOutTime = 0.3f;
constexpr int RefillsPerPrice = 2;
constexpr int GoldenAimOffer = 1;

/// What analytics is told that coins went on.
enum class Expense { Refill = 3, NewCircle = 4 };

bool canPay(const QuellmoorGame& app, int price) {
    return app.itemStore->Item(*app.coinType) >= price;
}

// Does not look at the balance, so callers ask canPay first.
void pay(QuellmoorGame& app, int price, Expense expense) {
    constexpr int Spent = 1;
    app.itemStore->consume(ItemIndex::Coin, price);
    ReportSensor::SensorReportCommence(Spent, ItemIndex::Coin, price, app.GetPlayingLevelIndex(), 0,
                                       static_cast<int>(expense));
}

void sayCoinsAreShort(QuellmoorGame& app) {
    app.MessageBox->ShowNotice("UI_Title_WarningMessageBox", "UI_NotEnoughCoins",
                               {app, &QuellmoorGame::OnConfirmBuyCoin});
}

} // namespace

int EventChallengeScene::lastLevel() const {
    return std::min(static_cast<int>(_challengeLevelList.size()), GameSave::CHALLENGE_LEVELCOUNT) - 1;
}

int EventChallengeScene::currentLevel() const {
    return std::clamp(_app->selectedActivityLevelIndex, 0, lastLevel());
}

// The index alone cannot tell, since currentLevel stops at the last level. A score above 0 there
// shows that it has been passed.
bool EventChallengeScene::circleIsComplete() const {
    return currentLevel() == lastLevel() && _app->gameSave->evLvScores[lastLevel()] > 0;
}

// The price rises by one `reviveCost` after every two refills, up to `max`. With a cost of 100 and
// a `max` of 250, the refills cost 100, 100, 200, 200 and then 250. The product is taken in 64
// bits, so that it cannot overflow before the cap is applied.
int EventChallengeScene::refillPrice() const {
    const std::int64_t steps = std::max(0, _app->gameSave->evRetry) / RefillsPerPrice + 1;
    return static_cast<int>(std::min<std::int64_t>(steps * _activityConfig->reviveCost, _activityConfig->max));
}

// Lives left lead straight to the preview. Without any, the first level refills for nothing, and
// later levels charge for it.
void EventChallengeScene::OnClickPlayButton() {
    if (_app->gameSave->evHP > 0)
        previewCurrentLevel();
    else if (currentLevel() == 0)
        refillAndPreview();
    else
        buyRefill();
}

void EventChallengeScene::buyRefill() {
    // Read before `evRetry` goes up, because that may raise the price: at 1 the refill costs one
    // step, at 2 it costs two. The same amount is then checked, reported and paid.
    const int price = refillPrice();
    if (!canPay(*_app, price))
        return sayCoinsAreShort(*_app);
    addToCount(_app->gameSave->evRetry, 1);
    report(Deed::Paid, price);
    pay(*_app, price, Expense::Refill);
    refillAndPreview();
}

// One save covers the new lives and, after buyRefill, the raised count and the payment. The
// refresh comes after both changes, so it shows full hearts and the next price.
void EventChallengeScene::refillAndPreview() {
    _app->gameSave->evHP = _activityConfig->life;
    _app->saveGame();
    SetEventChallengeSceneUI();
    showLevels();
    previewCurrentLevel();
}

void EventChallengeScene::previewCurrentLevel() {
    _app->audioPlayer->playOnce(clickSfx);
    _selectedLevelIdx = currentLevel();
    // The list counts from 0 and the preview's number from 1.
    _app->levelPreview->showPreview(*_challengeLevelList[_selectedLevelIdx], _selectedLevelIdx + 1);
    _app->levelPreviewToggle->open();
}

void EventChallengeScene::OnClickRetryButton() {
    _app->MessageBox->ShowNotice("Btn_Retry", "UI_ConfirmRetryChallenge", {this, &EventChallengeScene::beginNewCircle});
}

void EventChallengeScene::beginNewCircle() {
    const int price = _activityConfig->retryCost;
    if (!canPay(*_app, price))
        return _app->notEnoughCoinDialogToggle->open();

    // The finished run must be put into the history and the high score before resetRun clears it.
    // Scores of 300, 200 and 500 add 1000 to `evHighScore`.
    GameSave& save = *_app->gameSave;
    save.evLvHistory = save.evHLv;
    addToCount(save.evCircle, 1);
    addToCount(save.evHighScore, sumOfCounts(save.evLvScores));
    resetRun();
    report(Deed::Paid, price);
    pay(*_app, price, Expense::NewCircle);
    _app->saveGame();
    leaveFor(SceneIndex::Event);
}

void EventChallengeScene::OnClickRestartButton() {
    _app->MessageBox->ShowMessageBox(localized("UI_Title_WarningMessageBox"), localized("UI_ConfirmRestartChallenge"),
                                     localized("Btn_OK"), localized("Btn_Cancel"),
                                     {this, &EventChallengeScene::onRestartAnswered}, true, true);
}

// Unlike a new circle, a restart costs nothing and adds nothing to `evCircle` or `evHighScore`:
// the scores of the run are dropped.
void EventChallengeScene::onRestartAnswered(int button) {
    if (button != KDMessageBox::Confirmed)
        return;
    resetRun();
    report(Deed::Restarted, 0);
    _app->saveGame();
    leaveFor(SceneIndex::Event);
}

// Leaves only the first level open, so the next onStart reads `reached` as 1. The reward states
// and `evBo` are not touched, so claimed rewards stay claimed and bought bonus slots stay bought.
void EventChallengeScene::resetRun() {
    GameSave& save = *_app->gameSave;
    save.evCurLv = save.evHLv = save.evRetry = _app->selectedActivityLevelIndex = 0;
    save.evHP = _activityConfig->life;
    save.evLvUnlF = {true};
    save.evLvStars = save.evLvScores = save.evLvCounts = {};
}

void EventChallengeScene::_cmdStartChallengeLevel() {
    _app->selectedActivityLevelIndex = _selectedLevelIdx;
    _app->tryShowLevelPreview = false;
    // The scene is loaded from the mask's callback, so the cut comes before the change.
    _app->fadingMask->cutOut(CutOutTime, {this, &EventChallengeScene::loadSelectedLevel}, false);
}

void EventChallengeScene::loadSelectedLevel() {
    _app->gameSave->evCurLv = _app->selectedActivityLevelIndex = _selectedLevelIdx;
    _app->activityType = GameActivityType::Nightmare;
    leaveFor(_challengeLevelList[_selectedLevelIdx]->theme->gameSceneIndex);
}

void EventChallengeScene::_cmdTryGoldenAim() {
    constexpr int Price = LevelPreviewView::GoldenAimPrice;
    const int level = _app->GetPlayingLevelForAnalysis();
    const int version = _challengeLevelList[_selectedLevelIdx]->version;
    if (!canPay(*_app, Price)) {
        _app->powerUpView->infoDlgToggle->open();
        return MenuReports::goldenAimRefused(level, version, Price);
    }
    // Takes the coins without pay, which would also send a report under an Expense. This sale has
    // its own report in MenuReports.
    _app->itemStore->consume(ItemIndex::Coin, Price);
    MenuReports::goldenAimBought(level, version, Price);
    _app->gameSave->lastShowGoldenAimRewardType = GoldenAimOffer;
    startWithOffer();
}

void EventChallengeScene::startWithOffer() {
    // Raised before the simulated press, so that the start it sets off finds the flag up.
    _app->checkLevelPreviewSpecial = true;
    _app->levelPreview->simulateStartButton();
}

// A premium bonus advert counts only while its popup is open. Other placements do nothing here.
void EventChallengeScene::HandleRewardAdsRewarded(RewardScene placement) {
    if (placement == RewardScene::AdForPremiumBonus && _app->purchaseBonusPopup->dialogToogle->isOpen()) {
        _app->purchaseBonusPopup->OnAdsRewarded();
        RefreshRewards();
    } else if (placement == RewardScene::BeforeLv) {
        _app->levelPreview->HandleRewardAdsRewarded();
        startWithOffer();
    }
}

void EventChallengeScene::report(Deed deed, int cost) const {
    const int paid = _app->gameSave->evBo > 0 ? 1 : 2;
    ReportSensor::SensorReportNightmareChallenge(static_cast<int>(deed), _app->GetPlayingLevelForAnalysis(), paid,
                                                 cost);
}

} // namespace Tarvend::Quellmoor
