/*
 * Checks the slot, the red packet, the exchange of cash coins and above all how the cash account
 * survives a damaged file. The account lives in cash.json with a copy beside it in cash.json.bak;
 * the tests quit the game, damage one or both files, relaunch and compare balances, log lines and
 * the files set aside. Quitting comes before the damage, as a running game could write the account
 * again. Where both files are lost, the checks turn to what must not be granted a second time.
 */
#include "EconomyTest.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "economy/cash/CashPopups.h"
#include "economy/cash/ROZidoRiradod.h"
#include "economy/cash/SlotPopup.h"
#include "engine/io/Settings.h"
#include "scenes/SceneList.h"
#include "scenes/economy/EconomyViews.h"

#include <climits>

namespace Tarvend::Quellmoor {
namespace {

namespace fs = std::filesystem;

// The weights add up along the list to 100, 400 and 900, and the first prize whose sum reaches the
// draw wins: 100 still gives 500 coins, 101 gives 100, and 401 gives 20. A draw past the whole
// sum, such as 999, falls to the last prize.
TEST(Slot, ADrawWinsThePrizeAtWhichTheWeightsReachIt) {
    const std::vector<SlotConfig> prizes{{500, 100}, {100, 300}, {20, 500}};
    for (const auto& [draw, coins] : {std::pair{100, 500}, {101, 100}, {401, 20}, {999, 20}})
        EXPECT_EQ(SlotPopup::prizeFor(prizes, draw), coins);
}

// Finds the step of the exchange table to talk about: 9500 coins lack 500 of the first. The flag
// passes over that first step, so 12,000 coins then lack 38,000 of the 50,000 for 5元. Past the
// last step the hint names the last, and an empty table counts as 10,000 coins for 1元, with the
// flag or without.
TEST(Slot, TheHintNamesTheNextWithdrawal) {
    const CashConfig config{.exchange = {{10'000, 1}, {50'000, 5}, {100'000, 10}}};
    EXPECT_EQ(SlotPopup::exchangeHint(config, 9500, false), "还差500金币可以提现1元");
    EXPECT_EQ(SlotPopup::exchangeHint(config, 12'000, false), "可以提现1元");
    EXPECT_EQ(SlotPopup::exchangeHint(config, 12'000, true), "还差38000金币可以提现5元");
    EXPECT_EQ(SlotPopup::exchangeHint(config, 150'000, true), "可以提现10元");
    EXPECT_EQ(SlotPopup::exchangeHint({}, 0, true), "还差10000金币可以提现1元");
}

class CashTest : public EconomyTest {
protected:
    static ROZidoRiradod& service() { return ROZidoRiradod::Instance(); }

    /// One of the level-complete dialog's pop-ups, above the map.
    template <class Popup>
    static Popup& place(Popup& (*add)(Node)) {
        const Template canvas = [add](Node root) { add(root.canvas("Pop-Ups", Scenes::CanvasOrder::HudDialogs)); };
        // What add() returns is dropped above; the pop-up handed back is the one found in the
        // instance, and at(0) throws if there is none.
        return *canvas.instantiate().getAllWithin<Popup>().at(0);
    }
};

TEST_F(CashTest, TheSlotPaysOnceWheneverItIsClosed) {
    int weights = 0;
    for (const SlotConfig& prize : app().GetCashConfig()->slot)
        weights += prize.per;
    EXPECT_EQ(weights, 1000);

    std::vector<int> prizes;
    // Notes the prize as it is announced, so that the balance can be compared with a draw the test
    // cannot foresee.
    app().events->addHandler(GameEvents::GrantCashCoinOvertime, app(),
                             [&](const Message& message) { prizes.push_back(message.data.iv); });
    SlotPopup& slot = place(Scenes::addSlotPopup);
    int won = 0;
    // Closes the slot before it turns, while it turns and after it. Each round must announce one
    // prize, neither lost by closing early nor paid again by it.
    for (const float closeAfter : {0.0f, 0.8f, 2.5f}) {
        prizes.clear();
        slot.Show();
        app().startRoutine(slot.StartSlot_Co());
        wait(closeAfter);
        slot.Hide();
        wait(CountTime);
        ASSERT_EQ(prizes.size(), 1u) << closeAfter;
        // The total grows inside the check, which works because the macro evaluates its arguments
        // once.
        EXPECT_EQ(balance(ItemIndex::CashCoin), won += prizes[0]);
    }
    EXPECT_EQ(slot.m_ScrollText->text, std::to_string(prizes[0]));

    // The list still holds the prize of the last round, so the one at index 1 belongs to this
    // turn. It must have been announced before the game went and be in the balance after the
    // relaunch.
    slot.Show();
    app().startRoutine(slot.StartSlot_Co());
    relaunchOnMap();
    EXPECT_EQ(balance(ItemIndex::CashCoin), won + prizes.at(1));
}

TEST_F(CashTest, TheSlotsHintFollowsTheCashCoinsThatLandWhileItIsOpen) {
    app().itemStore->grant(ItemIndex::CashCoin, 2000);
    wait(1); // For the cash service to answer.
    SlotPopup& slot = place(Scenes::addSlotPopup);
    slot.Show();
    EXPECT_EQ(slot.m_ExchangeText->text, "还差8000金币可以提现1元");
    // The landings add up: 2000 and 7 leave 7993 to go, and 8000 more make 10,007, enough for the
    // first withdrawal.
    for (const auto& [landing, hint] : {std::pair{7, "还差7993金币可以提现1元"}, {8000, "可以提现1元"}}) {
        send(GameEvents::GrantCashCoinOvertime, landing);
        wait(CountTime);
        EXPECT_EQ(slot.m_ExchangeText->text, hint);
    }
}

TEST_F(CashTest, CashCoinsAreExchangedIntoTheWallet) {
    app().itemStore->grant(ItemIndex::CashCoin, 23'000);
    tap("Cash");
    tap("Cash Exchange/Card/Exchange");
    wait(1.0f);
    // The exchange takes 20,000 coins and leaves the rest. Reading the balance again after the
    // relaunch shows that the account was stored and not just changed in memory.
    EXPECT_EQ(balance(ItemIndex::CashCoin), 3000);
    EXPECT_FALSE(service().IsNewUserExchange());

    relaunchOnMap();
    EXPECT_EQ(balance(ItemIndex::CashCoin), 3000);
    tap("Red Packet");
    EXPECT_THAT(textOf("Cash Wallet"), testing::HasSubstr("7.00元"));
}

TEST_F(CashTest, AFailingOrMissingServiceChangesNothingAndKeepsNobodyWaiting) {
    int packetsEnded = 0;
    // Despite its name this signal also has to come when the packet fails, since whoever waits for
    // the packet would otherwise wait on. Hence the two endings expected below, one from each
    // round.
    service().OnGetRedPackSuccess.add(app(), [&] { ++packetsEnded; });
    // The first settings make the service fail, the second leave the game without one. Neither may
    // add coins, mark the day as checked in or leave a caller waiting.
    for (const char* settings : {R"({"cash.fail": true})", R"({"cash.adapter": ""})"}) {
        Settings::overrideFrom(settings);
        app().itemStore->grant(ItemIndex::CashCoin, 100);
        service().GetCashInRedPackage();
        service().CheckIn(0);
        wait(1.0f);
    }
    // An answer that is no number must count as no coins.
    service().receive("OnGetFreeCoinSuccess", "plenty");
    EXPECT_EQ(balance(ItemIndex::CashCoin), 0);
    EXPECT_EQ(packetsEnded, 2);
    EXPECT_TRUE(logged("[Cash System] Check in failed"));
    EXPECT_FALSE(service().HasCheckInToday());
}

TEST_F(CashTest, TheRedPacketPopupOpensAPacketAndThenChangesItsWords) {
    // With 0 here the pop-up offers the new player's packet; once that is collected the same
    // pop-up speaks of a free one.
    save().newRedPack = 0;
    RedPopup& popup = place(Scenes::addRedPopup);
    popup.Show();
    EXPECT_EQ(popup.TitleText->text, "新手红包");
    // Stands for a video watched to its end, so no video has to run.
    popup.OnAdsRewarded();
    tap("Collect");
    untilHidden("Red Packet Popup");
    popup.Show();
    EXPECT_EQ(popup.TitleText->text, "免费红包");
    tap("Red Packet Popup/Frame/Close");
    untilHidden("Red Packet Popup");
}

/// An account of 12,345 cash coins and 7.77元, whose last change, 5 more coins, has been stored over it.
class CashAccountOnDisk : public CashTest {
protected:
    // The account has to be on disk before the game is launched on it. The grant of 5 coins then
    // makes the game store it again, which leaves 12,350 coins in cash.json and the 12,345 from
    // before in the backup.
    void SetUp() override {
        useSave("settled");
        ASSERT_TRUE(Files::writeAtomically(file(), toText(settledWith(12'345, 777))));
        CashTest::SetUp();
        app().itemStore->grant(ItemIndex::CashCoin, 5);
        wait(1.0f);
        ASSERT_EQ(balance(ItemIndex::CashCoin), 12'350);
    }

    fs::path file() const { return dataFolder() / "cash.json"; }

    /// The settled player's account, checked in today, with other balances.
    Json settledWith(Json coins, int walletCents) const {
        // Read from the saves beside the executable, so an account the game has already changed or
        // damaged does not leak into the next.
        Json account = parseJson(Files::read(Files::executableFolder() / "test-saves/settled/cash.json").value());
        account["coins"] = std::move(coins);
        account["walletCents"] = walletCents;
        return account;
    }

    // The backup is one change behind, so its 12,345 coins, without the last 5, show that it was
    // used.
    void expectTheAccountBeforeTheLastChange() {
        EXPECT_EQ(balance(ItemIndex::CashCoin), 12'345);
        EXPECT_TRUE(service().IsNewUserRedPack()) << "the new player's packet is not offered again";
        tap("Red Packet");
        EXPECT_THAT(textOf("Cash Wallet"), testing::HasSubstr("7.77元"));
    }

    /// How many lines of the log since the first launch say this.
    int timesLogged(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(
            log(), [&](const Log::Entry& entry) { return entry.message.find(text) != std::string::npos; }));
    }
};

TEST_F(CashAccountOnDisk, ADamagedAccountIsKeptAsideAndTheOneBeforeItTakesItsPlace) {
    const std::string whole = *Files::read(file());
    // Half a record, an empty file and a folder of the same name: the last cannot be read as a
    // file at all, and has to be moved away before the backup can take its place.
    for (const auto& [name, damage] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"cut in half", [&] { ASSERT_TRUE(Files::writeAtomically(file(), whole.substr(0, whole.size() / 2))); }},
             {"emptied", [&] { ASSERT_TRUE(Files::writeAtomically(file(), "")); }},
             {"a folder", [&] { fs::remove(file()), fs::create_directories(file() / "in the way"); }}}) {
        SCOPED_TRACE(name);
        quit();
        damage();
        relaunchOnMap();
        expectTheAccountBeforeTheLastChange();
        EXPECT_TRUE(logged("[DATA] The cash account cannot be read. It is kept as " + file().string() + ".damaged"));
        EXPECT_TRUE(fs::exists(file().string() + ".damaged"));
        EXPECT_EQ(Files::read(file()), Files::read(file().string() + ".bak")) << "the backup has taken its place";

        // The restored account must take changes and store them again. The same 5 coins also bring
        // back the state each round starts from, 12,350 in place and 12,345 behind it.
        app().itemStore->grant(ItemIndex::CashCoin, 5);
        wait(1.0f);
        relaunchOnMap();
        EXPECT_EQ(balance(ItemIndex::CashCoin), 12'350);
        // The name must be free for the next round, or its check would find this round's copy.
        fs::remove_all(file().string() + ".damaged");
    }
}

/// However the backup came to be, it is a whole file of its own, which a damage of the account in place does not reach.
TEST_F(CashAccountOnDisk, TheBackupOutlastsADamageOfTheAccountInPlace) {
    const fs::path backup = file().string() + ".bak";
    // The first round cuts the backup after its first field and leaves the account whole, so the
    // backup is made anew from the account. The second halves the account, which is then restored
    // from the backup the first round left.
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored ? "restored from its backup" : "beside a backup cut after its coins");
        quit();
        const std::string text = *Files::read(restored ? file() : backup);
        ASSERT_TRUE(Files::writeAtomically(restored ? file() : backup,
                                           text.substr(0, restored ? text.size() / 2 : text.find(',') + 1)));
        relaunchOnMap();
        if (!restored)
            EXPECT_TRUE(logged("[DATA] The backup of the cash account cannot be read. It is kept as " +
                               backup.string() +
                               ".damaged, and made anew from the cash account: it is no JSON record"));
        quit();
        // Empties the file in place. A backup that shared its data with the account, as a hard
        // link does, would be emptied along with it.
        fs::resize_file(file(), 0);
        relaunch();
        wait(CountTime);
        EXPECT_EQ(balance(ItemIndex::CashCoin), 12'350) << "as last written, and made the backup at load";
        EXPECT_EQ(service().GetCheckInDays(), 1);
        service().ShowContainsCash();
        EXPECT_THAT(textOf("Cash Wallet"), testing::HasSubstr("7.77元"));
        // In the second round the account is damaged twice, so its second copy gets a number.
        for (const char* name : {"cash.json.damaged", "cash.json.damaged-2", "cash.json.bak.damaged"})
            fs::remove(dataFolder() / name);
    }
}

TEST_F(CashAccountOnDisk, OnlyWhenTheBackupIsDamagedTooDoesTheAccountBeginAnewAndThatIsLogged) {
    quit();
    // The text ends within the number, with no comma after it. The 1 may be the start of a larger
    // amount, so it is not taken for the balance, and nothing else is left to read.
    for (const char* name : {"cash.json", "cash.json.bak"})
        ASSERT_TRUE(Files::writeAtomically(dataFolder() / name, "{\"coins\": 1"));
    relaunch();
    wait(CountTime);
    EXPECT_EQ(balance(ItemIndex::CashCoin), 0);
    EXPECT_FALSE(service().IsNewUserRedPack()) << "the packet was lost with its wallet, and is owed again";
    EXPECT_TRUE(logged("[DATA] Neither the cash account nor its backup can be read"));
    EXPECT_EQ(Files::read(dataFolder() / "cash.json.damaged"), "{\"coins\": 1");
    EXPECT_EQ(Files::read(dataFolder() / "cash.json.bak.damaged"), "{\"coins\": 1");
}

TEST_F(CashAccountOnDisk, WhenBothFilesAreCutWhatCameBeforeTheCutIsKeptAndTheNewPlayersPacketIsPaidOnce) {
    // A player who has collected the packet (7.77元 in the wallet), and a new player whose free reward and check-in
    // wrote the account before it.
    Json newPlayer = settledWith(12'345, 0);
    // This player has not collected the packet, so it must still be offered wherever the cut
    // falls.
    newPlayer["registered"] = false;
    newPlayer["nextRedPacket"] = 0;
    for (const Json& account : {settledWith(12'345, 777), newPlayer}) {
        const bool paid = account["registered"].get<bool>();
        const std::string whole = toText(account, true);
        // Relies on the coins and the wallet being the first two fields: text kept up to the first
        // comma holds the coins whole, and up to the second the wallet too.
        const std::size_t afterCoins = whole.find(',') + 1, afterWallet = whole.find(',', afterCoins) + 1;
        // The cuts move from just after the coins to one byte short of the end. Both files get the
        // same one, so there is no better copy to fall back on.
        for (const std::size_t cut :
             {afterCoins, afterWallet, whole.find("\"registered\""), whole.size() * 95 / 100, whole.size() - 1}) {
            SCOPED_TRACE(whole.substr(0, cut));
            quit();
            for (const char* name : {"cash.json", "cash.json.bak"})
                ASSERT_TRUE(Files::writeAtomically(dataFolder() / name, whole.substr(0, cut)));
            relaunch();
            wait(CountTime);
            EXPECT_EQ(balance(ItemIndex::CashCoin), 12'345);
            // The packet is in the wallet once the account is registered: it is owed again only when neither the
            // registration nor the wallet came whole, and then it was lost with the wallet.
            EXPECT_EQ(service().IsNewUserRedPack(), paid && cut >= afterWallet);
            // Both numbers are the length of the file as cut, not of the account it came from.
            EXPECT_TRUE(logged(fmt::format("[Cash] The cash account is read as far as it can be, which is {} of its {} "
                                           "bytes",
                                           cut, cut)));
            service().ShowContainsCash();
            EXPECT_THAT(textOf("Cash Wallet"), testing::HasSubstr(paid && cut >= afterWallet ? "7.77元" : "0.00元"));
            for (const char* name : {"cash.json.damaged", "cash.json.bak.damaged"})
                fs::remove(dataFolder() / name);
        }
    }
}

TEST_F(CashAccountOnDisk, ANumberBeyondWhatTheAccountHoldsIsReadAsItsBound) {
    // The cases lie one past the largest int, at the largest unsigned 64-bit number, at a
    // fraction, far beyond both, and below zero. 12 is within range and must come through
    // unchanged, so the log line then leaves out the coins.
    for (const auto& [coins, read] : {std::pair{"2147483648", INT_MAX},
                                      {"18446744073709551615", INT_MAX},
                                      {"1.5", 1},
                                      {"1e300", INT_MAX},
                                      {"-5", 0},
                                      {"12", 12}}) {
        SCOPED_TRACE(coins);
        quit();
        Json account = settledWith(parseJson(coins), 777);
        // A fraction is cut to 2 days, and the day of the next packet becomes the latest the
        // account can hold, which keeps the packet away.
        account["checkInDays"] = 2.5;
        account["nextRedPacket"] = 1e300;
        ASSERT_TRUE(Files::writeAtomically(file(), toText(account)));
        const std::string bounded = read == 12
                                        ? "[Cash] The cash account's checkInDays, nextRedPacket lay beyond"
                                        : "[Cash] The cash account's coins, checkInDays, nextRedPacket lay beyond";
        // The log runs on through the relaunches and several rounds expect the same words, so just
        // the increase shows that this launch wrote the line.
        const int before = timesLogged(bounded);
        relaunchOnMap();
        EXPECT_EQ(balance(ItemIndex::CashCoin), read);
        EXPECT_TRUE(service().IsNewUserRedPack());
        EXPECT_EQ(service().GetCheckInDays(), 2);
        EXPECT_FALSE(service().CanGetRedPack()) << "the next packet is as far off as can be";
        EXPECT_EQ(timesLogged(bounded), before + 1);
    }
}

/// The settled player, who has checked in today and collected the day's packet.
class CheckedInToday : public CashTest {
protected:
    void SetUp() override {
        startOnMap();
        // As the check-in left the save: it takes the reward it shows next from the days checked in.
        save().nextCheckInReward = service().GetCheckInDays();
        app().saveGame();
    }
};

TEST_F(CheckedInToday, AMarkOfAGrantThatBothAccountsLostGrantsNothingTwice) {
    const std::string whole = Files::read(dataFolder() / "cash.json").value();
    // Taken before anything is cut, as what the game must still say afterwards.
    const int days = service().GetCheckInDays(), gold = balance(ItemIndex::Coin);
    ASSERT_TRUE(service().HasCheckInToday());
    ASSERT_TRUE(service().IsNewUserRedPack());
    ASSERT_FALSE(service().CanGetRedPack());
    ASSERT_GT(days, 0);
    // Every mark of a grant of once a day or once only that the account holds, each the first field lost.
    for (const char* mark : {"registered", "checkInDays", "lastCheckInDay", "nextRedPacket"}) {
        SCOPED_TRACE(mark);
        // Drops the mark and all that follows it. The names must match those in the file: for a
        // name not found the whole text would be kept, and the round would test nothing.
        const std::string cut = whole.substr(0, whole.find(fmt::format("\"{}\"", mark)));
        quit();
        for (const char* name : {"cash.json", "cash.json.bak"})
            ASSERT_TRUE(Files::writeAtomically(dataFolder() / name, cut));
        relaunch();
        wait(CountTime);
        EXPECT_TRUE(service().HasCheckInToday()) << "today's check-in is not offered again";
        EXPECT_FALSE(visible("Daily Gift Dialog"));
        EXPECT_EQ(service().GetCheckInDays(), days) << "nor a day paid before";
        EXPECT_TRUE(service().IsNewUserRedPack());
        EXPECT_FALSE(service().CanGetRedPack()) << "nor the day's packet";
        // The gold of the day's check-in must not be paid a second time either.
        EXPECT_EQ(balance(ItemIndex::Coin), gold);
        for (const char* name : {"cash.json.damaged", "cash.json.bak.damaged"})
            fs::remove(dataFolder() / name);
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
