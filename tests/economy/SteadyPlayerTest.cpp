// A player who never watches a video, playing the first worlds over a few weeks through the game's own screens: the
// readings that the prices and rewards are set by. What they showed, for the values of hotfix_list.json, which has no
// room for comments:
// - Even a player who aims anyhow at nine shots in ten loses only a third of the levels, so with five hearts that grew
//   back in ten minutes each the hearts never ran out. At twenty minutes a heart they still seldom do, and a full
//   refill takes under two hours, so the refill and the heart's video count for something.
// - The bonus game pays some 220 coins' worth a game to a good aim and 90 to a poor one, most of it in a jackpot that
//   comes one game in seven to the one and one in thirty to the other; coins alone, at most 160. At 200 coins, then,
//   a paid game never pays back in coins, and is about fair for a good aim. (It paid a good aim 130 before a change
//   to how balls leave the bricks that they break: the price has to follow how the board plays.)
// - After 120 levels, in eight days, the player owns some 35 to 40 of the 76 star keys, a third to a half of them
//   bought with spare coins: every skill of the first three worlds. After all the levels, in three weeks, about 50,
//   for the later keys cost up to 200 stardust each: the last worlds' skills wait for videos and check-ins.
// - A video on the map pays 100 coins, as one does in a paused level: a third of a star chest.

#include "bot/Bot.h"
#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "economy/techtree/TechtreeManager.h"
#include "economy/techtree/TechtreeView.h"
#include "engine/ui/Pointer.h"
#include "play/PlayerTapInput.h"
#include "play/ShootBalls.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

constexpr int LevelsToPlay = 120;
constexpr int MostDays = 28;
constexpr int AttemptsPerSession = 8;
constexpr int SessionsPerDay = 2;
constexpr int AttemptMinutes = 3;     ///< What a level takes a person, on the calendar.
constexpr float CarelessShare = 0.6f; ///< Of the shots, those aimed anyhow: such a player loses now and then.
constexpr int CoinReserve = 1000;     ///< Coins that the player keeps back from buying star keys.
constexpr int PowerUps[] = {ItemIndex::Quake,   ItemIndex::AddBalls, ItemIndex::AddLasers,
                            ItemIndex::NoSlide, ItemIndex::Retry,    ItemIndex::Resurrect};
constexpr float Patience = 60.0f; ///< Seconds of game time with nothing to do, which mean that it is stuck.

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

GameSave& save() {
    return *app().gameSave;
}

int balance(int idx) {
    return app().itemStore->GetItemAmount(idx);
}

/// All the stardust ever gained, that made into keys included.
int stardustGained() {
    int total = balance(ItemIndex::Stardust);
    for (int key = 0; key < save().starkeyLevel; ++key)
        total += StarKeyPriceList::getPrice(key);
    return total;
}

std::string pathOf(const Object& object) {
    return object.parent() && object.parent()->parent() ? pathOf(*object.parent()) + '/' + object.name()
                                                        : object.name();
}

struct Reading {
    int levels = 0;
    double days = 0;
    int coins = 0, stardust = 0, keysMade = 0, ranks = 0, stars = 0, items = 0, stamina = 0, cash = 0;
    int losses = 0;
    int stuckMinutes = 0, longestStuck = 0;
    int coinsOnKeys = 0, keysBought = 0;
};

class SteadyPlayer : public GameTest {
protected:
    Bot _careful{*this, 1, Bot::Aim::Careful};
    Bot _careless{*this, 2, Bot::Aim::Random};
    Random _chance{3};
    Reading _now;
    std::vector<Reading> _readings;
    int _bonusGames = 0;
    int _bonusCoins = 0;
    int _minutesPlayed = 0; ///< On the calendar, from the first start.

    void passMinutes(int minutes) {
        run(fmt::format("clock +{}", minutes * 60));
        _minutesPlayed += minutes;
        step(2);
    }

    int stamina() const { return save().curHp; }

    void read() {
        _now.levels = save().highestLevel;
        _now.days = _minutesPlayed / (24.0 * 60);
        _now.coins = balance(ItemIndex::Coin);
        _now.stardust = balance(ItemIndex::Stardust);
        _now.keysMade = save().starkeyLevel;
        _now.ranks = std::accumulate(save().techtreeItemLevels.begin(), save().techtreeItemLevels.end(), 0);
        _now.stars = std::accumulate(save().levelRanks.begin(), save().levelRanks.end(), 0);
        _now.items = 0;
        for (const int idx : PowerUps)
            _now.items += balance(idx);
        _now.stamina = stamina();
        _now.cash = balance(ItemIndex::CashCoin);
        for (const int amount : save().itemAmounts)
            EXPECT_GE(amount, 0);
        EXPECT_GE(save().curHp, 0);
    }

    /// Taps the first of these that shows; false when none does. Pop-ups come and go by themselves, so one may be
    /// gone before the tap: then the next look decides.
    bool tapAny(std::initializer_list<std::string_view> paths) {
        return std::ranges::any_of(paths, [&](std::string_view path) { return visible(path) && tapIfFree(path); });
    }

    /// False when something covers it.
    bool tapIfFree(std::string_view path) {
        try {
            tap(path);
        } catch (const DriveFailure&) {
            return !visible(path);
        }
        return true;
    }

    /// Pop-ups that ask nothing of a player who watches no videos.
    bool dismissPopUp() {
        if (visible("Power-up Unlocked")) {
            tap("Power-up Unlocked/Frame/OK");
            return tapTaughtPowerUp();
        }
        // Revivals: the video's offer comes first, and turning it down gives the level up, so a stock is seldom used.
        if (visible("Continue Dialog"))
            return tapAny({balance(ItemIndex::Resurrect) > 0 ? "Revive" : "Give Up"});
        if (visible("Star Chest Dialog")) {
            tap("Star Chest Dialog/Frame/OK");
            untilVisible("Level Presenter/Gift Box");
            untilHidden("Level Presenter/Gift Box", 30);
            return true;
        }
        return tapAny({"Consent Dialog/Frame/Agree", "Red Packet/Card/Collect", "New Cash Gift/Frame/Claim",
                       "Cash Tutorial/Frame/Got It", "Continue Offer/Frame/Close", "Slot Popup/Frame/Close",
                       "Check-In Dialog/Frame/Close", "Preview Dialog/Frame/Start"}) ||
               tapGeneric();
    }

    /// Tutorials have an OK, other notices a close cross.
    bool tapGeneric() {
        for (const std::string_view name : {"OK", "Got It", "Close"})
            for (const Object* object : findVisible(name))
                if (const std::string path = pathOf(*object);
                    path.find("Dialog") != path.npos || path.find("Tutorial") != path.npos) {
                    if (tapIfFree(path))
                        return true;
                }
        return false;
    }

    bool tapTaughtPowerUp() {
        const ShootBalls* level = Bot::level();
        if (!level || !level->levelConfig || !level->levelConfig->itemToTutorial)
            return true;
        static const std::map<int, std::string_view> buttons = {{ItemIndex::Quake, "Power-ups/Quake"},
                                                                {ItemIndex::AddBalls, "Power-ups/Balls"},
                                                                {ItemIndex::AddLasers, "Power-ups/Lasers"},
                                                                {ItemIndex::NoSlide, "Power-ups/No Slide"},
                                                                {ItemIndex::Retry, "Power-ups/Retry"}};
        if (const auto button = buttons.find(level->levelConfig->itemToTutorial->idx); button != buttons.end())
            tapAny({button->second});
        return true;
    }

    static bool mayAim() {
        const ShootBalls* level = Bot::level();
        return level && level->playerInput->enabled() && !level->playerInput->isDisabled &&
               !objectUnderPointer(Screen::Bounds.centre());
    }

    /// While a level goes on; a level that is still being loaded goes on, too.
    bool inLevel() const { return !visible("Complete Dialog") && !visible("Game Over Dialog"); }

    /// Plays the level on the screen to its end, aiming well most of the time.
    void playLevel() {
        float idle = 0;
        while (inLevel()) {
            if (dismissPopUp()) {
                idle = 0;
                continue;
            }
            if (mayAim()) {
                Bot& hand = _chance.value() < CarelessShare ? _careless : _careful;
                hand.shoot(hand.chooseAngle());
                idle = 0;
                continue;
            }
            step(6);
            // Balls that find a way to bounce for ever are called back, as the bot does.
            if ((idle += 0.1f) > Patience / 2 && visible("Recall"))
                tapAny({"Recall"});
            if (idle > Patience)
                throw DriveFailure("the level waits for something:\n" + tree());
        }
    }

    void waitForStamina() {
        int waited = 0;
        while (stamina() == 0) {
            passMinutes(app().GetHpConfig()->elap);
            waited += app().GetHpConfig()->elap;
        }
        _now.stuckMinutes += waited;
        _now.longestStuck = std::max(_now.longestStuck, waited);
    }

    /// After a level: on to the next, or once more, or home.
    void leaveLevel(bool sessionOver) {
        const bool won = visible("Complete Dialog");
        if (!won)
            ++_now.losses;
        // The slot machine and the chest come and go by themselves first.
        for (float calm = 0; calm < 3; calm += 0.1f) {
            if (dismissPopUp())
                calm = 0;
            step(6);
        }
        if (sessionOver || stamina() == 0) {
            tap(won ? "Complete Dialog/Frame/Home" : "Game Over Dialog/Frame/Home");
            until([] { return !Bot::level(); }, "the level is left", 30);
            return;
        }
        tap(won ? "Next" : "Game Over Dialog/Frame/Restart Button/Restart Face/Restart");
    }

    /// From the map to the next level that is not yet won.
    void startNextLevel() {
        if (stamina() == 0)
            waitForStamina();
        const std::string button = fmt::format("Level {}", save().highestLevel + 1);
        untilVisible(button, 20);
        // The map keeps the next level in sight, but the top bar may stand over it.
        for (int scroll = 0;; ++scroll)
            try {
                return tap(button);
            } catch (const DriveFailure&) {
                if (scroll == 6)
                    throw;
                const float above = findVisible(button).front()->worldRect().centre().y - Screen::Bounds.centre().y;
                wheel(Screen::Bounds.centre(), above > 0 ? 1.0f : -1.0f);
                step(30);
            }
    }

    /// Dismisses what pops up until the map takes input or a level runs.
    void settle() {
        for (float waited = 0; waited < Patience;) {
            if (dismissPopUp())
                continue;
            if (Bot::level())
                return;
            try {
                untilMap(1.5f);
                if (!dismissPopUp())
                    return;
            } catch (const DriveFailure&) {
                waited += 1.5f;
            }
        }
        throw DriveFailure("neither the map nor a level:\n" + tree());
    }

    /// Spends every star key on the cheapest rank there is, and coins beyond a reserve on the keys that it lacks.
    void buySkills() {
        TechtreeManager& tree = *app().techtreeMngr;
        TechtreeView& view = *app().techtreeView;
        bool opened = false;
        while (true) {
            int cheapest = -1, price = 0;
            for (int button = 0; button < std::ssize(view.buttons); ++button) {
                const TechtreeUpgradeMetadata& skill = *view.buttons[button]->metadata;
                const auto record = tree[skill];
                if (!record.isValidUpgrade() || !record.unlockable || record.isMaxed())
                    continue;
                if (const int cost = skill.costs[record.rank]; cheapest < 0 || cost < price)
                    std::tie(cheapest, price) = std::pair(button, cost);
            }
            const int missingKeys = price - balance(ItemIndex::StarKey);
            const int coinCost =
                missingKeys <= 0
                    ? 0
                    : Constants::CoinsPerStardust *
                          StardustHelper::stardustToReachLevel(save().starkeyLevel, balance(ItemIndex::Stardust),
                                                               save().starkeyLevel + missingKeys);
            if (cheapest < 0 || (coinCost > 0 && balance(ItemIndex::Coin) < coinCost + CoinReserve))
                break;
            if (!std::exchange(opened, true)) {
                tap("Skills");
                step(30);
                while (tapGeneric())
                    step(30);
            }
            view.onButtonClicked(cheapest); // its button may lie out of sight in the scrolling tree
            tap("Upgrade");
            if (coinCost > 0) {
                tap("Key Offer/Frame/Buy");
                tapAny({"Key Confirmation/Frame/Confirm"});
                _now.coinsOnKeys += coinCost;
                ++_now.keysBought;
            }
            step(30);
        }
        if (opened) {
            tap("Techtree/Header/Back");
            settle();
        }
    }

    void playBonusGameIfFree() {
        if (!save().bonusFreePlay || !visible("Bonus Game"))
            return;
        const int before = balance(ItemIndex::Coin);
        tap("Bonus Game");
        tap("Play Free");
        float idle = 0;
        while (!visible("Bonus Complete Dialog")) {
            if (dismissPopUp())
                continue;
            if (mayAim())
                _careful.shoot(_careful.chooseAngle());
            step(6);
            if ((idle += 0.1f) > Patience)
                throw DriveFailure("the bonus game waits for something:\n" + tree());
        }
        wait(10);
        tap("Bonus Complete Dialog/Frame/Home Face");
        until([] { return !Bot::level(); }, "the bonus game is left", 30);
        settle();
        ++_bonusGames;
        _bonusCoins += balance(ItemIndex::Coin) - before;
    }

    void session() {
        until([] { return QuellmoorGame::Instance && QuellmoorGame::Instance->gameSave; }, "the game starts", 30);
        for (int attempts = 0;;) {
            settle();
            if (Bot::level()) {
                if (!visible("Complete Dialog") && !visible("Game Over Dialog")) {
                    playLevel();
                    passMinutes(AttemptMinutes);
                    ++attempts;
                }
                leaveLevel(attempts >= AttemptsPerSession || save().highestLevel >= LevelsToPlay);
                continue;
            }
            playBonusGameIfFree();
            buySkills();
            if (attempts >= AttemptsPerSession || save().highestLevel >= LevelsToPlay)
                return;
            startNextLevel();
        }
    }

    void print() const {
        fmt::print("{:>6} {:>6} {:>6} {:>8} {:>5} {:>6} {:>6} {:>6} {:>4} {:>6} {:>6} {:>7} {:>7} {:>16}\n", "levels",
                   "days", "coins", "stardust", "keys", "ranks", "stars", "items", "hp", "cash", "losses", "stuck",
                   "longest", "keys for coins");
        for (const Reading& r : _readings)
            fmt::print(
                "{:>6} {:>6.1f} {:>6} {:>8} {:>5} {:>6} {:>6} {:>6} {:>4} {:>6} {:>6} {:>6}m {:>6}m {:>5} for {:>6}\n",
                r.levels, r.days, r.coins, r.stardust, r.keysMade, r.ranks, r.stars, r.items, r.stamina, r.cash,
                r.losses, r.stuckMinutes, r.longestStuck, r.keysBought, r.coinsOnKeys);
        fmt::print("bonus games {}, coins from them {}\n", _bonusGames, _bonusCoins);
    }
};

TEST_F(SteadyPlayer, LongRunWithoutVideosNeverWaitsLongerThanAFullRefill) {
    start();
    int fullRefillMinutes = 0;
    for (int sitting = 0; sitting < MostDays * SessionsPerDay && _now.levels < LevelsToPlay; ++sitting) {
        if (sitting > 0) {
            passMinutes(sitting % SessionsPerDay ? 8 * 60 : 16 * 60);
            relaunch();
        }
        session();
        read();
        _readings.push_back(_now);
        fullRefillMinutes = app().GetHpConfig()->hp * app().GetHpConfig()->elap;
    }
    print();
    EXPECT_LE(_now.longestStuck, fullRefillMinutes);
    EXPECT_GE(_now.levels, LevelsToPlay);

    // Most of what the open worlds offer is within reach; the rest waits for videos, check-ins and later levels.
    int offered = 0;
    for (const TechtreeUpgradeMetadata* skill : app().settings->techtreeItemList)
        if (skill->enabled && skill->dependOnTheme && app().techtreeMngr->isThemeUnlocked(skill->dependOnTheme->index))
            offered += skill->maxRank;
    EXPECT_GE(3 * _now.ranks, 2 * offered) << _now.ranks << " of " << offered << " ranks";
}

/// What a bonus game pays, against what a paid one costs. Its jackpot for clearing the board in one volley is most of
/// it, so this plays many.
class BonusGamePayout : public GameTest, public testing::WithParamInterface<Bot::Aim> {};

TEST_P(BonusGamePayout, LongRunNeverPaysBackItsPriceInCoinsButIsWorthPlaying) {
    constexpr int Games = 150;
    startOnMap("wealthy");
    Bot bot(*this, 7, GetParam());
    int coins = 0, stardust = 0, itemWorth = 0, jackpots = 0;
    for (int game = 0; game < Games; ++game) {
        std::array<int, ItemIndex::Count> before{};
        for (int idx = 0; idx < ItemIndex::Count; ++idx)
            before[idx] = balance(idx);
        const int stardustBefore = stardustGained();
        bot.enter({GameActivityType::BonusGame});
        if (within(2, [&] { return visible("Bonus Tutorial/Frame/OK"); }))
            tap("Bonus Tutorial/Frame/OK");
        bot.shoot(bot.chooseAngle());
        if (!within(40, [&] { return visible("Bonus Complete Dialog"); }) && visible("Recall"))
            tap("Recall");
        untilVisible("Bonus Complete Dialog", 60);
        wait(8);
        jackpots += Bot::level()->OneShotBonus;
        tap("Bonus Complete Dialog/Frame/Home Face");
        untilMap(30);
        coins += balance(ItemIndex::Coin) - before[ItemIndex::Coin];
        stardust += stardustGained() - stardustBefore;
        for (const int idx : PowerUps)
            itemWorth += (balance(idx) - before[idx]) * app().itemTypes[idx]->cost;
    }
    const int price = app().GetBonusGameConfig()->price;
    const float worth = (coins + Constants::CoinsPerStardust * stardust + itemWorth) / float(Games);
    fmt::print(
        "{} games: {} jackpots, coins {:.0f}, stardust {:.1f}, items worth {:.0f} a game; worth {:.0f} against {}\n",
        Games, jackpots, coins / float(Games), stardust / float(Games), itemWorth / float(Games), worth, price);
    // Played for coins, it loses them, whatever the aim: there is no farming it. With what else it pays, it is about
    // a fair game for a good aim, and no robbery for a poor one.
    EXPECT_LT(coins / Games, price);
    EXPECT_LT(worth, price * 5 / 4);
    EXPECT_GT(worth, price * 2 / 5);
}

INSTANTIATE_TEST_SUITE_P(Aims, BonusGamePayout, testing::Values(Bot::Aim::Careful, Bot::Aim::Random),
                         [](const auto& info) { return info.param == Bot::Aim::Careful ? "Careful" : "Random"; });

} // namespace
} // namespace Tarvend::Quellmoor
