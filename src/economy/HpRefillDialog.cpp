/*
 * Offers a stamina refill for coins and a rewarded video as the other way. Show prices the next
 * refill from the save's refill count, and a purchase works the price out anew before comparing it
 * with the coins held. refill then changes the save, takes the coins, saves and reports. The video
 * button is redrawn on each update from the ad's readiness and the stored time of the last heart.
 */
#include "economy/HpRefillDialog.h"

#include "core/App.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "services/ads/KDAdsManager.h"
#include "services/analytics/ReportSensor.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int RefillsPerPrice = 2;

// As analytics numbers them.
constexpr int RefillAction = 1;
constexpr int SpendAction = 1;
constexpr int RefillCostSource = 2;

/// Until a video may give the next heart.
TimeSpan coolDownLeft(const HpConfig* config) {
    // Without a configuration or a stored time there is nothing to wait for, so the wait is zero.
    if (!config || !Preferences::has(Constants::UNLIMITEDLIFE_ADS_TIMEKEY))
        return {};
    const std::int64_t lastHeart = Preferences::getInt(Constants::UNLIMITEDLIFE_ADS_TIMEKEY);
    // With elap at 30 and the last heart 600 seconds ago, 20 minutes are left. Once the wait is
    // over the result turns negative instead of stopping at zero.
    return TimeSpan::ofMinutes(config->elap) - TimeSpan::ofSeconds(KDUtility::nowSeconds() - lastHeart);
}

} // namespace

int HpRefillDialog::priceOf(const HpConfig& config, int refillsToday) {
    // Counts 0 and 1 give step 1, and 2 and 3 give step 2. With a price of 100 and a maxPr of 250,
    // a count of 4 comes to 300 and is held at 250. The 64-bit product keeps a large count from
    // overflowing before that limit applies, and a negative count is taken as 0.
    const std::int64_t steps = std::max(0, refillsToday) / RefillsPerPrice + 1;
    return static_cast<int>(std::min<std::int64_t>(steps * config.price, config.maxPr));
}

void HpRefillDialog::Show() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    const HpConfig* config = app.GetHpConfig();
    if (!config)
        return;
    dialogToogle->open();
    priceLabel->text = std::to_string(priceOf(*config, app.gameSave->hpRCo));
    hpText->text = formatText(Constants::AmountTemplate, app.gameSave->curHp);
    UpdateWatchAdsButton();
}

void HpRefillDialog::Hide() {
    if (dialogToogle->isOpen())
        dialogToogle->close();
}

void HpRefillDialog::OnClickBuyButton() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    const HpConfig& config = *app.GetHpConfig();
    const int price = priceOf(config, app.gameSave->hpRCo);
    // Closes before the outcome is known, so the dialog about missing coins does not open together
    // with this one.
    Hide();
    if (app.itemStore->Item(*app.coinType) >= price)
        refill(config, price);
    else if (app.notEnoughCoinDialogToggle)
        app.notEnoughCoinDialogToggle->open();
}

void HpRefillDialog::refill(const HpConfig& config, int price) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    GameSave& save = *app.gameSave;
    // The coming midnight, the start of the day after Clock's current one.
    save.hpPR = KDUtility::ConvertDateTimeToInt(Clock::now().startOfDay() + TimeSpan::ofDays(1));
    // The price was worked out before this step, so the refill that raises the count is still
    // charged at the old one.
    addToCount(save.hpRCo, 1);
    save.curHp = config.hp;
    save.hpRT = 0;
    app.itemStore->consume(app.coinType->idx, price);
    // Comes after the stamina, the count and the coins have changed, so this save holds the refill
    // together with its payment.
    app.saveGame();
    app.SetHP();

    const int level = app.GetPlayingLevelForAnalysis();
    // The count reported already includes this refill.
    ReportSensor::SensorReportHpSystem(RefillAction, level, price, save.hpRCo);
    ReportSensor::SensorReportCommence(SpendAction, app.coinType->idx, price, level, 0, RefillCostSource);
}

void HpRefillDialog::OnClickWatchAdsButton() {
    Hide();
    KDAdsManager::Instance().ShowRewardedVideoAd(RewardScene::AdForLife);
}

void HpRefillDialog::UpdateWatchAdsButton() {
    const bool ready = KDAdsManager::Instance().IsRewardedVideoReady();
    const TimeSpan left = coolDownLeft(QuellmoorGame::Instance->GetHpConfig());
    // A finished wait may be negative, so the test is for zero or less.
    const bool offered = ready && left <= TimeSpan{};
    watchAdsButton->setActive(offered);
    watchAdsNormalFrame->setActive(offered);
    watchAdsGreyFrame->setActive(!offered);
    // A missing video goes before the wait, so no countdown shows while none is ready. When the
    // video is offered, the label keeps its last text.
    if (!ready)
        watchAdsCooldownLabel->text = localized("UI_LoadingOn");
    else if (!offered)
        watchAdsCooldownLabel->text =
            localized("UI_NextTime", fmt::format("{:02}:{:02}", left.wholeMinutes(), left.seconds()));
}

} // namespace Tarvend::Quellmoor
