/*
 * Buys, tries on and equips things in the shop and checks the coins, the cards and the save after
 * each step. Most tests go through the visible buttons; some send a game event or call a shop or
 * app method directly to reach a state that taps would reach slowly or not at all. Trials and
 * countdowns are brought to their end by moving the game clock or an event's timer.
 */
#include "MenuTest.h"
#include "core/TimedEventDef.h"
#include "menus/shop/ShopBallItemButton.h"
#include "menus/shop/ShopLabels.h"
#include "menus/shop/ShopView.h"
#include "support/DeviceJournal.h"

namespace Tarvend::Quellmoor {

namespace {

class ShopTest : public MenuTest {
protected:
    void openBalls() {
        tap("Bottom Bar/Shop");
        tap("Balls Tab");
    }

    // Returns a list and not a single skin, so that no card or two cards marked as equipped fail
    // the comparison as well.
    std::vector<int> equippedCards() {
        std::vector<int> skins;
        for (const auto* card : app().shopView->object().getAllWithin<ShopBallItemButton>())
            if (card->equipped)
                skins.push_back(card->targetItem->idx);
        return skins;
    }

    void startTrial(int skin) { app().quickEvent({GameEvents::StartBallTrial}, {}, {.iv = skin}); }
    static int priceOf(int skin) { return app().settings->ballTypeList[skin]->cost; }
};

TEST_F(ShopTest, OpensOnTheCoinsWithOneCardUntilMoreIsAskedFor) {
    ShopView& shop = *app().shopView;
    const auto smallCardsShown = [&] {
        return std::ranges::count_if(shop.smallCardGroup, [](auto& card) { return card->active(); });
    };
    // The second visit shows that closing folds the cards back to one after More has opened all
    // 12.
    for (int visit = 0; visit < 2; ++visit) {
        shop.open(ShopView::BundleTab);
        EXPECT_TRUE(visible("Coins Page"));
        EXPECT_FALSE(visible("Bundles Page"));
        EXPECT_EQ(smallCardsShown(), 1);
        tap("More");
        EXPECT_EQ(smallCardsShown(), 12);
        key("Escape");
        EXPECT_FALSE(shop.IsShowing());
    }
}

TEST_F(ShopTest, AConfirmationThatIsRepeatedBuysNothingWithoutCoins) {
    tap("Bottom Bar/Shop");
    tap("Bundles Tab");
    auto& pack = app().shopView->largeCardGroup[1]->require<ShopItemButton>();
    const int before = app().itemStore->Item(*pack.targetItem);
    // Exactly the price, so the first purchase leaves nothing for a second.
    setCoins(pack.targetItem->cost);
    tap(pack.object().name());
    answer("Buy Item Dialog", "Buy");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(textOf(pack.object().name() + "/Stock/Amount"), std::to_string(before + 10));

    // Calls the handler again as a repeated tap would. It has to check the coins anew: the stock
    // stays at before + 10.
    pack.confirmDlg->onConfirmed();
    EXPECT_TRUE(visible("Not Enough Coins"));
    EXPECT_EQ(app().itemStore->Item(*pack.targetItem), before + 10);
}

TEST_F(ShopTest, SkinsAreBoughtTriedAndEquipped) {
    // After Ball 1 is paid for, 100 coins are left. They are too few to buy Ball 2, and trying it
    // takes them all.
    setCoins(priceOf(1) + 100);
    openBalls();
    EXPECT_FALSE(visible("Ball 9") || visible("Ball 10"));
    tap("Ball 1");
    answer("Buy Ball Dialog", "Buy");
    EXPECT_EQ(equippedCards(), std::vector{1});

    tap("Ball 2");
    tap("Buy");
    EXPECT_TRUE(visible("Not Enough Coins"));
    key("Escape");
    answer("Buy Ball Dialog", "Try");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(equippedCards(), std::vector{2});

    tap("Ball 5");
    EXPECT_EQ(equippedCards(), std::vector{5});
    // Two seconds into a trial of one day, the time left begins with 23:59.
    wait(2);
    EXPECT_TRUE(textOf("Ball 2/Trial Time").starts_with("23:59:"));
    Clock::advance(TimeSpan::ofDays(1));
    untilVisible("Ball 2/Price");
    // The trial of Ball 2 ran out while Ball 5 was worn, so nothing is taken off.
    EXPECT_EQ(equippedCards(), std::vector{5});

    relaunch();
    untilVisible("Bottom Bar");
    EXPECT_EQ(save().ballVisualIdx, 5);
    EXPECT_TRUE(save().ballVisualUnlockedFlags[1]);
}

TEST_F(ShopTest, TheEndOfATrialTakesOffOnlyASkinThatIsNotOwned) {
    save().ballVisualUnlockedFlags[3] = true;
    struct Case {
        // A skin that is worn and neither owned nor on trial any more gives way to skin 0, as 2
        // and 10 do. Skin 3 is owned, so it stays, whether it was the one tried or not.
        int tried, worn, wornAfterwards;
    };
    for (const auto [tried, worn, wornAfterwards] : {Case{2, 2, 0}, {2, 3, 3}, {3, 3, 3}, {5, 5, 5}, {10, 10, 0}}) {
        startTrial(tried);
        // Set after the trial has started, because trying a skin also puts it on.
        save().ballVisualIdx = worn;
        Clock::advance(TimeSpan::ofDays(1));
        app().checkExpiredBallVisuals();
        // Loads the save anew, so the change has to be stored and not just held in memory.
        EXPECT_EQ(LocalSaveGame::load().ballVisualIdx, wornAfterwards) << tried;
        EXPECT_EQ(equippedCards(), std::vector{wornAfterwards}) << tried;
    }
}

TEST_F(ShopTest, OpensOverALevelAndClosesBackToIt) {
    run("level normal 6\nuntil stage PreShoot");
    app().quickEvent({GameEvents::OpenShopView});
    tap("Balls Tab");
    tap("Ball 5");
    answer("Shop View", "Shop View/Header/Back");
    EXPECT_EQ(save().ballVisualIdx, 5);
    EXPECT_EQ(reported("qm_shop2_new").size(), 1u);
}

TEST_F(ShopTest, TheFreeCoinsGoGreyWhenNoVideoIsLeft) {
    tap("Bottom Bar/Shop");
    EXPECT_EQ(textOf("Free Coins Card/New Dialog Buttons/Button Frame/Bubble"), "10");
    save().showInshopRewardAdsCount = 0;
    // The count was written directly, so the button has to be brought up to date by hand.
    app().CheckAndShowRewardButton();
    EXPECT_FALSE(visible("New Dialog Buttons/Touch Region"));
    EXPECT_FALSE(visible("New Dialog Buttons/Button Frame/Bubble"));
}

TEST_F(ShopTest, TimersCountDownAndSkinsTakeTheirCardsPictures) {
    RuntimeTimedEvent& event = app().getRuntimeTimedEvent(*app().newPlayerEventDef);
    event.running = true;
    // The timer counts the seconds gone by, so this leaves 5. After 1.5 seconds the label still
    // shows a time, and after 6.5 it is empty.
    event.timer = event.totalSeconds - 5;
    ItemType skin;
    Node root =
        Template([&](Node node) {
            node.add<DisplayTimers>().timerDefList = {{"", app().newPlayerEventDef, node.label("Offer Time", "", {})}};
            node.add<SetupBallVisualSprites>().targetList = {{&skin, node.image("Skin", Sprite("balls/skin-3"))}};
        }).instantiate();
    wait(1.5f);
    EXPECT_TRUE(textOf("Offer Time").starts_with("00:00:0"));
    EXPECT_EQ(skin.icon, Sprite("balls/skin-3"));
    wait(5);
    EXPECT_EQ(root.find("Offer Time").get<Label>().text, "");
}

} // namespace

} // namespace Tarvend::Quellmoor
