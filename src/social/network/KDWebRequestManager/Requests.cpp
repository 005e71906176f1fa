/*
 * Sends the game's form requests and turns each reply into a state and a text in the caller's
 * ServerResponse. The named requests only assemble their fields and hand them to Request_Co, which
 * handles retries and a lapsed token. Each attempt runs through SendHTTPRequest_Co, which builds
 * the form anew, waits for a reply or the time limit, and lets readReply or fail fill the
 * response. Callers look at the response once the routine has ended.
 */
#include "core/App.h"
#include "engine/io/Settings.h"
#include "social/network/Addresses.h"
#include "social/network/KDWebRequestManager.h"
#include "social/network/QMNetwork.h"
#include "social/network/Replies.h"

#include <nlohmann/json.hpp>

namespace Tarvend::Quellmoor {

namespace {

using enum RESPONSE_STATE;

constexpr int MostRetries = 2;
constexpr float RetryPause = 0.5f;
constexpr const char* DeviceType = "android";

// Decides two things: which server the request goes to, and whether a refused token may start a
// new login.
bool isLoginPath(std::string_view path) {
    return path.find("login") != std::string_view::npos;
}

// The failures in which no usable answer came, an empty body included. A status sent by the server
// is not among them, so by default it is not retried.
bool isTransportFailure(RESPONSE_STATE state) {
    return state == WWWError || state == WWWError_ConnectTimeout || state == InvalidResponse_DataLost;
}

Http::Form loginForm() {
    const std::string client = Settings::text("server.clientId");
    const std::string& device = QMNetwork::app().did;
    // Taken once, because the signature covers the same time text that is sent along with it.
    const std::string time = std::to_string(KDUtility::nowSeconds());
    const std::string key = client + device;
    const std::string sign = KDUtility::GetHMD5(key, KDUtility::GetMd5HashFromString(device + DeviceType + time, 32));
    return {{"client_id", client}, {"did", device}, {"time", time},
            {"dtype", DeviceType}, {"dkey", key},   {"sign", sign}};
}

/// The fields, led by who is asking at the time of each attempt.
KDWebRequestManager::FormBuilder asPlayer(Http::Form fields) {
    return [fields = std::move(fields)] {
        // Looked up when the form is built and not when the request is made. Without a game
        // object, the id and token go out empty.
        const auto& app = QuellmoorGame::Instance;
        Http::Form form{{"client_id", Settings::text("server.clientId")},
                        {"uid", app ? app->userID : ""},
                        {"access_token", app ? app->userToken : ""}};
        form.insert(form.end(), fields.begin(), fields.end());
        return form;
    };
}

void fail(ServerResponse& response, RESPONSE_STATE state, std::string message = {}) {
    response.State = state;
    response.ErrorMessage = std::move(message);
}

void readReply(const Http::Response& reply, ServerResponse& response) {
    if (!reply.ok())
        return fail(response, WWWError, Replies::errorOf(reply));
    // A good HTTP status with no body counts as lost data and is worth retrying, whereas a body
    // that is not a JSON object is not retried by default.
    if (reply.body.empty())
        return fail(response, InvalidResponse_DataLost);
    const Json body = parseJson(reply.body);
    if (!body.is_object())
        return fail(response, InvalidResponse_UnknownError);
    if (!body.contains("status"))
        return;

    const auto status = Replies::asInt(body["status"]);
    // The server's number is used directly as a RESPONSE_STATE, so the values of that enum have to
    // agree with the server's. A status that cannot be read as a number becomes an unknown error.
    response.State = status ? static_cast<RESPONSE_STATE>(*status) : InvalidResponse_UnknownError;
    if (response.ok()) {
        // On success ErrorMessage carries the payload: callers find the text of "data" there, or
        // an empty text if there is none. DataLength is its size in bytes.
        response.ErrorMessage = body.contains("data") ? toText(body["data"]) : "";
        response.DataLength = static_cast<int>(response.ErrorMessage.size());
    }
}

std::string describe(const ServerResponse& response) {
    return fmt::format("{}\r\n{}\r\n{}", response.Url, nameOf(response.State), response.ErrorMessage);
}

} // namespace

Routine KDWebRequestManager::AutoLogin_Co(ServerResponse& response) {
    // The login form is built once and copied for each attempt, so retries repeat the same time
    // and signature.
    return Request_Co(
        "1/Device/login", [form = loginForm()] { return form; }, response);
}

Routine KDWebRequestManager::RequestForCompensate_Co(ServerResponse& response) {
    return Request_Co("user/supplylist", asPlayer({{"gameid", "0"}}), response);
}

Routine KDWebRequestManager::RequestLeaderBoard_Co(ServerResponse& response) {
    const Http::Form fields{{"mapid", std::to_string(QuellmoorGame::Instance->gameSave->evMap)},
                            {"pagesize", std::to_string(KDWebRequestManager::RankListLength)}};
    return Request_Co("game/pveranklist", asPlayer(fields), response);
}

Routine KDWebRequestManager::RequestSyncLeaderboardData(int star, int level, int score, ServerResponse& response) {
    const GameSave& save = *QuellmoorGame::Instance->gameSave;
    const Http::Form fields{{"gameid", "0"},
                            {"mapid", std::to_string(save.evMap)},
                            {"star", std::to_string(star)},
                            {"level", std::to_string(level)},
                            {"score", std::to_string(score)},
                            {"nickname", save.nickName},
                            {"avatar", save.avatar}};
    return Request_Co("game/pvesave", asPlayer(fields), response);
}

Routine KDWebRequestManager::UpdatePlayerProfile_Co(std::string nickName, std::string avatar,
                                                    ServerResponse& response) {
    const Http::Form fields{{"client_secret", ""}, {"redirect_uri", ""}, {"nickname", nickName}, {"avatar", avatar}};
    return Request_Co("1/user/up_info", asPlayer(fields), response);
}

void KDWebRequestManager::sendEventScore(int star, int level, int score) {
    startRoutine(sendEventScore_Co(star, level, score));
}

Routine KDWebRequestManager::sendEventScore_Co(int star, int level, int score) {
    // The response lives in this routine's own frame, which lasts until the request has ended, so
    // the caller need not keep one alive.
    ServerResponse response;
    co_await RequestSyncLeaderboardData(star, level, score, response);
}

Routine KDWebRequestManager::Request_Co(std::string requestName, FormBuilder form, ServerResponse& response,
                                        int timeOut, bool onlyAllowRetryOnNetworkError) {
    Log::info("###Start request :{}", requestName);
    m_Stable = false;
    response.Url = requestName;
    const int seconds = timeOut == DefaultTimeout ? m_DefaultConnectTimeout : timeOut;
    const auto isWorthRetrying = [&] {
        return onlyAllowRetryOnNetworkError ? isTransportFailure(response.State) : !response.ok();
    };

    co_await SendHTTPRequest_Co(requestName, form, seconds, response);
    // The first attempt is outside the loop, so there are three in all. With the default limit of
    // 10 seconds and two pauses of 0.5, a silent server costs about 31 seconds of game time.
    for (int retry = 0; retry < MostRetries && isWorthRetrying(); ++retry) {
        Log::error("[WebRequest]: Http request failed {}", describe(response));
        co_await waitSeconds(RetryPause);
        co_await SendHTTPRequest_Co(requestName, form, seconds, response);
    }
    // Login requests are left out, or a refused login would start another one. What follows is a
    // single attempt, with no retries of its own.
    if (response.State == InvalidRequest_InvalidAccessToken && !isLoginPath(requestName) && QuellmoorGame::Instance) {
        // On the hub, since a restart can take that away in the middle of its login.
        const RoutineId login = QuellmoorGame::Instance->startRoutine(QuellmoorGame::Instance->AutoLogin_Co());
        // Waits for the login to end, well or badly. The request is then repeated in either case,
        // and its form picks up whatever token the game holds by then.
        co_await waitUntil([&] { return !login.running(); });
        co_await SendHTTPRequest_Co(requestName, form, seconds, response);
    }

    if (!response.ok())
        Log::error("Http request failed and quit {}", describe(response));
    m_Stable = true;
    Log::info("###End request :{}", requestName);
}

Routine KDWebRequestManager::SendHTTPRequest_Co(std::string url, FormBuilder form, int timeoutSeconds,
                                                ServerResponse& response) {
    const std::string address = (isLoginPath(url) ? Addresses::m_LoginURL() : Addresses::m_ServerURL()) + '/' + url;
    const Http::Options noLimit{.timeoutSeconds = 0.0f}; // The limit is one of game time, and is kept here.
    // Without a form builder the request is a GET. Calling it here, once per attempt, is what
    // keeps the player's fields current.
    const Http::Request request = form ? Http::post(address, form(), noLimit) : Http::get(address, noLimit);
    const float start = Time::scaled();
    co_await waitUntil([&] { return request.done() || Time::scaled() >= start + static_cast<float>(timeoutSeconds); });

    response.ProcessTime = Time::scaled() - start;
    // Asks again whether the reply is there, so one that arrives just as the limit is reached is
    // still used.
    if (request.done())
        readReply(request.response(), response);
    else
        fail(response, WWWError_ConnectTimeout);
}

} // namespace Tarvend::Quellmoor
