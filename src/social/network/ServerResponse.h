#pragma once

#include <string>

namespace Tarvend::Quellmoor {

/// How a request ended. The codes from 2000 to 3001 are the client's own, and the server may send others than these.
enum class RESPONSE_STATE {
    OK = 1,
    Busy = 1000,
    WWWError = 2000,
    WWWError_ConnectTimeout = 2999,
    InvalidResponse_DataLost = 3000,
    InvalidResponse_UnknownError = 3001,
    InvalidRequest_IllegalRequest = 21000,
    InvalidRequest_IllegalClient = 21001,
    InvalidRequest_FrequencyFast = 21002,
    InvalidRequest_InvalidAccessToken = 21011,
    InvalidRequest_ClientNotFound = 21100,
    InvalidRequest_DatabaseError = 65530,
    InvalidRequest_MissiongParam = 65531,
    InvalidRequest_ParamError = 65532,
    InvalidRequest_MethodError = 65533,
    InvalidRequest_CSRFError = 65534,
    InvalidRequest_ServerInternalrror = 65535,
    InvalidRequest_ParamTimeOut = 65536,
    InvalidRequest_PermissionDenied = 65537,
};

/// The state's name, or its number when it has none.
std::string nameOf(RESPONSE_STATE state);

/// The outcome of one request to the game server. The caller makes it, and the request fills it in.
struct ServerResponse {
    RESPONSE_STATE State = RESPONSE_STATE::OK;
    std::string ErrorMessage{}; ///< After a success, the reply's "data" as JSON text, which may be empty.
    std::string Url{};
    int DataLength = 0;
    float ProcessTime = 0.0f; ///< Of the last attempt, in game time.
    bool HideConnectingMessageBox = false;

    bool ok() const { return State == RESPONSE_STATE::OK; }
};

} // namespace Tarvend::Quellmoor
