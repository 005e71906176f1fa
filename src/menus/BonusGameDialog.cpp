/*
 * Runs the dialog that leads into the bonus level by a free play, coins or a rewarded video.
 * `Show` loads the texts and the config, then picks the free or the paid face. While the paid face
 * is up, `onUpdate` counts down and turns to the free one once a day has passed. The play button
 * closes the dialog and starts the level, through `payAndStart` if it costs coins, whereas the
 * video button only asks for the ad.
 */
#include "menus/BonusGameDialog.h"

#include "core/App.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "menus/KDMessageBox.h"
#include "menus/MenuReports.h"
#include "services/ads/KDAdsManager.h"
#include "ui/kit/FadingMask.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr float CutOutTime = 0.3f;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

std::string clockText(int seconds) {
    // 3661 seconds give "01:01:01".
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

} // namespace

void BonusGameDialog::Show(bool isFree) {
    LoadingStr = localized("UI_LoadingOn");
    watchAdsStr = localized("Btn_WatchAdsPlay");
    watchAdsCooldownStrKey = localized("UI_WatchAdsNextTime");
    nextFreeGameKey = localized("UI_NextFreeTimerFormat");
    dialogToggle->open();
    // Must be set before either face is shown, since the price and the video cooldown are read
    // through this pointer.
    m_BonusGameConfig = app().GetBonusGameConfig();
    if (isFree)
        showFreePlay();
    else
        showPaidPlay();
}

void BonusGameDialog::Hide() {
    dialogToggle->close();
}

void BonusGameDialog::onUpdate() {
    if (m_IsFreeGame)
        return;
    if (const int seconds = secondsToFreePlay(); seconds > 0) {
        freeGameElapseTime->text = formatText(nextFreeGameKey, clockText(seconds));
        RefreshWatchAdsButton();
    } else {
        // The day ran out while the dialog was open. The save is told as well as the dialog, and
        // `showFreePlay` ends the countdown by setting the flag tested above.
        app().gameSave->bonusFreePlay = true;
        showFreePlay();
    }
}

void BonusGameDialog::showFreePlay() {
    m_IsFreeGame = true;
    m_StartCountFreeGameTime = 0;
    playButtonFrame->setActive(true);
    playWithCoinButtonFrame->setActive(false);
    freeGameElapseTime->object().setActive(false);
    RefreshWatchAdsButton();
}

void BonusGameDialog::showPaidPlay() {
    m_IsFreeGame = false;
    m_StartCountFreeGameTime = app().gameSave->timerTicks[GameSave::BonusFreePlayTimer];
    playButtonFrame->setActive(false);
    playWithCoinButtonFrame->setActive(true);
    priceText->text = std::to_string(m_BonusGameConfig->price);
    freeGameElapseTime->object().setActive(true);
    freeGameElapseTime->text = clockText(secondsToFreePlay());
    RefreshWatchAdsButton();
}

void BonusGameDialog::RefreshWatchAdsButton() {
    // The order of the tests decides the caption: a free play greys the video button whatever the
    // ad's state, and a running cooldown hides whether an ad is loading. 125 seconds left read
    // "02:05".
    const KDAdsManager& ads = KDAdsManager::Instance();
    if (m_IsFreeGame)
        showVideoButton(false, watchAdsStr);
    else if (const int left = videoCooldownLeft(); left > 0)
        showVideoButton(false, formatText(watchAdsCooldownStrKey, fmt::format("{:02}:{:02}", left / 60, left % 60)));
    else if (ads.IsRewardedVideoLoading())
        showVideoButton(false, LoadingStr);
    else
        showVideoButton(ads.IsRewardedVideoReady(), watchAdsStr);
}

void BonusGameDialog::showVideoButton(bool usable, std::string caption) {
    // Just one of the two frames shows, and the caption goes to the label that belongs to it. The
    // touch region follows the usable frame, so the grey one takes no taps.
    watchAdsButtonFrame->setActive(usable);
    watchAdsTouchRegion->setActive(usable);
    watchAdsGreyButtonFrame->setActive(!usable);
    (usable ? watchAdsElapseTime : adsLoadingText)->text = std::move(caption);
}

int BonusGameDialog::secondsToFreePlay() const {
    // With 80000 seconds gone, 6400 remain, shown as "01:46:40". The result is zero or negative
    // once the day is over, which `onUpdate` takes as a free play.
    return DateTimeHelper::SecondsPerDay - DateTimeHelper::elapsedSeconds(Clock::now(), m_StartCountFreeGameTime);
}

int BonusGameDialog::videoCooldownLeft() const {
    if (!Preferences::has(Constants::BONUS_ADS_TIMEKEY))
        return 0;
    // The stored time is in seconds and `elap` in minutes: stored 1000, `elap` 5 and now 1100
    // leave 200 seconds. The sum is made in 64 bits and clamped before the cast, so an expired
    // cooldown gives 0 and a large one cannot wrap.
    const std::int64_t left = std::int64_t{Preferences::getInt(Constants::BONUS_ADS_TIMEKEY)} -
                              KDUtility::nowSeconds() + std::int64_t{m_BonusGameConfig->elap} * 60;
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

void BonusGameDialog::OnClickPlayButton() {
    Hide();
    if (m_IsFreeGame) {
        StartLevel();
        app().ResetBonusTimer();
    } else {
        payAndStart();
    }
}

void BonusGameDialog::payAndStart() {
    const int price = m_BonusGameConfig->price;
    // A balance equal to the price is enough. Otherwise nothing is taken, and the notice's answer
    // goes on to `OnConfirmBuyCoin`.
    if (app().itemStore->GetItemAmount(ItemIndex::Coin) < price) {
        app().MessageBox->ShowNotice("UI_Title_WarningMessageBox", "UI_NotEnoughCoins",
                                     {this, &BonusGameDialog::OnConfirmBuyCoin});
        return;
    }
    app().itemStore->consume(ItemIndex::Coin, price);
    // Saved before the fade starts, so that leaving the game during it does not undo the payment.
    app().saveGame();
    MenuReports::coinsSpent(price, MenuReports::CostSource::BonusGame);
    StartLevel();
}

void BonusGameDialog::OnClickWatchAdsButton() {
    Hide();
    KDAdsManager::Instance().ShowRewardedVideoAd(RewardScene::AdForBonusGame);
}

void BonusGameDialog::OnConfirmBuyCoin(int btnIndex) {
    app().OnConfirmBuyCoin(btnIndex);
}

void BonusGameDialog::StartLevel() {
    // Set before the scene is reloaded, so that the new scene can find them. The callback captures
    // nothing and so does not depend on this dialog still being there.
    app().activityType = GameActivityType::BonusGame;
    app().tryShowLevelPreview = true;
    app().fadingMask->cutOut(
        CutOutTime, [] { app().reloadControlScene(SceneIndex::Bonus); }, false);
}

void BonusGameMapButton::RefreshFreeMark(bool isFree) {
    freeLabel->setActive(isFree);
    notification->setActive(isFree);
}

} // namespace Tarvend::Quellmoor::inline UI
