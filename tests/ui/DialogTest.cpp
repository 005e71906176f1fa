/*
 * Drives dialogs and reward boxes in the running game and checks the order of their events, the
 * stack of open dialogs and the player's stock. The dialog tests append one word per event to a
 * string, so a single comparison proves both which events came and in what order. The gift box
 * tests open a known bundle, let time pass and compare the stock with its earlier value. The waits
 * are part of what is tested, since they pick the stage of the animation at which a check is made.
 */
#include "economy/rewards/RewardBundle.h"
#include "ui/HudFixture.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/kit/SlidingViews.h"
#include "ui/kit/TabView.h"

namespace Tarvend::Quellmoor {

namespace {

class Dialog : public HudTest {
protected:
    static OpenCloseDialog& dialog() { return *app().powerUpView->infoDlgToggle; }

    void SetUp() override {
        HudTest::SetUp();
        // The handlers capture the fixture without owning it, and the blank after each word keeps
        // repeated events apart in the string.
        dialog().OnOpenComplete.add(Action::unowned([this] { events += "opened "; }));
        dialog().PrecloseTasks.add(Action::unowned([this] { events += "preclose "; }));
        dialog().OnCloseComplete.add(Action::unowned([this] { events += "closed "; }));
    }

    std::string events;
};

TEST_F(Dialog, OpeningCancelsARunningCloseEvenInAPause) {
    PauseResumeGame::pause();
    for (const auto reopen : {&OpenCloseDialog::open, &OpenCloseDialog::openImmediately}) {
        events.clear();
        dialog().open();
        // The close comes before the opening has finished, and the reopening 0.1 s into that
        // close. A single "opened " therefore means that neither the first opening nor the
        // interrupted close reported its end.
        dialog().close();
        wait(0.1f);
        (dialog().*reopen)();
        wait(1);
        EXPECT_EQ(events, "opened ");
        EXPECT_EQ(dialog().maskImg->color.a, dialog().targetAlpha);
        tap("Coins Short Dialog/Frame/OK");
        wait(1);
        EXPECT_EQ(events, "opened closed ");
        EXPECT_THAT(app().openDialogStack, testing::IsEmpty());
    }
}

TEST_F(Dialog, OnlyTheTopOneLeavesTheStack) {
    OpenCloseDialog& other = *app().congratsRewardDialog->toggle;
    dialog().openImmediately();
    other.openShopImmediately();
    // The other dialog lies on top, so this one turns invisible but keeps its place and the stack
    // still counts 2. It has to be closed again once it is the top one, which is why its preclose
    // and closed events come twice.
    dialog().closeImmediately();
    EXPECT_EQ(dialog().alphaControl->alpha, 0.0f);
    EXPECT_EQ(app().openDialogStack.size(), 2u);
    other.closeShopImmediatly();
    dialog().closeImmediately();
    EXPECT_THAT(app().openDialogStack, testing::IsEmpty());
    EXPECT_EQ(events, "opened preclose closed preclose closed ");
}

TEST_F(Dialog, TabsChangeAtOnceAndBlockTouchesWhileTheirViewsSlide) {
    const Template recipe = [](Node root) {
        auto& tabs = root.stretch().add<ToggleItemBallView>();
        tabs.hostTr = root;
        // Each page also serves as its own header, so the visibility of the pages shows the switch
        // before the slide has ended.
        tabs.leftViewTr = tabs.itemHeaderUp = root.group("Item Page");
        tabs.rightViewTr = tabs.ballHeaderUp = root.group("Ball Page");
        tabs.itemViewLabel = tabs.ballViewLabel = root.label("Tab", "", {});
        tabs.transitMaskObj = root.group("Slide Mask").hidden();
        auto& head = root.add<TabViewTab>();
        head.rectTr = root;
        head.icon = root.box("Head", {});
        tabs.OnTransitionEnd.add(head, [&head] { head.setOnOff(false); });
    };
    Object& tabs = recipe.instantiate(*dialog().object().parent());
    step();
    tabs.require<ToggleItemBallView>().toBallView();
    EXPECT_TRUE(visible("Slide Mask") && visible("Ball Page") && !visible("Item Page"));
    untilHidden("Slide Mask", 0.4f);
    // The tab was given this same root as its rectangle and is turned off in OnTransitionEnd, so
    // the scale of 0.9 shows that the handler ran.
    EXPECT_EQ(tabs.localScale().x, 0.9f);
}

class GiftBox : public HudTest {
protected:
    static CompletionSequence& presenter() { return *app().rewardCompletion; }

    static RewardBundle chest() {
        return *combineRewards(
            {fixedReward(*app().coinType, 40), fixedReward(*app().quakeType, 1), fixedReward(*app().retryType, 3)},
            nullptr);
    }
};

TEST_F(GiftBox, GrantsItemsDuringTheShowAndCoinsAfterItAndKeepsAPause) {
    const int coins = stock(ItemIndex::Coin), retries = stock(ItemIndex::Retry);
    PauseResumeGame::pause();
    presenter().giftBox(chest());
    // At 1.7 s the three retries are in the stock but the 40 coins are not. The label prints "x3"
    // for the retries and no "x1" for the single quake.
    wait(1.7f);
    EXPECT_EQ(stock(ItemIndex::Retry), retries + 3);
    EXPECT_EQ(stock(ItemIndex::Coin), coins);
    EXPECT_THAT(textOf("Gift Box"), testing::AllOf(testing::HasSubstr("x3"), testing::Not(testing::HasSubstr("x1"))));

    tapAt({360, 200});
    untilHidden("Box Mask", 0.4f);
    EXPECT_TRUE(PauseResumeGame::IsPaused());
    until([&] { return stock(ItemIndex::Coin) == coins + 40; }, "the coins arrive");
}

TEST_F(GiftBox, ItsOwnBundleCanBeOpenedUnderAnotherName) {
    const int coins = stock(ItemIndex::Coin);
    const RewardBundle own = chest();
    // The sequence is given a pointer to this local, so the test must not return before the coins
    // have arrived.
    presenter().rewardBundle = &own;
    presenter().giftBox("surprise");
    until([&] { return stock(ItemIndex::Coin) == coins + 40; }, "the coins arrive", 20);
}

TEST_F(GiftBox, AnAbortedOneGrantsNoMoreAndACoinsOnlyOneNoItems) {
    const int coins = stock(ItemIndex::Coin), retries = stock(ItemIndex::Retry);
    presenter().onCompletion.add(Action::unowned([] { ADD_FAILURE() << "no box has ended"; }));
    presenter().giftBox(chest());
    wait(0.5f);
    // Ending the box after 0.5 s comes before its retries are granted, and its 40 coins are lost
    // as well: the 40 found later belong to the second box. Neither box may raise onCompletion.
    presenter().end();
    presenter().giftCoinsOnly(chest());
    wait(6);
    EXPECT_EQ(stock(ItemIndex::Coin), coins + 40);
    EXPECT_EQ(stock(ItemIndex::Retry), retries);
    untilMap();
}

TEST_F(GiftBox, ACongratulationEndsTheBoxThatRaisedIt) {
    int ends = 0;
    presenter().onCompletion.add(Action::unowned([&] { ++ends; }));
    CongratsRewardDialog& congrats = *app().congratsRewardDialog;
    congrats.triggeringSequence = presenter();
    congrats.setupContents(*app().settings->ballTypeList.at(2));
    congrats.toggle->open();
    EXPECT_EQ(congrats.itemNameLabel->text, localized("Ball_2_Name"));
    tap("Congrats Dialog/Frame/OK");
    wait(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(GiftBox, OneOpenedByTheEndOfAnotherCostsThatOneNothing) {
    const int coins = stock(ItemIndex::Coin);
    presenter().onCompletion.add(Action::unowned([] {
        // Without this the second box would run the same handler at its end and open yet another
        // one.
        presenter().onCompletion.clear();
        presenter().giftBox(*combineRewards({fixedReward(*app().coinType, 2)}, nullptr));
    }));
    presenter().giftBox(chest());
    wait(12);
    // 40 coins of the first box and 2 of the second: starting the second must not drop what the
    // first still owes.
    EXPECT_EQ(stock(ItemIndex::Coin), coins + 42);
}

} // namespace

} // namespace Tarvend::Quellmoor
