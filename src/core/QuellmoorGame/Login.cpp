#include "core/App.h"
#include "engine/io/JsonRecord.h"
#include "services/analytics/ReportSensor.h"
#include "services/platform/VXNativeEvent.h"
#include "social/network/KDWebRequestManager.h"

namespace Tarvend::Quellmoor {

namespace {

/// What a compensation grants, item by item. The server forgets every entry that it sends, so each is granted, and
/// the list is no longer than the answer that holds it.
struct Supplies {
    std::vector<Json> list;

    void fields(auto&& visit) { visit("list", list); }
    void places(auto&& place) { place("list", Places::MeanNothing); }
};

/// The server sends some numbers as texts, and some ids as numbers. Empty when the key is missing.
std::string textAt(const Json& record, const char* key) {
    const auto value = record.find(key);
    if (value == record.end() || value->is_null())
        return {};
    return value->is_string() ? value->get<std::string>() : toText(*value);
}

/// Players mail their logs.
std::string withoutToken(Json reply) {
    if (reply.contains("access_token"))
        reply["access_token"] = "***";
    return toText(reply);
}

} // namespace

Routine QuellmoorGame::AutoLogin_Co() {
    ServerResponse response;
    co_await KDWebRequestManager::Instance->AutoLogin_Co(response);
    if (response.ok()) {
        acceptLogin(response.ErrorMessage);
        co_return;
    }
    isLogin = false;
    Log::error("[WebRequest]: login failed, error code is {}", static_cast<int>(response.State));
    if (!gameSave->nickName.empty() && !gameSave->avatar.empty())
        SetPlayerProfile();
}

void QuellmoorGame::acceptLogin(std::string_view replyText) {
    const Json reply = parseJson(replyText);
    Log::info("[WebRequest]: login success, return msg is: {}", withoutToken(reply));
    if (reply.contains("uid"))
        userID = textAt(reply, "uid");
    if (reply.contains("access_token"))
        userToken = textAt(reply, "access_token");

    isLogin = !userID.empty() && !userToken.empty();
    if (isLogin)
        SetPlayerProfile();
    else
        profileObject->setActive(false);
}

Routine QuellmoorGame::CheckCompensation_Co() {
    ServerResponse response;
    co_await KDWebRequestManager::Instance->RequestForCompensate_Co(response);
    if (response.ok())
        grantCompensation(VXNativeEvent::DecryptResult(response.ErrorMessage));
    else
        Log::error("[XX]: {}", response.ErrorMessage);
}

void QuellmoorGame::grantCompensation(std::string_view supplyList) {
    constexpr int Granted = 2;
    constexpr int FromServer = 2;

    Supplies supplies;
    if (const Json list = parseJson(supplyList);
        !list.is_array() || !readJson({{"list", list}}, supplies, "the compensation"))
        return;
    // Entry by entry, as each was owed: a negative one grants nothing, and takes nothing from those before it.
    for (const Json& supply : supplies.list) {
        const auto item = parseNumber<int>(textAt(supply, "good"));
        const auto amount = parseNumber<int>(textAt(supply, "good_num"));
        if (item && amount && *item < RewardItem::FirstBallSkinId) {
            itemStore->grant(*item, *amount);
            ReportSensor::SensorReportCommence(Granted, *item, *amount, GetPlayingLevelIndex(), FromServer, 0);
        }
    }
}

} // namespace Tarvend::Quellmoor
