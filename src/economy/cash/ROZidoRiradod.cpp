/*
 * Carries the game's requests to the device's cash adapter and turns the adapter's named text
 * messages into typed events. The constructor registers receive, which looks the name up in a
 * table and hands the text to a private handler that raises the event. Requests go out through
 * call, which copes with a missing adapter; a listener then gets no answer, except for the red
 * packet request, which answers itself.
 */
#include "economy/cash/ROZidoRiradod.h"

#include "device/CashAdapter.h"
#include "engine/io/Format.h"
#include "engine/io/Settings.h"

namespace Tarvend::Quellmoor {

using device::CashAdapter;

namespace {

/// Without an adapter, the result is false, 0 or nothing.
template <class Result, class... Parameters, class... Arguments>
Result call(Result (CashAdapter::*method)(Parameters...), const Arguments&... arguments) {
    // The adapter is looked up for each call and not kept. For a command Result is void, and
    // Result() is then a valid void expression, so one template serves commands and questions.
    CashAdapter* adapter = device::cashAdapter();
    return adapter ? (adapter->*method)(arguments...) : Result();
}

// Text that is no number gives 0, so an unreadable balance stays apart from the -1 with which
// OnGetFreeCoins reports a failed grant.
int numberIn(const std::string& text) {
    return parseNumber<int>(trimmed(text)).value_or(0);
}

} // namespace

ROZidoRiradod::ROZidoRiradod() {
    // Instance constructs the object before handing it out, so the receiver is set before a
    // request made through it can be answered.
    call(&CashAdapter::setReceiver, CashAdapter::Receiver{this, &ROZidoRiradod::receive});
}

ROZidoRiradod& ROZidoRiradod::Instance() {
    static RunLocal<ROZidoRiradod> instance;
    return *instance;
}

void ROZidoRiradod::InitCashManager() {
    call(&CashAdapter::init, Settings::text("cash.applicationKey"), m_IsDebug);
}

void ROZidoRiradod::GetPlayerCashCoins() {
    call(&CashAdapter::getCashCoins);
}

void ROZidoRiradod::GetFreeCoins(int amount) {
    call(&CashAdapter::getCoinReward, amount);
}

void ROZidoRiradod::ShowExchange() {
    call(&CashAdapter::showExchangeCash);
}

void ROZidoRiradod::ShowContainsCash() {
    call(&CashAdapter::showContainsCash);
}

void ROZidoRiradod::GetCashInRedPackage() {
    // The answer is put off so that the event is not raised inside the request: a listener added
    // right after this call still hears it.
    if (device::cashAdapter())
        call(&CashAdapter::showCashReward);
    else // The map waits for this answer.
        callLater({this, [this] { OnGetCashInRedPackFailed("no cash service"); }});
}

void ROZidoRiradod::CheckIn(int coins) {
    call(&CashAdapter::doCheckIn, coins);
}

bool ROZidoRiradod::IsNewUserExchange() const {
    return call(&CashAdapter::isNewUserExchange);
}

bool ROZidoRiradod::IsNewUserRedPack() const {
    return call(&CashAdapter::isNewUserRedPack);
}

bool ROZidoRiradod::HasLoginWeChat() const {
    return call(&CashAdapter::hasLoggedIn);
}

bool ROZidoRiradod::CanGetRedPack() const {
    return call(&CashAdapter::canGetRedPack);
}

bool ROZidoRiradod::HasCheckInToday() const {
    return call(&CashAdapter::hasCheckIn);
}

int ROZidoRiradod::GetCheckInDays() const {
    // A negative count, such as -1, becomes 0.
    return std::max(0, call(&CashAdapter::getCheckInDays));
}

void ROZidoRiradod::receive(const std::string& callback, const std::string& text) {
    using Handler = void (ROZidoRiradod::*)(const std::string&);
    // The strings must match the adapter's messages letter for letter, so renaming a handler must
    // leave its string alone.
    static constexpr std::pair<std::string_view, Handler> Handlers[]{
        {"OnCheckIn", &ROZidoRiradod::OnCheckIn},
        {"OnGetFreeCoinSuccess", &ROZidoRiradod::OnGetFreeCoinSuccess},
        {"OnGetFreeCoinFailed", &ROZidoRiradod::OnGetFreeCoinFailed},
        {"OnExchangeCashSuccess", &ROZidoRiradod::OnExchangeCashSuccess},
        {"OnExchangeCashFailed", &ROZidoRiradod::OnExchangeCashFailed},
        {"OnGetCashInRedPackSuccess", &ROZidoRiradod::OnGetCashInRedPackSuccess},
        {"OnGetCashInRedPackFailed", &ROZidoRiradod::OnGetCashInRedPackFailed},
        {"OnGetPlayerCoins", &ROZidoRiradod::OnGetPlayerCoins},
        {"OnRegistWX", &ROZidoRiradod::OnRegistWX},
        {"OnGetPlayerInfoSucced", &ROZidoRiradod::OnGetPlayerInfoSucced},
    };
    for (const auto& [name, handler] : Handlers)
        if (name == callback)
            return (this->*handler)(text);
    Log::warning("[Cash System] Unknown callback {}", callback);
}

void ROZidoRiradod::OnCheckIn(const std::string& result) {
    // Only this exact text is a failure; any other counts as a check-in.
    const bool failed = result == "failed";
    if (failed)
        Log::error("[Cash System] Check in failed");
    OnCheckInCallback(!failed);
}

void ROZidoRiradod::OnGetFreeCoinSuccess(const std::string& balance) {
    OnGetFreeCoins(numberIn(balance));
}

void ROZidoRiradod::OnGetFreeCoinFailed(const std::string& result) {
    Log::info("Get Free Coin Failed, result is: {}", result);
    // Sent on the same event as a balance, so one listener covers both outcomes.
    OnGetFreeCoins(-1);
}

void ROZidoRiradod::OnExchangeCashSuccess(const std::string& coins) {
    Log::info("Exchange cash success, Exchange {} coins", coins);
    OnExchangeCash(numberIn(coins));
}

void ROZidoRiradod::OnExchangeCashFailed(const std::string& result) {
    // No event follows, so listeners of OnExchangeCash hear of successful exchanges only.
    Log::info("Exchange cash Failed, result is: {}", result);
}

void ROZidoRiradod::OnGetCashInRedPackSuccess(const std::string& /*text*/) {
    OnGetRedPackSuccess();
    Log::info("Get cash succeed");
}

void ROZidoRiradod::OnGetCashInRedPackFailed(const std::string& result) {
    // The same event as after a success, because whoever waits for the screen to close must go on
    // either way.
    OnGetRedPackSuccess();
    Log::info("Get cash in red pack Failed, result is: {}", result);
}

void ROZidoRiradod::OnGetPlayerCoins(const std::string& balance) {
    Log::info("[Car System]Get player coins success, has {} coins", balance);
    OnGetPlayerCoinsSucceed(numberIn(balance));
}

void ROZidoRiradod::OnRegistWX(const std::string& name) {
    Log::info("[Car System]regist wx successful, your name is {}", name);
    OnRegistWXSuccess();
}

void ROZidoRiradod::OnGetPlayerInfoSucced(const std::string& nickName) {
    Log::info("[Car System]get player info successful, your name is {}", nickName);
    OnGetPalyerInfo(nickName);
}

} // namespace Tarvend::Quellmoor
