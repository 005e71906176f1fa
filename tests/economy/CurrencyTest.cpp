/*
 * Checks that rewards counted up on screen reach the balance once, whatever interrupts them, and
 * that the counts stand where they cover nothing. A grant is sent as an event; its amount waits in
 * uncountedAmounts while the count runs, and the rewards of a gift box wait in unpaidBoxRewards,
 * so that the next start can pay what a quit or a kill left open. The first tests therefore grant,
 * wait for a chosen moment, end the game in some way and compare balances. The last part drives
 * the game to many screens by script and measures the counts there frame by frame.
 */
#include "EconomyTest.h"
#include "board/Brick.h"
#include "economy/currency/CurrencyEffects.h"
#include "economy/currency/ItemStockDisplay.h"
#include "economy/currency/StardustAmountDisplay.h"
#include "economy/currency/StardustHelper.h"
#include "ui/hud/completion/CompletionSequence.h"

#include <numeric>

namespace Tarvend::Quellmoor {
namespace {

class CurrencyTest : public EconomyTest {
protected:
    // The amounts must agree with those in the expectations below, which multiply them by the
    // number of grants.
    static void sendAllThree() {
        send(GameEvents::GrantDelayedItemReward, 700);
        send(GameEvents::GrantCashCoinOvertime, 300);
        send(GameEvents::GrantCrystalOvertime, 12);
    }

    static void expectAllThree(int times) {
        EXPECT_EQ(balance(ItemIndex::CashCoin), 300 * times);
        expectCoinsAndStardust(times);
    }

    // Works out the keys as if all the stardust had come at once. That is right for separate
    // grants too, since each key is paid at the price of the level reached by then. It needs a
    // save that starts with no stardust, no keys and level 0, which is also why the level equals
    // the number of keys.
    static void expectCoinsAndStardust(int times) {
        EXPECT_EQ(balance(ItemIndex::Coin), StartCoins + 700 * times);
        int rest = 0;
        const int keys = StardustHelper::newLevelWithStardust(0, 0, 12 * times, rest);
        EXPECT_EQ(balance(ItemIndex::StarKey), keys);
        EXPECT_EQ(save().starkeyLevel, keys);
        EXPECT_EQ(balance(ItemIndex::Stardust), rest);
    }
};

TEST_F(CurrencyTest, CoinsAreCountedUnderTheRaisedBarAndAnnouncedOnce) {
    int endings = 0;
    app().events->addHandler(GameEvents::RewardCoinEffectEnded, app(), [&] { ++endings; });
    // Noted to see that the bar returns to exactly where it stood.
    const Vec3 place = app().coinCollecterTr->position();
    send(GameEvents::GrantDelayedItemReward, 50);
    // At 0.4 s the bar is up but nothing is credited: the balance and the number on the bar stay
    // at 1000, and the counter shows all 50 still to come.
    wait(0.4f);
    EXPECT_EQ(balance(ItemIndex::Coin), StartCoins);
    EXPECT_TRUE(visible("Raised Bar/Currencies"));
    EXPECT_EQ(textOf("Coin Counter"), "+50") << "what is still to come";
    EXPECT_EQ(textOf("Raised Bar/Currencies/Coins"), "1000");
    wait(0.8f);
    EXPECT_FALSE(visible("Coin Counter")) << "all has come";
    EXPECT_EQ(textOf("Top Bar/Currencies/Coins"), "1050");
    EXPECT_EQ(app().coinCollecterTr->position(), place);

    send(GameEvents::GrantCashCoinOvertime, 12'345);
    wait(CountTime);
    EXPECT_FALSE(visible("Coin Counter"));
    // Cash coins end their count without the event, which belongs to gold coins.
    EXPECT_EQ(endings, 1);
    // The estimate beside the amount takes 10,000 cash coins for 1元.
    EXPECT_EQ(textOf("Top Bar/Currencies/Cash Coins"), "12345 ≈1.23元");
}

/// The bar rises only where its own place shows, or a shade over it: elsewhere it would stand over the header of the
/// view that hides its place, as a level's, with a second balance beside that view's own.
TEST_F(CurrencyTest, TheRaisedBarGoesDownASecondAfterTheFirstOfABurstWhereverItRises) {
    struct Case {
        const char* scene;
        const char* script;
        bool rises;
    };
    int bursts = 0;
    // The scripts run one after another in the same game, and each starts from the screen the one
    // before it left: the third, for instance, first closes the check-in the second opened.
    for (const Case& c : {Case{"the map", "", true},
                          {"the check-in over the map", "tap Check In\nuntil visible Check-In Dialog", true},
                          {"the shop over the map",
                           "tap Check-In Dialog/Frame/Close\nuntil hidden Check-In Dialog\ntap Shop/Touch Region\n"
                           "until visible Free Coins Card",
                           false},
                          {"a level", "key Escape\nlevel normal 12\nuntil stage PreShoot 30", false}}) {
        if (*c.script)
            run(c.script);
        send(GameEvents::GrantDelayedItemReward, 700);
        wait(0.2f);
        send(GameEvents::GrantCashCoinOvertime, 300);
        wait(0.2f);
        send(GameEvents::GrantCrystalOvertime, 12);
        // This is 0.95 s after the first grant, and the bar must still be up where it rises at
        // all. At 1.05 s it must be down, although the third grant came just 0.65 s before: later
        // grants of a burst do not prolong its stay.
        wait(0.55f);
        EXPECT_EQ(visible("Raised Bar/Currencies"), c.rises) << c.scene;
        wait(0.1f);
        EXPECT_FALSE(visible("Raised Bar/Currencies")) << c.scene;
        EXPECT_TRUE(visible("Coin Counter")) << c.scene << ": the count runs on";
        wait(CountTime);
        EXPECT_FALSE(visible("Coin Counter")) << c.scene;
        // The bursts add up over the screens, so the expected balances grow with them.
        expectAllThree(++bursts);
    }
}

/// During play the cash buttons stand in the level's panel while a reward comes in: the bar, whose place the level
/// hides, does not rise over the panel, nor take them along.
TEST_F(CurrencyTest, TheCashButtonsStayInThePanelWhileARewardComesInDuringPlay) {
    // A ball is shot first, so that the level is in play and its panel shows the cash buttons.
    run("level normal 12\nuntil stage PreShoot 30\nshoot 80\nuntil stage PreShoot 30");
    const Ref<Object>& button = app().redPackageButton;
    ASSERT_TRUE(button->activeInHierarchy());
    const Vec3 place = button->position();
    send(GameEvents::GrantDelayedItemReward, 300);
    bool lifted = false;
    for (int frame = 0; frame < 240; ++frame, step()) {
        lifted = lifted || visible("Raised Bar/Currencies");
        EXPECT_TRUE(button->activeInHierarchy()) << frame;
        // Measured against the place before the grant, so a slow drift over the frames is caught
        // as well as a jump.
        EXPECT_LT(glm::distance(place, button->position()), 1.0f) << "at frame " << frame;
    }
    EXPECT_FALSE(lifted);
}

TEST_F(CurrencyTest, OverlappingGrantsAreEachCreditedOnce) {
    int grants = 0;
    // Each value is the pause before the next grant: none at all, some within a running count, and
    // one after it has ended. The last pause lets everything come in before the balances are read.
    for (const float gap : {0.0f, 0.2f, 0.55f, 0.6f, 0.9f, 1.6f, CountTime}) {
        sendAllThree();
        ++grants;
        wait(gap);
    }
    expectAllThree(grants);
}

TEST_F(CurrencyTest, AGrantSurvivesAQuitOrARestartAtAnyMoment) {
    int grants = 0;
    // Quits with the grants just sent, during the count and late in it. The total is checked after
    // each relaunch, so an amount paid twice in one round cannot hide behind one lost in another.
    for (const float moment : {0.0f, 0.6f, 1.0f}) {
        sendAllThree();
        wait(moment);
        relaunchOnMap();
        expectAllThree(++grants);
    }
    sendAllThree();
    wait(0.6f);
    // A restart keeps the program running, so amounts held in memory must be neither dropped nor
    // paid both by the old count and by the new start.
    app().RestartGame();
    wait(1.0f);
    untilMap();
    expectAllThree(++grants);
}

TEST_F(CurrencyTest, AGrantSurvivesAKillAtAnyMomentOfItsCount) {
    int grants = 0;
    // A killed game stores nothing as it ends, so a grant sent just before must already be on disk
    // as uncounted. The last moment lies after the count, when nothing may be owed any more.
    for (const float moment : {0.0f, 0.6f, 1.0f, 1.5f, CountTime}) {
        sendAllThree();
        wait(moment);
        killAndRelaunch();
        untilMap();
        expectAllThree(++grants);
        // Once paid, the amounts must be back at 0, or the next start would pay them again.
        EXPECT_THAT(save().uncountedAmounts, testing::Each(0)) << moment;
    }
}

TEST_F(CurrencyTest, AGiftBoxPaysOnceWheneverTheGameQuits) {
    const int retries = balance(ItemIndex::Retry);
    int boxes = 0;
    // The moments fall before the first item, between the items, after them, and around the
    // closing of the box. What has not come by then must still be paid, and what has come must not
    // be paid again.
    for (const float moment : {0.0f, 1.3f, 2.2f, 3.6f}) {
        app().rewardCompletion->giftBox(
            *combineRewards({fixedReward(item(ItemIndex::Retry), 2), fixedReward(item(ItemIndex::CashCoin), 300),
                             fixedReward(item(ItemIndex::Coin), 700), fixedReward(item(ItemIndex::Stardust), 12)},
                            nullptr));
        wait(moment);
        relaunchOnMap();
        expectAllThree(++boxes);
        EXPECT_EQ(balance(ItemIndex::Retry), retries + 2 * boxes) << moment;
    }
}

TEST_F(CurrencyTest, AGiftBoxPaysOnceWhenTheGameRestarts) {
    app().rewardCompletion->giftBox(
        *combineRewards({fixedReward(item(ItemIndex::CashCoin), 300), fixedReward(item(ItemIndex::Coin), 700),
                         fixedReward(item(ItemIndex::Stardust), 12)},
                        nullptr));
    // Restarts before any item has left the box, so all of them are still owed.
    wait(0.3f);
    app().RestartGame();
    wait(1.0f);
    untilMap();
    wait(CountTime);
    expectAllThree(1);
}

TEST_F(CurrencyTest, AGiftBoxPaysOnceWhetherItEndsOrTheGameQuitsOrIsKilled) {
    // The show: the panel unfolds by 0.9 s, the items come at 1.1, 1.5 and 1.8 s, the box closes at 3.5 s.
    enum class Then { Ends, Quits, IsKilled };
    struct Case {
        float moment;
        Then then;
    };
    // Indices into the list of balls: one is given for good, the other on trial.
    constexpr int Skin = 3, Tried = 4;
    const int retries = balance(ItemIndex::Retry);
    int boxes = 0;
    for (const Case c : {Case{8.0f, Then::Ends},
                         {1.3f, Then::Quits},
                         {3.6f, Then::Quits},
                         {0.0f, Then::IsKilled},
                         {1.3f, Then::IsKilled},
                         {1.6f, Then::IsKilled},
                         {2.2f, Then::IsKilled},
                         {3.6f, Then::IsKilled}}) {
        // Takes both balls away again and stores that, or a round would find them already granted
        // by the one before.
        save().ballVisualUnlockedFlags[Skin] = save().ballVisualTrialFlags[Tried] = false;
        save().ballVisualIdx = 0;
        // Needed for the rounds that kill the game, as the next launch sees just what was stored.
        app().saveGame();
        const ItemType* tried = app().settings->ballTypeList.at(Tried);
        // A trial is paid through a handler of its own and not as an amount, so it checks that
        // owed rewards which are no plain counts survive too.
        const auto trial = std::make_shared<BallVisualTrialRewardHandler>();
        trial->type = tried;
        app().rewardCompletion->giftBox(*combineRewards({fixedReward(item(ItemIndex::Retry), 2),
                                                         fixedReward(*app().settings->ballTypeList.at(Skin), 1),
                                                         {tried, trial},
                                                         fixedReward(item(ItemIndex::Coin), 700),
                                                         fixedReward(item(ItemIndex::Stardust), 12)},
                                                        nullptr));
        wait(c.moment);
        // The case left out here lets the show run to its end; 8 s are long enough for the box to
        // close by itself.
        if (c.then == Then::Quits)
            relaunch();
        else if (c.then == Then::IsKilled)
            killAndRelaunch();
        untilMap();
        wait(CountTime);
        expectCoinsAndStardust(++boxes);
        EXPECT_EQ(balance(ItemIndex::Retry), retries + 2 * boxes) << c.moment;
        EXPECT_TRUE(save().ballVisualUnlockedFlags[Skin]) << c.moment;
        EXPECT_TRUE(save().ballVisualTrialFlags[Tried]) << c.moment;
        EXPECT_THAT(save().uncountedAmounts, testing::Each(0)) << c.moment;
        // Read from the file and not from memory: an entry left there would be paid at the next
        // launch.
        EXPECT_THAT(LocalSaveGame::load().unpaidBoxRewards, testing::IsEmpty()) << c.moment;
    }
}

TEST_F(CurrencyTest, AGiftBoxTakenAwayPaysNoMoreAtTheNextStart) {
    const int retries = balance(ItemIndex::Retry);
    // The two rewards of the same item show that a reward paid is struck off by itself: the 2 have
    // come by 1.3 s, while the 5 have not.
    app().rewardCompletion->giftBox(
        *combineRewards({fixedReward(item(ItemIndex::Retry), 2), fixedReward(item(ItemIndex::Retry), 5),
                         fixedReward(item(ItemIndex::Coin), 700)},
                        nullptr));
    wait(1.3f);
    // Ending the box gives up the rest, so the kill that follows must find nothing owed. Without
    // the end, the next start would pay the 5 retries and the coins.
    app().rewardCompletion->end();
    killAndRelaunch();
    untilMap();
    wait(CountTime);
    EXPECT_EQ(balance(ItemIndex::Retry), retries + 2);
    EXPECT_EQ(balance(ItemIndex::Coin), StartCoins);
    EXPECT_THAT(save().unpaidBoxRewards, testing::IsEmpty());
}

TEST_F(CurrencyTest, OwedBoxRewardsPayWhatTheBalanceCanTakeAndStayOwedForTheRest) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Large = 1'500'000'000;
    struct Case {
        int item;
        // The amounts put down as owed, and what must remain of each once the balance is full. An
        // entry paid in part stays with its remainder.
        std::vector<int> owed, stillOwed;
    };
    const int retries = balance(ItemIndex::Retry);
    // Reads the stored save, since that is what a next start would pay from.
    const auto amounts = [] {
        std::vector<int> left;
        for (const GameSave::BoxReward& reward : LocalSaveGame::load().unpaidBoxRewards)
            left.push_back(reward.amount);
        return left;
    };
    // In the second case 1000 coins and the first 1,500,000,000 leave room for 647,482,647, so
    // 852,517,353 of the second stay owed. In the first, the largest count leaves over just what
    // the balance held before, and the 1 behind it stays whole.
    for (const Case& c : {Case{ItemIndex::Coin, {Most, 1}, {StartCoins, 1}},
                          Case{ItemIndex::Coin, {Large, Large}, {Large - (Most - StartCoins - Large)}},
                          Case{ItemIndex::Retry, {Most, 5}, {retries, 5}}}) {
        const int before = balance(c.item);
        for (const int amount : c.owed)
            save().unpaidBoxRewards.push_back({"", c.item, amount, "Chest", "Test"});
        app().saveGame();
        killAndRelaunch();
        untilMap();
        wait(CountTime);
        EXPECT_EQ(balance(c.item), Most) << c.item;
        EXPECT_EQ(amounts(), c.stillOwed) << c.item;

        // Once there is room, the next start pays the rest.
        app().itemStore->consume(c.item, Most - before);
        app().saveGame();
        relaunchOnMap();
        wait(CountTime);
        const int rest = std::reduce(c.stillOwed.begin(), c.stillOwed.end());
        EXPECT_EQ(balance(c.item), before + rest) << c.item;
        EXPECT_THAT(amounts(), testing::IsEmpty()) << c.item;
        // The coins must be at StartCoins again for the next case, whose expected remainder is
        // worked out from it.
        app().itemStore->consume(c.item, rest);
        app().saveGame();
    }
}

TEST_F(CurrencyTest, GrantsStopAtTheLargestCountAndAreStillPaidAfterAKill) {
    constexpr int Most = std::numeric_limits<int>::max();
    send(GameEvents::GrantDelayedItemReward, Most);
    // The two together exceed an int. The uncounted amount must stop at the largest value and not
    // wrap into a negative one; the same holds for the balance when it is added to the coins
    // already there.
    send(GameEvents::GrantDelayedItemReward, Most);
    EXPECT_EQ(save().uncountedAmounts[ItemIndex::Coin], Most);
    killAndRelaunch();
    untilMap();
    wait(CountTime);
    EXPECT_EQ(balance(ItemIndex::Coin), Most);
}

TEST_F(CurrencyTest, StardustBecomesKeysAtTheirPrices) {
    struct Case {
        int level, balance, grant, keys, rest;
    };
    // The price of a key rises with the level. At level 3 it is 4, so 1 and 3 stardust make one
    // key; at level 10 it is 10, so 25 and 7 make three and leave 2. A negative level counts as 0,
    // where keys cost 1 and then 2, so 3 stardust make two. A negative grant changes nothing.
    for (const Case& c : {Case{10, 5, 150, 11, 4}, Case{3, 1, 3, 1, 0}, Case{10, 25, 7, 3, 2}, Case{60, 0, 450, 2, 50},
                          Case{-4, 0, 3, 2, 0}, Case{5, 2, -1, 0, 2}}) {
        save().starkeyLevel = c.level;
        save().itemAmounts[ItemIndex::Stardust] = c.balance;
        save().itemAmounts[ItemIndex::StarKey] = 0;
        // The amounts were written past the item store, which has to read them again before it can
        // add to them.
        app().itemStore->readLocal();
        send(GameEvents::GrantCrystalOvertime, c.grant);
        wait(CountTime);
        const GameSave stored = LocalSaveGame::load();
        EXPECT_EQ(balance(ItemIndex::StarKey), c.keys) << c.level;
        EXPECT_EQ(balance(ItemIndex::Stardust), c.rest) << c.level;
        // The stored level goes up by the keys made, starting from 0 where it was negative.
        if (c.grant > 0)
            EXPECT_EQ(stored.starkeyLevel, std::max(0, c.level) + c.keys);
    }
}

TEST_F(CurrencyTest, StardustArithmetic) {
    // Three keys from level 10 cost 10 each, less the 3 already held.
    EXPECT_EQ(StardustHelper::stardustToReachLevel(10, 3, 13), 27);
    EXPECT_EQ(StardustHelper::getEstimatedStardust(3, 29), 0);
    EXPECT_EQ(StardustHelper::getEstimatedStardust(5, 60), 16);
    EXPECT_EQ(StardustHelper::getEstimatedStardust(7, 0), 2);
    EXPECT_EQ(StardustHelper::getLevelCompleteStardust(4), 3);
    EXPECT_EQ(StardustHelper::getLevelCompleteStardust(7), 1);
}

/// Every place where a reward's count can start: each screen and dialog that grants coins, stardust or cash coins.
/// Where the grants of a place come by its own flow, the script ends as they begin; elsewhere all three are sent, with
/// stardust enough for a key.
struct CountPlace {
    const char* name;
    const char* save;
    std::string script;
    // Makes the test send all three grants after the script. It is false where the script itself
    // ends in a reward, which would otherwise be mixed with the test's own.
    bool sendAll = true;
    // Puts the star chest just short of full before the script runs, so that the stars of the
    // level played open it.
    bool fillTheChest = false;
};

// GoogleTest finds this by its name and the type of its argument, and prints a failing parameter
// as its name instead of its raw bytes.
void PrintTo(const CountPlace& place, std::ostream* out) {
    *out << place.name;
}

// The pieces of script are joined with line breaks, so mind which of them carry one: this has none
// at its end, while the piece for a video starts with one. They must stand above the table of
// places, as globals are initialised in the order they are declared in.
const std::string InALevel = "level normal 12\nuntil stage PreShoot 30";
const std::string OnTheEventBoard =
    "until visible Event Tutorial Dialog\ntap Event Tutorial Dialog/Frame/Go\nuntil visible Event Board";
const std::string AfterAVideo = "\nuntil visible Video Ad\nuntil hidden Video Ad 30";

/// A day's check-in paid by a video, the day after the one before; `CheckInDay` ends as the grants begin.
const std::string NextDay = "clock +86400\nrelaunch\nuntil visible Check-In Dialog\nwait 10\ntap Watch";
// Ends with a line break, so that it can be repeated to pass several days.
const std::string CheckedIn = NextDay + "\nuntil visible Check-In Dialog/Frame/Status 30\nwait 4\n";
// Checks in on the first day from the map, passes the days between and stops as the reward of the
// given day begins. For day 4 the loop runs twice, for days 2 and 3; for day 2 it does not run at
// all.
std::string checkInDay(int day) {
    std::string script = "tap Check In\ntap Check-In Dialog/Frame/Close\n";
    for (int before = 2; before < day; ++before)
        script += CheckedIn;
    return script + NextDay + AfterAVideo;
}

// The first text is the name of the place, the second the save to launch on. The flags follow the
// script, and where they are missing the test sends the grants.
const CountPlace CountPlaces[] = {
    {"TheMapsFreeCoins", "settled", "wait 10\ntap Free Coins" + AfterAVideo, false},
    {"TheMap", "settled", ""},
    {"TheDaysCheckIn", "settled",
     "tap Check In\ntap Check-In Dialog/Frame/Close\nclock +86400\nrelaunch\nuntil visible Check-In Dialog\nwait 10\n"
     "tap Watch" +
         AfterAVideo,
     false},
    {"TheCheckInsFourthDay", "settled", checkInDay(4), false},
    {"TheCheckInsSeventhDay", "settled", checkInDay(7), false},
    {"TheShopOverTheMap", "settled", "tap Shop/Touch Region\nuntil visible Free Coins Card"},
    {"ALevel", "settled", InALevel},
    {"TheShopInALevel", "settled", InALevel + "\ntap Top Panel/Shop\nuntil visible Free Coins Card"},
    {"TheStarChest", "settled",
     "level normal 8\nuntil stage PreShoot 30\nautoplay\nuntil visible Star Chest Dialog 30\n"
     "tap Star Chest Dialog/Frame/OK",
     false, true},
    {"TheSlotAfterALevel", "settled", InALevel + "\nautoplay\nuntil visible Slot Popup 20"},
    {"TheLevelsEnd", "settled", InALevel + "\nautoplay", false},
    {"TheSkills", "settled", "tap Skills\nuntil visible Techtree"},
    {"TheFriendsRanking", "settled", "tap Ranking\nwait 2"},
    {"TheGifts", "settled", "tap Gifts\nwait 2"},
    {"TheBonusGame", "settled", "tap Bonus Game\nwait 1"},
    {"TheRedPacket", "settled", "tap Red Packet\nwait 1"},
    {"TheEventMap", "veteran", OnTheEventBoard},
    {"TheEventRanking", "veteran", OnTheEventBoard + "\ntap Event Ranking\nwait 1"},
};

class RewardCountPlace : public GameTest, public testing::WithParamInterface<CountPlace> {
protected:
    struct Kind {
        int item;
        // The name of the counting label, looked up below "Counters".
        const char* counter;
        const char* own; ///< Its own balance and backing, where the screen shows none of its kind.
        // A second label that may stand with the count or remain after it, as the notice of a key
        // made from stardust; null for the kinds without one.
        const char* extra;
    };
    static constexpr Kind Kinds[] = {{ItemIndex::Coin, "Coin Counter", "Coins", nullptr},
                                     {ItemIndex::Stardust, "Stardust Counter", "Stardust", "New Key"},
                                     {ItemIndex::CashCoin, "Cash Counter", "Cash Coins", nullptr}};

    /// What a count shows in one frame, to be added up once the reward has come.
    struct Sum {
        std::string at;
        // The key level of the same frame is kept because stardust spent on keys later has to be
        // added back when the sums are checked.
        int balance, count, keyLevel;
    };

    // The first visible object at the path, or null, which the callers take as "not on screen".
    const Object* shown(const std::string& path) const {
        const auto found = findVisible(path);
        return found.empty() ? nullptr : found.front();
    }

    // The smallest rectangle that holds both.
    static Rect joined(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

    /// What an object and all below it show, a picture or a text each.
    static std::vector<Rect> pieces(const Object& object) {
        std::vector<Rect> all;
        for (const Graphic* graphic : object.getAllWithin<Graphic>())
            if (graphic->object().activeInHierarchy()) {
                const auto* label = dynamic_cast<const Label*>(graphic);
                if (!label)
                    all.push_back(graphic->object().worldRect());
                else if (!label->text.empty())
                    all.push_back(label->worldTextRect());
            }
        return all;
    }

    // Needs at least one piece, as at(0) throws on an object that shows nothing.
    static Rect areaOf(const Object& object) {
        const std::vector<Rect> all = pieces(object);
        return std::accumulate(all.begin(), all.end(), all.at(0), joined);
    }

    // Stops at the first character that is no digit, so a balance such as "12345 ≈1.23元" gives
    // 12345.
    static int numberIn(const std::string& text) { return std::atoi(text.c_str()); }

    /// What a player reads or taps: each text seen, also through a shade, with the row or the plate that holds it;
    /// each button seen, with what it shows; a dialog's ribbon and close cross; each brick of the board.
    static std::vector<std::pair<Rect, std::string>> whatIsReadOrTapped(const Object& effects) {
        // A picture of more than 15 % of the screen, or as wide as the screen, is taken for a
        // background and not for the row of a text.
        constexpr float LargestRow = 0.15f * Screen::Width * Screen::Height;
        std::vector<std::pair<Rect, std::string>> all;
        // Looks past the counts themselves, which would otherwise hide what they cover from the
        // check meant to find it.
        const RewardCountPlaces::Sight sight(&effects);
        for (const Scene* scene : SceneLoader::all()) {
            for (const Label* label : scene->root().getAllWithin<Label>()) {
                const Object& text = label->object();
                if (!text.activeInHierarchy() || label->text.empty() || label->color.a <= 0 || text.isWithin(effects))
                    continue;
                const Rect box = label->worldTextRect();
                if (!sight.seen(text, box.centre()))
                    continue;
                all.emplace_back(box, fmt::format("\"{}\"", label->text));
                // Climbs from the text to the canvas and takes the pictures on the way that are
                // small enough for a row or a plate.
                for (const Object* row = text.parent(); row && !row->get<Canvas>(); row = row->parent())
                    if (const Rect area = row->worldRect();
                        row->get<Image>() && area.width() < Screen::Width && area.width() * area.height() < LargestRow)
                        all.emplace_back(area, fmt::format("the row or plate of \"{}\"", label->text));
                // A plate may also lie beside the text under the same parent, so siblings that are
                // pictures and touch the text count as well.
                for (const Object* plate : text.parent()->children())
                    if (plate->get<Image>() && plate->activeInHierarchy() && plate->worldRect().overlaps(box))
                        all.emplace_back(plate->worldRect(), fmt::format("the picture under \"{}\"", label->text));
            }
            for (const Button* button : scene->root().getAllWithin<Button>()) {
                const Object& face = button->object();
                if (face.activeInHierarchy() && !face.isWithin(effects) && sight.seen(face, face.worldRect().centre()))
                    all.emplace_back(face.worldRect(), face.path());
            }
            // A picture filled in part is a gauge, and the whole of its parent is taken, so that
            // the part not yet filled is kept free too.
            for (const Image* gauge : scene->root().getAllWithin<Image>())
                if (const Object& at = gauge->object(); gauge->fillAmount < 1 && at.activeInHierarchy() &&
                                                        !at.isWithin(effects) &&
                                                        sight.seen(at, at.worldRect().centre()))
                    all.emplace_back(at.parent()->worldRect(), "the gauge " + at.path());
            // These are taken by their names and without asking whether they can be seen, so a
            // covered ribbon or cross also counts.
            for (const Object* object : scene->root().getAllWithin<Object>())
                if ((object->name() == "Ribbon" || object->name() == "Close") && object->activeInHierarchy())
                    all.emplace_back(object->worldRect(), object->path());
            if (const Camera* camera = Camera::main())
                for (const Brick* brick : scene->root().getAllWithin<Brick>())
                    if (brick->object().activeInHierarchy()) {
                        const Rect world = brick->object().worldRect();
                        // Bricks live in the world and not on a canvas, so their corners have to
                        // pass through the camera before they can be compared with rectangles of
                        // the screen.
                        all.emplace_back(Rect::spanning(camera->worldToScreen(Vec3(world.min, 0)),
                                                        camera->worldToScreen(Vec3(world.max, 0))),
                                         "a brick");
                    }
        }
        return all;
    }

    /// The balances of the kind that the screen shows, but for the count's own.
    static std::vector<const Object*> balancesShown(int item, const Object& effects) {
        std::vector<const Object*> all;
        const RewardCountPlaces::Sight sight(&effects);
        // A balance counts when both it and its amount are active, its centre lies on the screen
        // and the amount can be seen. Without these conditions a count could be held to a balance
        // the player does not see.
        const auto consider = [&](const Object& at, const Label* amount) {
            if (amount && at.activeInHierarchy() && amount->object().activeInHierarchy() && !at.isWithin(effects) &&
                Rect{{}, {Screen::Width, Screen::Height}}.contains(at.worldRect().centre()) &&
                sight.seen(amount->object(), amount->worldTextRect().centre()))
                all.push_back(&at);
        };
        for (const Scene* scene : SceneLoader::all()) {
            for (const ItemStockDisplay* display : scene->root().getAllWithin<ItemStockDisplay>())
                if (display->targetType && display->targetType->idx == item && !display->useList)
                    consider(display->object(), display->amountLabel.get());
            for (const StardustAmountDisplay* display : scene->root().getAllWithin<StardustAmountDisplay>())
                if (display->targetType && display->targetType->idx == item)
                    consider(display->object(), display->amountLabel.get());
        }
        return all;
    }

    // The distance between the nearest edges, and 0 where the two touch or overlap. Rectangles 3
    // apart sideways and 4 apart in height are 5 from each other.
    static float gapBetween(const Rect& a, const Rect& b) {
        return glm::length(glm::max(glm::max(a.min - b.max, b.min - a.max), Vec2{}));
    }

    /// Where the counts of the other kinds stand, with their backings.
    std::vector<Rect> othersThan(const Kind& kind) const {
        std::vector<Rect> all;
        for (const Kind& other : Kinds)
            if (&other != &kind)
                for (const std::string& path : {fmt::format("Counters/{}", other.counter),
                                                other.extra ? fmt::format("Counters/{}", other.extra) : std::string(),
                                                fmt::format("Counters/Backings/{}", other.own)})
                    if (const Object* piece = path.empty() ? nullptr : shown(path))
                        all.push_back(areaOf(*piece));
        return all;
    }

    /// Checks one count as it stands, and notes what it and its balance show.
    void check(const Kind& kind, const Object& effects, int frame, std::vector<Sum>& sums) const {
        // Half a pixel of tolerance, so that rounded positions do not fail the comparisons.
        constexpr float Rounding = 0.5f;
        const std::string at = fmt::format("{}: {} at frame {}", GetParam().name, kind.counter, frame);
        const Object* counter = shown(fmt::format("Counters/{}", kind.counter));
        const Object* extra = kind.extra ? shown(fmt::format("Counters/{}", kind.extra)) : nullptr;
        if (!counter && !extra)
            return;
        const Object* ownBalance = shown(fmt::format("Counters/Balances/{}", kind.own));
        const Object* backing = shown(fmt::format("Counters/Backings/{}", kind.own));
        // The notice of a key can outlast the count, so the area starts from whichever of the two
        // there is.
        Rect area = areaOf(counter ? *counter : *extra);
        for (const Object* piece : {counter, extra, ownBalance})
            if (piece)
                area = joined(area, areaOf(*piece));
        if (backing) {
            EXPECT_EQ(backing->get<Image>()->color.a, 1.0f) << at << ": the backing lets the screen through";
            const Rect behind = backing->worldRect();
            // Both corners inside mean that the whole area is. An opaque backing of full size is
            // what makes the digits readable over any screen.
            EXPECT_TRUE(behind.grown(Rounding).contains(area.min) && behind.grown(Rounding).contains(area.max))
                << at << ": spills past its backing, " << area.min.x << "," << area.min.y << " - " << area.max.x << ","
                << area.max.y << " beyond " << behind.min.x << "," << behind.min.y << " - " << behind.max.x << ","
                << behind.max.y;
            // From here on the backing belongs to the area, since it covers what lies under it
            // just as the digits do.
            area = joined(area, behind);
        }
        for (const auto& [taken, what] : whatIsReadOrTapped(effects))
            EXPECT_FALSE(taken.overlaps(area)) << at << ": covers " << what;

        const std::vector<const Object*> balances = balancesShown(kind.item, effects);
        const Object* beside = ownBalance;
        if (!balances.empty()) {
            EXPECT_FALSE(ownBalance || backing) << at << ": brings a second balance";
            // A screen may show several balances of a kind; the nearest is the one the count is
            // read with.
            const auto nearest = std::ranges::min(
                balances, {}, [&](const Object* balance) { return gapBetween(areaOf(*balance), area); });
            const Rect balance = areaOf(*nearest);
            // With room for its digits to change, and for the key that stardust may make while it stands.
            constexpr Vec2 KeyRoom{56, 48};
            const float count = counter ? areaOf(*counter).width() * RewardCountPlaces::DigitSlack : 0.0f;
            const Vec2 needs =
                kind.extra ? Vec2{count + KeyRoom.x, std::max(area.height(), KeyRoom.y)} : Vec2{count, area.height()};
            // Standing farther away than the balance is high is accepted when no place beside it
            // is free, so the search for one runs just in that case.
            if (gapBetween(balance, area) > balance.height() + Rounding)
                EXPECT_FALSE(roomBeside(balance, needs, effects, othersThan(kind)))
                    << at << ": stands " << gapBetween(balance, area) << " from its balance, with room beside it";
            beside = nearest;
        } else {
            EXPECT_TRUE(ownBalance && backing) << at << ": no balance shows beside it";
        }
        // The notice of a key has no amount to add up, so without a counter nothing is noted.
        if (!counter || !beside)
            return;
        const auto* text = dynamic_cast<const Label*>(counter->get<Label>());
        const Label* amount = kind.item == ItemIndex::Stardust ? beside->get<StardustAmountDisplay>()->amountLabel.get()
                                                               : beside->get<ItemStockDisplay>()->amountLabel.get();
        ASSERT_EQ(text->text.front(), '+') << at;
        // Leaves out the plus sign, so that the count is read as the digits after it.
        sums.push_back({at, numberIn(amount->text), numberIn(text->text.substr(1)),
                        QuellmoorGame::Instance->gameSave->starkeyLevel});
    }

    /// Whether any place of the count's size within the balance's height of it covers nothing, nor touches it or the
    /// other counts: its sides, level with it, and below it and above it, at each end and the middle.
    static bool roomBeside(const Rect& balance, Vec2 size, const Object& effects, const std::vector<Rect>& others) {
        constexpr float Room = 4;
        const auto taken = whatIsReadOrTapped(effects);
        const float reach = balance.height();
        for (float apart = 4; apart <= reach; apart += 4)
            for (const Vec2 min : {Vec2{balance.max.x + apart, balance.centre().y - size.y / 2},
                                   Vec2{balance.min.x - apart - size.x, balance.centre().y - size.y / 2},
                                   Vec2{balance.min.x, balance.min.y - apart - size.y},
                                   Vec2{balance.centre().x - size.x / 2, balance.min.y - apart - size.y},
                                   Vec2{balance.max.x - size.x, balance.min.y - apart - size.y},
                                   Vec2{balance.min.x, balance.max.y + apart}}) {
                const Rect area{min, min + size};
                if (Rect{{}, {Screen::Width, Screen::Height}}.contains(area.min) &&
                    Rect{{}, {Screen::Width, Screen::Height}}.contains(area.max) &&
                    std::ranges::none_of(taken,
                                         [&](const auto& piece) { return piece.first.overlaps(area.grown(Room)); }) &&
                    std::ranges::none_of(others, [&](const Rect& count) { return count.overlaps(area.grown(Room)); }))
                    return true;
            }
        return false;
    }
};

/// Every frame of every reward, wherever it starts: each count stands beside the balance that the screen shows of its
/// kind, and brings one of its own only where none shows; it covers nothing a player reads or taps; and the balance
/// shown with it adds up to the balance once all has come.
TEST_P(RewardCountPlace, StandsWithItsBalanceAndCoversNothingAPlayerReadsOrTaps) {
    const CountPlace& place = GetParam();
    useSave(place.save);
    start();
    // The veteran save opens on an event dialog, for which its scripts wait themselves.
    if (std::string_view(place.save) == "settled")
        untilMap();
    if (place.fillTheChest)
        QuellmoorGame::Instance->gameSave->accumulatedStars = 29;
    run(place.script);
    // Taken after the script, since some scripts relaunch the game and an earlier reference would
    // point to the one that is gone.
    QuellmoorGame& app = *QuellmoorGame::Instance;
    if (place.sendAll)
        for (const auto& [grant, amount] : {std::pair{GameEvents::GrantDelayedItemReward, 300},
                                            {GameEvents::GrantCrystalOvertime, 12},
                                            {GameEvents::GrantCashCoinOvertime, 300}})
            app.quickEvent({grant}, {}, {.iv = amount});
    const Object& effects = findComponent<RewardCountPlaces>()->object(); // The counts, and all they bring.
    std::array<std::vector<Sum>, std::size(Kinds)> sums;
    int counted = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        step(); // What was sent above arrives as it would in a frame.
        const bool showing = std::ranges::any_of(
            Kinds, [this](const Kind& kind) { return visible(fmt::format("Counters/{}", kind.counter)); });
        // The first frame without a count after some with one is the end of the show. The loop's
        // limit stops a count that never goes.
        if (!showing && counted > 0)
            break;
        if (!showing)
            continue;
        ++counted;
        // The kinds are checked separately in each frame, as their counts may come and go at
        // different times.
        for (std::size_t kind = 0; kind < std::size(Kinds); ++kind)
            check(Kinds[kind], effects, frame, sums[kind]);
    }
    // Guards against a script that led nowhere: without any count, all checks above would pass
    // unasked.
    EXPECT_GT(counted, 20) << place.name << ": a count shows";
    constexpr float AllHasCome = 4.0f;
    wait(AllHasCome);
    for (std::size_t kind = 0; kind < std::size(Kinds); ++kind) {
        const int after = app.itemStore->GetItemAmount(Kinds[kind].item);
        const int keyLevel = app.gameSave->starkeyLevel;
        for (const Sum& sum : sums[kind]) {
            int keysMadeSince = 0; // Stardust that became keys after the frame.
            // Adds back the price of each key made after the frame. If a frame showed 1 +3
            // stardust at level 3 and the end is 0 at level 4, the key cost 4, and 1 + 3 equals 0
            // + 4. For the other kinds the loop does not run.
            for (int level = sum.keyLevel; Kinds[kind].item == ItemIndex::Stardust && level < keyLevel; ++level)
                keysMadeSince += StarKeyPriceList::getPrice(level);
            // Holds for every frame noted: what is still to come and what is already shown must
            // always make the final balance, so that no frame shows an amount twice or not at all.
            EXPECT_EQ(sum.balance + sum.count, after + keysMadeSince)
                << sum.at << ": " << sum.balance << " +" << sum.count;
        }
    }
}

// GoogleTest puts the name of the place into the name of the test, so the names must differ and
// hold letters, digits or underscores alone.
INSTANTIATE_TEST_SUITE_P(Everywhere, RewardCountPlace, testing::ValuesIn(CountPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tarvend::Quellmoor
