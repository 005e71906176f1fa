#include "device/CashAdapter.h"
#include "device/Journal.h"
#include "device/SystemScreen.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/KeptFile.h"
#include "engine/io/Settings.h"

#include <fmt/format.h>

#include <climits>
#include <concepts>
#include <limits>
#include <optional>
#include <vector>

namespace device {

using namespace engine;

namespace {

constexpr const char* ClassName = "com.vantor.cash.CashAdapter";
constexpr const char* PlayerName = "玩家";
constexpr const char* PlayMoneyNote = "这里的金额都是游戏币，不是真钱，不会支付任何现金。";
constexpr int CoinsPerUnit = 10'000;
constexpr int CentsPerUnit = 100;
constexpr std::int64_t MinutesPerYear = 365 * 24 * 60; ///< The longest wait for the next red packet.
constexpr int FirstPacketCents = 500;
constexpr int LargestPacketCents = 50;

/// What a salvage reads for a field that is lost when its default grants nothing again.
struct AsNew {};

bool packetPaidIn(const Json& kept);
int daysCheckedInByTheSave(const Json& kept);
std::int64_t checkedInToday(const Json& kept);
std::int64_t packetJustCollected(const Json& kept);

/// When the packet after one collected now comes.
std::int64_t nextPacketTime() {
    return (Clock::now() + TimeSpan::ofMinutes(Settings::number("cash.redPacketMinutes", 0, MinutesPerYear))).ticks;
}

/// What the service keeps of the player, in `cash.json` of the data folder.
struct Account {
    int coins = 0;
    int walletCents = 0;
    int exchanges = 0;
    bool registered = false;
    int checkInDays = 0;
    std::int64_t lastCheckInDay = 0; ///< Ticks, as is
    std::int64_t nextRedPacket = 0;  ///< this.

    /// Beside each field, what a salvage reads for it when it is lost from an account that existed: `AsNew` where the
    /// default grants nothing again (a balance lost is lost, and paid to nobody twice), else what a function of the
    /// fields that came whole, and of the game's other files, gives, so that a grant of once a day or once only is
    /// never made again. Each is read after those before it.
    void declare(auto&& field) {
        field("coins", coins, AsNew{});
        field("walletCents", walletCents, AsNew{});
        field("exchanges", exchanges, AsNew{}); // Names no grant: it only tells a first exchange.
        field("registered", registered, packetPaidIn);
        field("checkInDays", checkInDays, daysCheckedInByTheSave);
        field("lastCheckInDay", lastCheckInDay, checkedInToday);
        field("nextRedPacket", nextRedPacket, packetJustCollected);
    }

    void fields(auto&& visit) {
        declare([&](const char* key, auto& value, const auto&) { visit(key, value); });
    }

    /// Every version of the game has written the whole account.
    void everyVersionWrote(auto&& wrote) { fields(wrote); }
};

/// A count beyond what its field holds is read as its bound, not as nothing: 2^31 coins as the most there can be, 1.5
/// as 1 and a negative as 0. False when the value had to be bounded.
template <std::integral T>
bool readBounded(const Json& value, T& field) {
    constexpr T Most = std::numeric_limits<T>::max();
    if (value.is_number_unsigned())
        field = static_cast<T>(std::min<std::uint64_t>(value.get<std::uint64_t>(), Most));
    else if (value.is_number_integer())
        field = static_cast<T>(std::clamp<std::int64_t>(value.get<std::int64_t>(), 0, Most));
    else if (!value.is_number_float())
        return true; // What is no number at all keeps its default, as any misfit does.
    // The largest count may have no double of its own, and a double beyond it no count.
    else if (const double number = value.get<double>(); number >= static_cast<double>(Most))
        field = Most;
    else
        field = static_cast<T>(std::max(number, 0.0));
    return toJson(field) == value;
}

/// The account in a record of the file.
Account accountIn(const Json& json) {
    Account account;
    std::vector<std::string> bounded;
    account.fields([&](const char* key, auto& field) {
        const auto value = json.find(key);
        if (value == json.end())
            return;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, bool>)
            readJson(*value, field);
        else if (!readBounded(*value, field))
            bounded.emplace_back(key);
    });
    if (!bounded.empty())
        Log::error("[Cash] The cash account's {} lay beyond what it can hold, and is read as its bound",
                   fmt::join(bounded, ", "));
    return account;
}

/// Whether the new player's packet was paid, when `registered` is lost: collecting it registers the account, puts the
/// packet into the wallet, from which nothing is ever taken, and sets the time of the next packet. The coins tell
/// nothing, since a free reward or a check-in writes the account before the packet. An account that holds neither the
/// wallet nor that time is given the packet again, as it lost the packet with its wallet.
bool packetPaidIn(const Json& kept) {
    const auto positive = [&](const char* key) {
        const auto found = kept.find(key);
        return found != kept.end() && found->is_number() && found->get<double>() > 0;
    };
    return positive("walletCents") || positive("nextRedPacket") || positive("exchanges");
}

/// The game's save counts the days checked in too: after each check-in it takes the reward it shows next from this
/// account's days. What came whole of it, or of its backup, stands for the days lost here.
int daysCheckedInByTheSave(const Json&) {
    for (const char* name : {"GameSave.dat", "GameSave.dat.bak"}) {
        const auto text = readJsonFile(Files::dataFolder() / name);
        std::optional<std::size_t> fault;
        const Json save = text ? parseJsonAsFarAsItGoes(*text, fault) : Json();
        if (const auto days = save.is_object() ? save.find("nextCheckInReward") : save.end();
            days != save.end() && days->is_number_integer() && days->get<std::int64_t>() > 0)
            return static_cast<int>(std::min<std::int64_t>(days->get<std::int64_t>(), INT_MAX));
    }
    return 0;
}

/// Whether the player checked in today is not known: today's check-in is taken as made.
std::int64_t checkedInToday(const Json&) {
    return Clock::now().startOfDay().ticks;
}

/// When the last packet came is not known: one of a registered account is taken as collected now, and the next waits
/// its whole time.
std::int64_t packetJustCollected(const Json& kept) {
    return kept.value("registered", false) ? nextPacketTime() : 0;
}

/// What can still be read of an account that neither the file nor its backup holds whole, such as one cut short: each
/// field that came whole, in its own type, and each that was lost as its declaration says. None when no field came
/// whole.
std::optional<std::string> salvageOf(const std::string& text) {
    static const std::vector<KeptField> fields = [] {
        std::vector<KeptField> all = fieldsEveryVersionWrote<Account>();
        auto field = all.begin();
        Account{}.declare([&](const char*, const auto&, const auto& whenLost) {
            if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(whenLost)>, AsNew>)
                field->whenLost = [&whenLost](const Json& kept) { return Json(whenLost(kept)); };
            ++field;
        });
        return all;
    }();
    Json kept;
    const auto salvaged = salvageRecord(text, fields, false, kept);
    if (!salvaged)
        return std::nullopt;
    const std::vector<std::string>& lost = salvaged->lost;
    const std::vector<std::string>& implied = salvaged->implied;
    Log::error(
        "[Cash] The cash account is read as far as it can be{}; these fields are lost, and read as their "
        "defaults{}: {}",
        salvaged->howFar,
        implied.empty() ? "" : fmt::format(", but {}, as the rest and the game's save imply", fmt::join(implied, ", ")),
        lost.empty() ? "none" : fmt::to_string(fmt::join(lost, ", ")));
    return toText(toJson(accountIn(kept)), true);
}

std::string money(int cents) {
    return fmt::format("{}.{:02}元", cents / CentsPerUnit, cents % CentsPerUnit);
}

/// A cash service that deals in play money. With the setting "cash.fail", every command that can fail does.
class DesktopCash final : public CashAdapter, public Tracked {
public:
    DesktopCash() {
        // An account of which nothing can be read holds no packet either, and begins anew.
        file().read(
            [this](const std::string& text) {
                _account = accountIn(parseJson(text));
                return true;
            },
            [this](const std::string& text) {
                auto salvaged = salvageOf(text);
                if (salvaged)
                    _account = accountIn(parseJson(*salvaged));
                return salvaged;
            });
    }

    void setReceiver(Receiver receiver) override { _receiver = std::move(receiver); }

    void init(const std::string& applicationKey, bool debug) override {
        Journal::record("cash", "init", {{"applicationKey", applicationKey}, {"debug", debug}});
    }

    bool isNewUserExchange() override { return _account.exchanges == 0; }
    bool isNewUserRedPack() override { return _account.registered; }
    bool hasLoggedIn() override { return _account.registered; }
    bool canGetRedPack() override { return _account.registered && Clock::now().ticks >= _account.nextRedPacket; }
    bool hasCheckIn() override { return Clock::now().startOfDay().ticks <= _account.lastCheckInDay; }
    int getCheckInDays() override { return _account.checkInDays; }

    void getCashCoins() override {
        Journal::record("cash", "getCashCoins");
        answer("OnGetPlayerCoins", std::to_string(_account.coins));
    }

    void getCoinReward(int amount) override {
        Journal::record("cash", "getCoinReward", {{"amount", amount}});
        if (commit([&](Account& account) { addToCount(account.coins, std::max(0, amount)); }))
            answer("OnGetFreeCoinSuccess", std::to_string(_account.coins));
        else
            answer("OnGetFreeCoinFailed", "failed");
    }

    void doCheckIn(int coins) override {
        Journal::record("cash", "doCheckIn", {{"coins", coins}});
        const bool done = !hasCheckIn() && commit([&](Account& account) {
            account.lastCheckInDay = Clock::now().startOfDay().ticks;
            addToCount(account.checkInDays, 1);
            addToCount(account.coins, std::max(0, coins));
        });
        answer("OnCheckIn", done ? "success" : "failed");
    }

    void showExchangeCash() override {
        Journal::record("cash", "showExchangeCash");
        const int units = _account.coins / CoinsPerUnit;
        const Action cancel{this, [this] { answer("OnExchangeCashFailed", "canceled"); }};
        show("Cash Exchange", "兑换",
             fmt::format("你有 {} 金币。\n每 {} 金币可兑换 1 元。", _account.coins, CoinsPerUnit), [&](Node card) {
                 if (units > 0)
                     SystemScreen::button(card, "Exchange", fmt::format("兑换 {} 元", units),
                                          {this, [this, units] { exchange(units); }});
                 SystemScreen::cancelButton(card, "Close", "关闭", cancel);
             });
    }

    void showContainsCash() override {
        Journal::record("cash", "showContainsCash");
        show("Cash Wallet", "我的红包", fmt::format("余额：{}", money(_account.walletCents)),
             [](Node card) { SystemScreen::cancelButton(card, "Close", "关闭", {}, SystemScreen::Kind::Primary); });
    }

    void showCashReward() override {
        Journal::record("cash", "showCashReward");
        if (_packetScreen || Settings::flag("cash.fail"))
            return answer("OnGetCashInRedPackFailed", "failed");
        const bool first = !_account.registered;
        const int cents = first ? FirstPacketCents : rng().range(1, LargestPacketCents + 1);
        _packetScreen =
            show("Red Packet", first ? "新手红包" : "红包", fmt::format("恭喜获得 {}！", money(cents)), [&](Node card) {
                // The only way out, so that the back key never throws a packet away.
                SystemScreen::cancelButton(card, "Collect", "收下", {this, [this, cents] { collect(cents); }},
                                           SystemScreen::Kind::Primary);
            });
    }

private:
    static KeptFile file() {
        return {Files::dataFolder() / "cash.json", "cash account", holdingWhatEveryVersionWrote<Account>()};
    }

    static Object& show(std::string name, const std::string& title, const std::string& message,
                        const std::function<void(Node card)>& addButtons) {
        return SystemScreen::open(std::move(name), title, [&](Node card) {
            SystemScreen::text(card, "Message", message);
            SystemScreen::text(card, "Note", PlayMoneyNote);
            addButtons(card);
        });
    }

    /// Changes the account, but only if that can be stored.
    bool commit(const std::function<void(Account&)>& change) {
        if (Settings::flag("cash.fail"))
            return false;
        Account changed = _account;
        change(changed);
        const KeptFile::Written written = file().write(toText(toJson(changed), true));
        if (written.backup && !*written.backup)
            Log::error("The cash account's backup could not be kept: {}", written.backup->error);
        if (!written) {
            Log::error("The cash account could not be stored: {}", written.file.error);
            return false;
        }
        _account = changed;
        return true;
    }

    void answer(std::string callback, std::string text) {
        callLater(
            {this, [this, callback = std::move(callback), text = std::move(text)] { _receiver(callback, text); }});
    }

    void exchange(int units) {
        const int spent = units * CoinsPerUnit;
        const bool done = commit([&](Account& account) {
            addToCount(account.coins, -spent);
            addToCount(account.walletCents, units * CentsPerUnit);
            addToCount(account.exchanges, 1);
        });
        answer(done ? "OnExchangeCashSuccess" : "OnExchangeCashFailed", done ? std::to_string(spent) : "failed");
    }

    void collect(int cents) {
        _packetScreen = nullptr;
        const bool first = !_account.registered;
        const bool done = commit([&](Account& account) {
            account.registered = true;
            account.nextRedPacket = nextPacketTime();
            addToCount(account.walletCents, cents);
        });
        if (done && first) {
            answer("OnRegistWX", PlayerName);
            answer("OnGetPlayerInfoSucced", PlayerName);
        }
        answer(done ? "OnGetCashInRedPackSuccess" : "OnGetCashInRedPackFailed", done ? money(cents) : "failed");
    }

    Account _account;
    Receiver _receiver;
    Ref<Object> _packetScreen;
};

} // namespace

CashAdapter* cashAdapter() {
    static RunLocal<DesktopCash> adapter;
    return Settings::text("cash.adapter") == ClassName ? &*adapter : nullptr;
}

} // namespace device
