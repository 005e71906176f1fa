#include "EconomyTest.h"
#include "economy/currency/CurrencyEffects.h"
#include "economy/currency/StardustHelper.h"
#include "engine/ui/Pointer.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/OpenCloseDialog.h"

#include <numeric>

namespace Tarvend::Quellmoor {
namespace {

class CurrencyTest : public EconomyTest {
protected:
    static void sendAllThree() {
        send(GameEvents::GrantDelayedItemReward, 700);
        send(GameEvents::GrantCashCoinOvertime, 300);
        send(GameEvents::GrantCrystalOvertime, 12);
    }

    static void expectAllThree(int times) {
        EXPECT_EQ(balance(ItemIndex::CashCoin), 300 * times);
        expectCoinsAndStardust(times);
    }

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
    const Vec3 place = app().coinCollecterTr->position();
    send(GameEvents::GrantDelayedItemReward, 50);
    wait(0.4f);
    EXPECT_EQ(balance(ItemIndex::Coin), StartCoins);
    EXPECT_TRUE(visible("Raised Bar/Currencies"));
    wait(0.8f);
    EXPECT_EQ(textOf("Coin Counter"), "+50");
    EXPECT_EQ(textOf("Top Bar/Currencies/Coins"), "1050");
    EXPECT_EQ(app().coinCollecterTr->position(), place);

    send(GameEvents::GrantCashCoinOvertime, 12'345);
    wait(CountTime);
    EXPECT_FALSE(visible("Coin Counter"));
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(textOf("Top Bar/Currencies/Cash Coins"), "12345 ≈1.23元");
}

TEST_F(CurrencyTest, TheRaisedBarGoesDownASecondAfterTheFirstOfABurstWhereverItRises) {
    struct Case {
        const char* scene;
        const char* script;
    };
    int bursts = 0;
    for (const Case& c : {Case{"the map", ""}, {"a level", "level normal 12\nuntil stage PreShoot 30"}}) {
        if (*c.script)
            run(c.script);
        send(GameEvents::GrantDelayedItemReward, 700);
        wait(0.2f);
        send(GameEvents::GrantCashCoinOvertime, 300);
        wait(0.2f);
        send(GameEvents::GrantCrystalOvertime, 12);
        wait(0.55f);
        EXPECT_TRUE(visible("Raised Bar/Currencies")) << c.scene;
        wait(0.1f);
        EXPECT_FALSE(visible("Raised Bar/Currencies")) << c.scene;
        EXPECT_TRUE(visible("Coin Counter")) << c.scene << ": the count runs on";
        wait(CountTime);
        EXPECT_FALSE(visible("Coin Counter")) << c.scene;
        expectAllThree(++bursts);
    }
}

/// The count stands with the balance it adds to. Where the bar has a place of its own, that is below the bar.
/// Elsewhere, once the bar is down or covered by a view, it is in the top band that every screen's header fills, beside
/// a balance that grows with it, on an opaque backing that holds both, so that nothing of the header reads through, and
/// clear of every button.
TEST_F(CurrencyTest, TheCountStandsWithTheBalanceItAddsTo) {
    constexpr float HeaderBand = 120, BarHeight = 130; // Below the band, a level's board begins.
    struct Case {
        const char* scene;
        const char* script;
        bool barInPlace;
    };
    const auto rectOf = [this](const char* path) {
        const Object& label = *findVisible(path).at(0);
        const Vec2 at = label.worldRect().centre();
        const Rect text{at - Vec2(0, 18), at + Vec2(label.get<Label>()->preferredSize().x, 18)};
        const Rect icon = label.find("Icon")->worldRect();
        return Rect{glm::min(text.min, icon.min), glm::max(text.max, icon.max)};
    };
    const auto within = [](const Rect& inner, const Rect& outer) {
        return outer.contains(inner.min) && outer.contains(inner.max);
    };
    for (const Case& c : {Case{"the map", "", true},
                          {"the shop over the map", "tap Shop/Touch Region\nuntil visible Free Coins Card", false},
                          {"a level", "key Escape\nlevel normal 12\nuntil stage PreShoot 30", false}}) {
        if (*c.script)
            run(c.script);
        send(GameEvents::GrantDelayedItemReward, 300);
        int seen = 0;
        for (int frame = 0; frame < 600 && (frame < 60 || visible("Coin Counter")); ++frame, step()) {
            if (!visible("Coin Counter") || visible("Raised Bar/Currencies"))
                continue;
            ++seen;
            const Rect count = rectOf("Coin Counter");
            if (c.barInPlace) {
                EXPECT_FALSE(count.overlaps(findVisible("Top Bar/Currencies").at(0)->worldRect())) << frame;
                EXPECT_LT(count.max.y, Screen::Height - BarHeight) << c.scene << ": below the bar, at " << frame;
                EXPECT_FALSE(visible("Counters/Balances/Coins")) << c.scene << ": the bar's own balance shows";
                EXPECT_FALSE(visible("Counters/Backings/Coins")) << c.scene;
                continue;
            }
            EXPECT_GE(count.min.y, Screen::Height - HeaderBand) << c.scene << ": in the header's band, at " << frame;
            ASSERT_TRUE(visible("Counters/Balances/Coins")) << c.scene << ": with a balance, at " << frame;
            EXPECT_EQ(textOf("Counters/Balances/Coins"), std::to_string(balance(ItemIndex::Coin))) << frame;

            ASSERT_TRUE(visible("Counters/Backings/Coins")) << c.scene << ": on a backing, at " << frame;
            const Object& backing = *findVisible("Counters/Backings/Coins").at(0);
            const Rect behind = backing.worldRect();
            EXPECT_TRUE(within(count, behind)) << c.scene << ": the count on its backing, at " << frame;
            EXPECT_TRUE(within(findVisible("Counters/Balances/Coins").at(0)->worldRect(), behind)) << c.scene;
            EXPECT_EQ(backing.get<Image>()->color.a, 1.0f) << c.scene << ": the backing lets the header through";
            // The buttons that a press reaches; the backing lets the pointer through.
            const auto reached = [](const Object& button) {
                const Object* hit = objectUnderPointer(button.worldRect().centre());
                return button.activeInHierarchy() && hit && hit->isWithin(button);
            };
            for (const Scene* scene : SceneLoader::all())
                for (const Button* button : scene->root().getAllWithin<Button>())
                    if (button->live() && reached(button->object()))
                        EXPECT_FALSE(button->object().worldRect().overlaps(behind))
                            << c.scene << ": over " << button->object().path() << ", at " << frame;
        }
        EXPECT_GT(seen, 30) << c.scene << ": the count runs on after the bar is down";
    }
}

/// During play the cash buttons stand in the level's panel, even while a reward lifts the bar over it for a second:
/// below the lifted bar they would stand on the board, and jump back.
TEST_F(CurrencyTest, TheCashButtonsStayInThePanelWhileARewardLiftsTheBarDuringPlay) {
    run("level normal 12\nuntil stage PreShoot 30\nshoot 80\nuntil stage PreShoot 30");
    const Ref<Object>& button = app().redPackageButton;
    ASSERT_TRUE(button->activeInHierarchy());
    const Vec3 place = button->position();
    send(GameEvents::GrantDelayedItemReward, 300);
    bool lifted = false;
    for (int frame = 0; frame < 240; ++frame, step()) {
        lifted = lifted || visible("Raised Bar/Currencies");
        EXPECT_TRUE(button->activeInHierarchy()) << frame;
        EXPECT_LT(glm::distance(place, button->position()), 1.0f) << "at frame " << frame;
    }
    EXPECT_TRUE(lifted);
}

TEST_F(CurrencyTest, OverlappingGrantsAreEachCreditedOnce) {
    int grants = 0;
    for (const float gap : {0.0f, 0.2f, 0.55f, 0.6f, 0.9f, 1.6f, CountTime}) {
        sendAllThree();
        ++grants;
        wait(gap);
    }
    expectAllThree(grants);
}

TEST_F(CurrencyTest, AGrantSurvivesAQuitOrARestartAtAnyMoment) {
    int grants = 0;
    for (const float moment : {0.0f, 0.6f, 1.0f}) {
        sendAllThree();
        wait(moment);
        relaunchOnMap();
        expectAllThree(++grants);
    }
    sendAllThree();
    wait(0.6f);
    app().RestartGame();
    wait(1.0f);
    untilMap();
    expectAllThree(++grants);
}

TEST_F(CurrencyTest, AGrantSurvivesAKillAtAnyMomentOfItsCount) {
    int grants = 0;
    for (const float moment : {0.0f, 0.6f, 1.0f, 1.5f, CountTime}) {
        sendAllThree();
        wait(moment);
        killAndRelaunch();
        untilMap();
        expectAllThree(++grants);
        EXPECT_THAT(save().uncountedAmounts, testing::Each(0)) << moment;
    }
}

TEST_F(CurrencyTest, AGiftBoxPaysOnceWheneverTheGameQuits) {
    const int retries = balance(ItemIndex::Retry);
    int boxes = 0;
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
        save().ballVisualUnlockedFlags[Skin] = save().ballVisualTrialFlags[Tried] = false;
        save().ballVisualIdx = 0;
        app().saveGame();
        const ItemType* tried = app().settings->ballTypeList.at(Tried);
        const auto trial = std::make_shared<BallVisualTrialRewardHandler>();
        trial->type = tried;
        app().rewardCompletion->giftBox(*combineRewards({fixedReward(item(ItemIndex::Retry), 2),
                                                         fixedReward(*app().settings->ballTypeList.at(Skin), 1),
                                                         {tried, trial},
                                                         fixedReward(item(ItemIndex::Coin), 700),
                                                         fixedReward(item(ItemIndex::Stardust), 12)},
                                                        nullptr));
        wait(c.moment);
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
        EXPECT_THAT(LocalSaveGame::load().unpaidBoxRewards, testing::IsEmpty()) << c.moment;
    }
}

TEST_F(CurrencyTest, AGiftBoxTakenAwayPaysNoMoreAtTheNextStart) {
    const int retries = balance(ItemIndex::Retry);
    app().rewardCompletion->giftBox(
        *combineRewards({fixedReward(item(ItemIndex::Retry), 2), fixedReward(item(ItemIndex::Retry), 5),
                         fixedReward(item(ItemIndex::Coin), 700)},
                        nullptr));
    wait(1.3f);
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
        std::vector<int> owed, stillOwed;
    };
    const int retries = balance(ItemIndex::Retry);
    const auto amounts = [] {
        std::vector<int> left;
        for (const GameSave::BoxReward& reward : LocalSaveGame::load().unpaidBoxRewards)
            left.push_back(reward.amount);
        return left;
    };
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
        app().itemStore->consume(c.item, rest);
        app().saveGame();
    }
}

TEST_F(CurrencyTest, GrantsStopAtTheLargestCountAndAreStillPaidAfterAKill) {
    constexpr int Most = std::numeric_limits<int>::max();
    send(GameEvents::GrantDelayedItemReward, Most);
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
    for (const Case& c : {Case{10, 5, 150, 11, 4}, Case{3, 1, 3, 1, 0}, Case{10, 25, 7, 3, 2}, Case{60, 0, 450, 2, 50},
                          Case{-4, 0, 3, 2, 0}, Case{5, 2, -1, 0, 2}}) {
        save().starkeyLevel = c.level;
        save().itemAmounts[ItemIndex::Stardust] = c.balance;
        save().itemAmounts[ItemIndex::StarKey] = 0;
        app().itemStore->readLocal();
        send(GameEvents::GrantCrystalOvertime, c.grant);
        wait(CountTime);
        const GameSave stored = LocalSaveGame::load();
        EXPECT_EQ(balance(ItemIndex::StarKey), c.keys) << c.level;
        EXPECT_EQ(balance(ItemIndex::Stardust), c.rest) << c.level;
        if (c.grant > 0)
            EXPECT_EQ(stored.starkeyLevel, std::max(0, c.level) + c.keys);
    }
}

TEST_F(CurrencyTest, StardustArithmetic) {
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
    bool sendAll = true;
    bool fillTheChest = false;
};

void PrintTo(const CountPlace& place, std::ostream* out) {
    *out << place.name;
}

const std::string InALevel = "level normal 12\nuntil stage PreShoot 30";
const std::string OnTheEventBoard =
    "until visible Event Tutorial Dialog\ntap Event Tutorial Dialog/Frame/Go\nuntil visible Event Board";
const std::string AfterAVideo = "\nuntil visible Video Ad\nuntil hidden Video Ad 30";

const CountPlace CountPlaces[] = {
    {"TheMapsFreeCoins", "settled", "wait 10\ntap Free Coins" + AfterAVideo, false},
    {"TheMap", "settled", ""},
    {"TheDaysCheckIn", "settled",
     "tap Check In\ntap Check-In Dialog/Frame/Close\nclock +86400\nrelaunch\nuntil visible Check-In Dialog\nwait 10\n"
     "tap Watch" +
         AfterAVideo,
     false},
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
        const char* counter;
        const char* balance; ///< And its backing, where the count stands without the bar.
        const char* extra;
    };
    static constexpr Kind Kinds[] = {{"Coin Counter", "Coins", nullptr},
                                     {"Stardust Counter", "Stardust", "New Key"},
                                     {"Cash Counter", "Cash Coins", nullptr}};

    const Object* shown(const std::string& path) const {
        const auto found = findVisible(path);
        return found.empty() ? nullptr : found.front();
    }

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

    /// Whether a player sees the object, rather than a mask or a view over it.
    static bool seen(const Object& object, Vec2 point) {
        const auto viewOf = [](const Object& of) -> const Object* {
            if (const auto* dialog = of.getInParents<OpenCloseDialog>())
                return &dialog->object();
            const auto* canvas = of.getInParents<Canvas>();
            return canvas ? &canvas->object() : nullptr;
        };
        const Object* hit = objectUnderPointer(point);
        return !hit || viewOf(*hit) == viewOf(object);
    }

    static bool holds(const Rect& outer, const Rect& inner) {
        constexpr float Rounding = 0.5f;
        return outer.grown(Rounding).contains(inner.min) && outer.grown(Rounding).contains(inner.max);
    }

    /// Checks one count as it stands: with its backing, what it covers of a text it covers whole; without, it covers
    /// no text; it never meets a button that a press reaches, a dialog's ribbon or its close cross.
    void check(const Kind& kind, const Object& effects, int frame) const {
        const std::string at = fmt::format("{}: {} at frame {}", GetParam().name, kind.counter, frame);
        const Object* counter = shown(fmt::format("Counters/{}", kind.counter));
        const Object* extra = kind.extra ? shown(fmt::format("Counters/{}", kind.extra)) : nullptr;
        if (!counter && !extra)
            return;
        const Object* backing = shown(fmt::format("Counters/Backings/{}", kind.balance));
        std::vector<Rect> held;
        for (const Object* piece :
             {counter, extra, backing ? shown(fmt::format("Counters/Balances/{}", kind.balance)) : nullptr})
            if (piece)
                std::ranges::copy(pieces(*piece), std::back_inserter(held));
        ASSERT_FALSE(held.empty()) << at;
        Rect area = held.front();
        for (const Rect& piece : held)
            area = {glm::min(area.min, piece.min), glm::max(area.max, piece.max)};
        if (backing) {
            area = backing->worldRect();
            EXPECT_EQ(backing->get<Image>()->color.a, 1.0f) << at << ": the backing lets the header through";
            for (const Rect& piece : held)
                EXPECT_TRUE(holds(area, piece)) << at << ": a piece of " << piece.min.x << ", " << piece.min.y << " to "
                                                << piece.max.x << ", " << piece.max.y << " spills past its backing";
        }
        for (const Scene* scene : SceneLoader::all()) {
            for (const Label* label : scene->root().getAllWithin<Label>()) {
                const Object& text = label->object();
                if (!text.activeInHierarchy() || label->text.empty() || text.isWithin(effects))
                    continue;
                const Rect box = label->worldTextRect();
                if (!box.overlaps(area) || !seen(text, box.centre()))
                    continue;
                if (backing)
                    EXPECT_TRUE(holds(area, box)) << at << ": covers part of \"" << label->text << "\"";
                else
                    ADD_FAILURE() << at << ": covers \"" << label->text << "\" at " << text.path();
            }
            for (const Button* button : scene->root().getAllWithin<Button>()) {
                const Object& face = button->object();
                const Object* hit = objectUnderPointer(face.worldRect().centre());
                if (face.activeInHierarchy() && hit && hit->isWithin(face))
                    EXPECT_FALSE(face.worldRect().overlaps(area)) << at << ": over " << face.path();
            }
            for (const Object* object : scene->root().getAllWithin<Object>())
                if ((object->name() == "Ribbon" || object->name() == "Close") && object->activeInHierarchy())
                    EXPECT_FALSE(object->worldRect().overlaps(area)) << at << ": touches " << object->path();
        }
    }
};

TEST_P(RewardCountPlace, StandsWithItsBalanceAndCoversNothingAPlayerReadsOrTaps) {
    const CountPlace& place = GetParam();
    useSave(place.save);
    start();
    if (std::string_view(place.save) == "settled")
        untilMap();
    if (place.fillTheChest)
        QuellmoorGame::Instance->gameSave->accumulatedStars = 29;
    run(place.script);
    if (place.sendAll) {
        QuellmoorGame& app = *QuellmoorGame::Instance;
        for (const auto& [grant, amount] : {std::pair{GameEvents::GrantDelayedItemReward, 300},
                                            {GameEvents::GrantCrystalOvertime, 12},
                                            {GameEvents::GrantCashCoinOvertime, 300}})
            app.quickEvent({grant}, {}, {.iv = amount});
    }
    const Object& effects = *findComponent<RewardCountPlaces>()->object().parent();
    int counted = 0;
    for (int frame = 0; frame < 1200; ++frame, step()) {
        const bool showing = std::ranges::any_of(
            Kinds, [this](const Kind& kind) { return visible(fmt::format("Counters/{}", kind.counter)); });
        if (!showing && counted > 0)
            break;
        if (!showing || visible("Raised Bar/Currencies"))
            continue;
        if (++counted % 3 == 0)
            for (const Kind& kind : Kinds)
                check(kind, effects, frame);
    }
    EXPECT_GT(counted, 30) << place.name << ": a count shows";
}

INSTANTIATE_TEST_SUITE_P(Everywhere, RewardCountPlace, testing::ValuesIn(CountPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tarvend::Quellmoor
