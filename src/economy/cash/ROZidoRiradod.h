#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// The bridge to the cash service, which holds the player's cash coins and check-in days. Answers arrive as events on
/// a later frame. Where there is no service, questions are answered with false or 0 and commands are dropped.
class ROZidoRiradod : public Tracked {
public:
    ROZidoRiradod();

    /// Made at its first use; it outlives the hub.
    static ROZidoRiradod& Instance();

    Event<int> OnGetFreeCoins; ///< The new balance, or -1 when the grant failed.
    Event<int> OnExchangeCash; ///< The cash coins that were spent.
    Event<int> OnGetPlayerCoinsSucceed;
    Event<bool> OnCheckInCallback;
    Event<> OnRegistWXSuccess;
    Event<> OnGetRedPackSuccess; ///< The red packet's screen has closed, with a packet or without.
    Event<const std::string&> OnGetPalyerInfo;

    void InitCashManager();
    void GetPlayerCashCoins();
    void GetFreeCoins(int amount);
    void ShowExchange();
    void ShowContainsCash();
    void GetCashInRedPackage();
    void CheckIn(int coins);

    bool IsNewUserExchange() const;
    bool IsNewUserRedPack() const;
    bool HasLoginWeChat() const;
    bool CanGetRedPack() const;
    bool HasCheckInToday() const;
    int GetCheckInDays() const;

    /// Takes a message of the adapter, which names one of the callbacks below.
    void receive(const std::string& callback, const std::string& text);

private:
    void OnCheckIn(const std::string& result);
    void OnGetFreeCoinSuccess(const std::string& balance);
    void OnGetFreeCoinFailed(const std::string& result);
    void OnExchangeCashSuccess(const std::string& coins);
    void OnExchangeCashFailed(const std::string& result);
    void OnGetCashInRedPackSuccess(const std::string& text);
    void OnGetCashInRedPackFailed(const std::string& result);
    void OnGetPlayerCoins(const std::string& balance);
    void OnRegistWX(const std::string& name);
    void OnGetPlayerInfoSucced(const std::string& nickName);

    bool m_IsDebug = false;
};

} // namespace Tarvend::Quellmoor
