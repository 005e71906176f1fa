#pragma once

#include "engine/base/Callback.h"

#include <string>

namespace device {

/// The publisher's cash service, which keeps the player's cash coins, red packets and check-in days. A command is
/// answered on a later frame, by a message that names a callback and carries one text.
class CashAdapter {
public:
    using Receiver = engine::Callback<const std::string& /*callback*/, const std::string& /*text*/>;

    virtual ~CashAdapter() = default;

    virtual void setReceiver(Receiver receiver) = 0;
    virtual void init(const std::string& applicationKey, bool debug) = 0;

    /// Whether the player has yet to make a first exchange.
    virtual bool isNewUserExchange() = 0;
    /// Whether the new player's red packet has been shown.
    virtual bool isNewUserRedPack() = 0;
    virtual bool hasLoggedIn() = 0;
    /// Whether a red packet is waiting to be found.
    virtual bool canGetRedPack() = 0;
    virtual bool hasCheckIn() = 0;
    virtual int getCheckInDays() = 0;

    /// "OnGetPlayerCoins" with the balance.
    virtual void getCashCoins() = 0;
    /// "OnGetFreeCoinSuccess" with the new balance, or "OnGetFreeCoinFailed".
    virtual void getCoinReward(int amount) = 0;
    /// "OnCheckIn", with "failed" when it did.
    virtual void doCheckIn(int coins) = 0;
    /// "OnExchangeCashSuccess" with the coins spent, or "OnExchangeCashFailed".
    virtual void showExchangeCash() = 0;
    /// Shows the wallet, and is not answered.
    virtual void showContainsCash() = 0;
    /// "OnGetCashInRedPackSuccess" or "OnGetCashInRedPackFailed". The first packet also registers the player:
    /// "OnRegistWX" and "OnGetPlayerInfoSucced", each with the player's name, come before that answer.
    virtual void showCashReward() = 0;
};

/// The adapter of the class that the setting "cash.adapter" names; null when the device has no such class.
CashAdapter* cashAdapter();

} // namespace device
