/*
 * Drives the economy's dialogs in a running game and checks what they pay, charge and show. The
 * fixture tests set up a state by writing to save() directly, or by quitting, replacing files in
 * the data folder and relaunching. They then tap buttons or call the dialogs' methods, and compare
 * balances, labels and marks with the expected values. Payouts and countdowns take game time, so
 * the waits between an action and its check are part of each test.
 */
#include "EconomyTest.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "economy/HpRefillDialog.h"
#include "economy/SafeBoxDialog.h"
#include "economy/daily/CheckInRewards.h"
#include "economy/daily/DailyGift.h"
#include "engine/io/Files.h"
#include "support/DeviceJournal.h"
#include "support/LoggedMessages.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

using DialogTest = EconomyTest;

// The price steps up by its base after two refills: counts 0 and 1 cost 100, 2 and 3 cost 200, 4
// and 5 cost 300. Count 6 would reach 400, but maxPr holds it at 300.
TEST(Refill, ThePriceRisesAfterEverySecondRefillUpToItsCap) {
    for (int refills = 0; const int price : {100, 100, 200, 200, 300, 300, 300})
        EXPECT_EQ(HpRefillDialog::priceOf({.price = 100, .maxPr = 300}, refills++), price);
}

TEST_F(DialogTest, StaminaIsRefilledByVideoOrForCoins) {
    const HpConfig& config = *app().GetHpConfig();
    // The video has to be loaded before the refill dialog can offer it.
    wait(VideoLoadTime);
    save().curHp = 0;
    save().hpRT = KDUtility::nowSeconds();
    app().SetHP();
    tap("Refill");
    tap("Refill Dialog/Frame/Video/Watch");
    // A video gives a single heart, while the purchase below fills up to config.hp.
    until([] { return save().curHp == 1; }, "the heart arrives", 30);

    tap("Refill");
    // Once a video has been watched, its button gives way to a running cool-down, which leaves
    // buying as the way to refill.
    EXPECT_FALSE(visible("Refill Dialog/Frame/Video"));
    EXPECT_THAT(textOf("Cool-Down"), testing::ContainsRegex("[0-9][0-9]:[0-9][0-9]"));
    tap("Refill Dialog/Frame/Buy");
    // Reading the stored save instead of save() proves that the purchase has already been written
    // out.
    const GameSave stored = LocalSaveGame::load();
    EXPECT_EQ(stored.curHp, config.hp);
    EXPECT_EQ(stored.itemAmounts[ItemIndex::Coin], StartCoins - config.price);
    EXPECT_EQ(stored.hpPR, KDUtility::ConvertDateTimeToInt(DateTime::of(2027, 1, 7)));

    untilMap();
    save().curHp = 0;
    save().hpRT = KDUtility::nowSeconds();
    // One coin is less than the price, so the purchase must be refused with hearts and coins both
    // unchanged.
    app().itemStore->SetCoinCount(1);
    app().ShowRecoverStaminaDiaolog();
    tap("Refill Dialog/Frame/Buy");
    EXPECT_EQ(save().curHp, 0);
    EXPECT_EQ(balance(ItemIndex::Coin), 1);
}

TEST_F(DialogTest, TheSafeBoxKeepsItsStardustForItsOwner) {
    const auto claim = [&] {
        app().ShowHistorySafeBoxDialog();
        tap("Claim Face/Claim");
        wait(2 * CountTime);
    };
    std::fill_n(save().hisLvStars.begin(), 32, 3);
    save().starkeyLevel = 50;
    claim();
    EXPECT_EQ(balance(ItemIndex::Coin), StartCoins + 2400);
    EXPECT_EQ(balance(ItemIndex::Stardust), 0);
    EXPECT_THAT(journalled("NewDesignEvent", "name"), testing::Contains("Chest::Open:NonReward"))
        << "its box is lent, not its name";
    // The stardust held back does not count as a claim until hasSafeBox is set.
    EXPECT_FALSE(SafeBoxDialog::hasClaim(save()));

    save().hasSafeBox = 1;
    claim();
    EXPECT_EQ(balance(ItemIndex::Coin), StartCoins + 2400);
    // Stardust may already have been turned into star keys at 200 each, so both are summed: one
    // key and 50 stardust make 250.
    EXPECT_EQ(balance(ItemIndex::StarKey) * 200 + balance(ItemIndex::Stardust), 250);
    app().ShowHistorySafeBoxDialog();
    EXPECT_TRUE(visible("Nothing To Claim"));
}

TEST_F(DialogTest, TheCalendarFollowsTheServicesCountOfDays) {
    // The digits stand for the calendar's marks in order, 1 for an active one. Seven days leave
    // the first mark off and the other six on; nine, two past a full week, light the first two; a
    // negative count lights none.
    for (const auto& [days, claimed] : {std::pair{7, "0111111"}, {9, "1100000"}, {-3, "0000000"}}) {
        quit();
        // Doubled braces are literal ones to fmt, so the single {} is the only place filled in.
        const std::string account = fmt::format(R"({{"coins": 0, "walletCents": 0, "exchanges": 0, "registered": true,
                                                    "checkInDays": {}, "lastCheckInDay": 0, "nextRedPacket": 0}})",
                                                days);
        ASSERT_TRUE(Files::writeAtomically(dataFolder() / "cash.json", account));
        relaunch();
        untilVisible("Check-In Dialog");
        std::string shown;
        for (const Ref<Object>& mark : app().checkInDlg->claimedBGObjects)
            shown += mark->active() ? '1' : '0';
        EXPECT_EQ(shown, claimed);
        // The saved count is not wrapped at a week: 9 stays 9, and -3 becomes 0.
        EXPECT_EQ(save().nextCheckInReward, std::max(0, days));
    }
}

TEST_F(DialogTest, ADayOfTheCheckInThatWouldTakeCoinsStandsEmpty) {
    quit();
    Json config = parseJson(Files::readResource(RemoteHotfixLoader::CONFIG_FILENAME));
    config["version"] = 999999;
    config["cashConfig"]["checkIn"][1] = -500;
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "LevelHotfixes/hotfix_list.json", toText(config)));
    ASSERT_TRUE(Files::writeAtomically(dataFolder() / "cash.json", R"({"coins": 0, "walletCents": 0, "exchanges": 0,
        "registered": true, "checkInDays": 1, "lastCheckInDay": 0, "nextRedPacket": 0})"));
    // The log must exist before the relaunch, because the configuration is read, and complained
    // about, during it.
    const LoggedMessages log;
    relaunch();
    untilVisible("Check-In Dialog");
    ASSERT_EQ(app().checkInRewards->day(), 1);
    // Only the negative entry is replaced by 0; the other six amounts survive.
    EXPECT_THAT(app().GetCashConfig()->checkIn, testing::ElementsAre(100, 0, 200, 250, 300, 400, 600));
    EXPECT_FALSE(app().checkInDlg->CashReward->activeInHierarchy());
    EXPECT_THAT(app().checkInDlg->CashCoinText->text, testing::Not(testing::HasSubstr("-")));
    EXPECT_EQ(std::ranges::count_if(log.messages(),
                                    [](const std::string& line) { return line.find("do not fit") != line.npos; }),
              1);
    // The day pays no cash coins, and the rest of its chest.
    app().checkInRewards->claim();
    wait(CountTime);
    EXPECT_EQ(balance(ItemIndex::CashCoin), 0);
}

TEST_F(DialogTest, ADaysChestIsPaidOnceWheneverTheGameQuits) {
    int cashCoins = 0;
    for (int claims = 0; const float moment : {0.1f, 1.6f, 3.4f}) {
        // Put back to 6 in each round, so that the three claims pay the same day's chest.
        save().nextCheckInReward = 6;
        const int quakes = balance(ItemIndex::Quake);
        app().checkInRewards->claim();
        wait(moment);
        relaunchOnMap();
        // Coins add up over the rounds to 300, 600 and 900 above the start, so a lost or doubled
        // payout shows at once.
        EXPECT_EQ(balance(ItemIndex::Coin), StartCoins + 300 * ++claims) << moment;
        EXPECT_EQ(balance(ItemIndex::Quake), quakes + 2) << moment;
        EXPECT_EQ(balance(ItemIndex::CashCoin), cashCoins += CheckInRewards::cashOfDay(6)) << moment;
    }
}

TEST_F(DialogTest, TheHiddenWaysToACheckInRewardWork) {
    app().checkInRewards->openCalendar();
    wait(1);
    EXPECT_THAT(reported("qm_dailly"), testing::ElementsAre(testing::StartsWith(R"({"action":4,)")));
    app().checkInDlg->toggleTimer(true);
    EXPECT_TRUE(app().checkInDlg->timerLabelObj->active());
    EXPECT_FALSE(app().checkInDlg->openTouchRegion->active());
    app().checkInDlg->collectTodayReward();
    wait(2 * CountTime);
    EXPECT_EQ(balance(ItemIndex::CashCoin), app().GetCashConfig()->checkIn[1]);

    // The closing event arrives before the completion, and the reward must still be paid.
    send(ServiceEvents::RewardedVideoClosed, 1);
    send(ServiceEvents::RewardedVideoCompleted, 1);
    wait(CountTime);
    EXPECT_FALSE(visible("Check-In Dialog"));
    EXPECT_EQ(balance(ItemIndex::Coin), StartCoins + 30);
}

TEST_F(DialogTest, TheGiftTimerCountsDownAndThenMarksTheRewardAsUnclaimed) {
    DailyGiftTimer& timer = *findComponent<DailyGiftTimer>();
    // 90,061 seconds are 86,400 + 3,600 + 60 + 1: one day, one hour and one minute, with the odd
    // second dropped.
    timer.updateTimer(90'061);
    EXPECT_EQ(timer.timerLabel->text, "1天1时1分");

    // Moves the clock to three seconds before midnight, so one second later two remain, and the
    // further 2.1 seconds pass the day's end.
    Clock::advance(Clock::now().startOfDay() + TimeSpan::ofDays(1) - TimeSpan::ofSeconds(3) - Clock::now());
    save().hasUnClaimedCheckinReward = false;
    timer.setDailyTimer();
    wait(1.0f);
    EXPECT_EQ(textOf("Next Check In"), "00:00:02");
    EXPECT_FALSE(save().hasUnClaimedCheckinReward);
    wait(2.1f);
    EXPECT_FALSE(visible("Next Check In"));
    EXPECT_TRUE(save().hasUnClaimedCheckinReward);

    timer.hourCount = 2;
    timer.startCountdown();
    EXPECT_EQ(textOf("Next Check In"), "02:00:00");
}

TEST_F(DialogTest, TheGiftStripShowsWhichDaysAreClaimed) {
    DailyGiftDialog& strip = *app().checkInDlg->object().parent()->getAllWithin<DailyGiftDialog>().at(0);
    // With one day claimed, index 0 shows as claimed, index 1 as current and index 2 as pending.
    strip.setupButtons(1);
    strip.dialogToggle->open();
    EXPECT_EQ(strip.buttonImages.at(0)->sprite, strip.claimedSprite);
    EXPECT_EQ(strip.buttonImages.at(1)->sprite, strip.currentSprite);
    EXPECT_EQ(strip.buttonImages.at(2)->sprite, strip.pendingSprite);
    tap("Gift 2");
    tap("Daily Gift Dialog/Frame/Close");
    untilMap();
}

} // namespace
} // namespace Tarvend::Quellmoor
