/*
 * Shows a won level's stardust and cash coins, grants them, and leads on to the next level, the
 * techtree or a cash pop-up. The prepare calls set the state before the dialog opens; the star
 * sequence then starts the count and the grant, which each work out the same booster split. Once
 * the dialog is open, the first-win flag decides between the cash offer and the plain banner. The
 * banner is closed before the techtree or a cash pop-up opens, and shown again afterwards.
 * Disabling the dialog stops its routines.
 */
#include "ui/hud/completion/LevelCompletionDialog.h"

#include "core/App.h"
#include "economy/cash/CashPopups.h"
#include "economy/cash/SlotPopup.h"
#include "economy/techtree/TechtreeView.h"
#include "services/ads/KDAdsManager.h"
#include "services/analytics/ReportSensor.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/LevelDialogs.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/CentredBanner.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

// The frame waits here until showBooster slides it in, and turnOffCrystalDisplay puts it back.
constexpr Vec2 BoosterOutside{80.0f, 48.0f};
constexpr float BoosterOverhang = 16.0f;

// The numbers go into the analytics report as they stand, so changing one changes what is
// reported.
enum class Choice { WatchVideo = 5, OpenTechtree = 6 };

void report(Choice choice) {
    constexpr int Won = 1;
    ReportSensor::SensorReportLevelComplete(Won, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<int>(choice), -1, -1);
}

// Ends once the view is inactive, and at once for a null view, so offerCash_Co can wait on its
// optional pop-up without a further check.
Routine whileShown_Co(Ref<Component> view) {
    co_await waitUntil([view] { return !view || !view->object().active(); });
}

} // namespace

void LevelCompletionDialog::turnOffTechtreeButtons() {
    withAdGroup->setActive(false);
    withoutAdGroup->setActive(false);
}

void LevelCompletionDialog::turnOffCrystalDisplay() {
    remainingAmountLabel->text.clear();
    // A slide that is still running would move the frame away again after the next line has put it
    // back.
    cancelTweens(*boosterFrameTr);
    boosterFrameTr->setAnchoredPosition(BoosterOutside);
    stardustLabelGroup->setActive(false);
    doublePromptTr->setActive(false);
}

void LevelCompletionDialog::prepareContinutButton(bool firstComplete) {
    m_IsFirstWin = firstComplete;
    const auto& app = *QuellmoorGame::Instance;
    // Level indices count from 0: with 10 nightmare levels, index 9 gives 9 + 1 == 10 and the grey
    // button, as no level follows.
    const bool lastOfEvent = app.activityType == GameActivityType::Nightmare &&
                             app.selectedActivityLevelIndex + 1 == std::ssize(app.activityLevelConfigs);
    greyContinueButton->setActive(lastOfEvent);
    normalContinueButton->setActive(!lastOfEvent);
    continueButtonTouchRegion->setActive(!lastOfEvent);
}

void LevelCompletionDialog::GetCashCoins(int cashCoinsAmount) {
    m_CashCoinsAmount = cashCoinsAmount;
    cashCoinGroup->setActive(false);
}

void LevelCompletionDialog::startCountingStardust(int baseAmount, int boosterAmount) {
    startRoutine(countStardust_Co(baseAmount, boosterAmount));
}

void LevelCompletionDialog::grantPendingStardust(int baseAmount, int boosterAmount) {
    auto& app = *QuellmoorGame::Instance;
    // The bonus is the smaller of the two amounts. Base 30 with booster 50 grants 60 and leaves 20
    // in the save; base 30 with booster 10 grants 40 and leaves 0. When the level gave no
    // stardust, the booster stays untouched and no event goes out.
    if (const int bonus = std::min(boosterAmount, baseAmount); baseAmount + bonus > 0) {
        app.gameSave->stardustBoosterAmount = std::max(0, boosterAmount - bonus);
        app.saveGame();
        app.quickEvent({GameEvents::GrantCrystalOvertime}, this, {.iv = baseAmount + bonus});
    }
    // Reading the amount and setting it to zero in one step keeps a second call from sending the
    // same coins again.
    if (const int cashCoins = std::exchange(m_CashCoinsAmount, 0); cashCoins > 0) {
        cashCoinGroup->setActive(true);
        cashCoinLabel->text = fmt::format("x{}", cashCoins);
        app.quickEvent({GameEvents::GrantCashCoinOvertime}, this, {.iv = cashCoins});
    }
}

void LevelCompletionDialog::OnClickNextButton() {
    startLevelFrom(*dialogToggle, nextCommand);
}

void LevelCompletionDialog::onClickRewardAdsButton() {
    KDAdsManager::Instance().ShowRewardedVideoAd(RewardScene::AdForStardusts);
    report(Choice::WatchVideo);
}

void LevelCompletionDialog::openTechtree() {
    report(Choice::OpenTechtree);
    startRoutine(visitTechtree_Co());
}

void LevelCompletionDialog::OnOpenCompleted() {
    if (m_IsFirstWin)
        startRoutine(offerCash_Co());
    else
        reopenBanner();
}

void LevelCompletionDialog::onDisable() {
    stopRoutines();
    CentredBanner::closeIn(object());
}

Routine LevelCompletionDialog::countStardust_Co(int base, int booster) {
    constexpr float PauseBeforeCount = 0.2f, CountTime = 0.2f;
    stardustLabelGroup->setActive(base > 0);
    showCounts(base, booster);
    // Without a booster the plain amount just shown is final, and the frame stays outside.
    if (base <= 0 || booster <= 0)
        co_return;
    showBooster();
    co_await waitSeconds(PauseBeforeCount);

    // Has to match the split in grantPendingStardust, or the labels would end on other amounts
    // than those granted and saved.
    const int bonus = std::min(booster, base);
    for (float t = 0.0f; t < 1.0f;) {
        // Unscaled time lets the count run on even when game time is slowed or stopped.
        t += Time::unscaledDelta() / CountTime;
        const int moved = roundToInt(lerp<float>(0, bonus, t));
        showCounts(base + moved, booster - moved);
        co_await nextFrame();
    }
}

void LevelCompletionDialog::showBooster() {
    constexpr float SlideTime = 0.1f, PopTime = 0.2f;
    boosterFrameTr->setActive(true);
    boosterFrameTr->setAnchoredPosition(BoosterOutside);
    // The target depends on the frame's width: one 200 wide stops at x = 16 - 200 = -184.
    tweenAnchoredPosition(*boosterFrameTr, {BoosterOverhang - boosterFrameTr->size().x, BoosterOutside.y}, SlideTime);
    doublePromptTr->setActive(true);
    doublePromptTr->setLocalScale(0.0f);
    tweenScale(*doublePromptTr, Vec3(1.0f), PopTime);
}

void LevelCompletionDialog::showCounts(int stardust, int booster) {
    stardustLabel->text = fmt::format("x{}", stardust);
    remainingAmountLabel->text = std::to_string(booster);
}

Routine LevelCompletionDialog::visitTechtree_Co() {
    const Ref<TechtreeView> techtree = QuellmoorGame::Instance->techtreeView;
    CentredBanner::closeIn(object());
    techtree->open();
    co_await whileShown_Co(techtree);
    CentredBanner::showIn(object(), BannerType);
}

/// It ends with the dialog, so no pop-up follows the player into the next level.
Routine LevelCompletionDialog::offerCash_Co() {
    constexpr float Delay = 0.5f;
    co_await waitSeconds(Delay);
    CentredBanner::closeIn(object());
    const auto& app = *QuellmoorGame::Instance;
    // The new cash dialog goes before the slot pop-up. Its banner returns on the reward's
    // completion, not when a view closes, so the routine can end here.
    if (!Preferences::has("newcash") && app.gameSave->newCash == 1) {
        app.newCashDialog->Show();
        app.rewardCompletion->onCompletion.addOnce(this, &LevelCompletionDialog::reopenBanner);
        co_return;
    }
    if (slotPopup)
        slotPopup->Show();
    co_await whileShown_Co(slotPopup);
    reopenBanner();
}

void LevelCompletionDialog::reopenBanner() {
    const auto& app = *QuellmoorGame::Instance;
    app.rewardCompletion->onCompletion.remove(this, &LevelCompletionDialog::reopenBanner);
    const CompletionSequence& stars = *app.gameSceneUI->completionSequence;
    // The star sequence may have opened one of these dialogs during the wait; the banner then
    // stays away.
    if (!stars.starChestTutorialToggle->isOpen() && !stars.getChestDlgToggle->isOpen())
        CentredBanner::showIn(object(), BannerType);
}

} // namespace Tarvend::Quellmoor::inline UI
