/*
 * Turns a state into readable text, with a numeric fallback for codes that have no enumerator.
 */
#include "social/network/ServerResponse.h"

namespace Tarvend::Quellmoor {

std::string nameOf(RESPONSE_STATE state) {
    using enum RESPONSE_STATE;
    // A scoped enum without a stated type is stored as an int, so it can hold any code that a
    // server sends, not just the named ones. There is no default label: unmatched values leave the
    // switch, and compilers that check enum switches can point out an enumerator that was added
    // without a case here.
    switch (state) {
    case OK: return "OK";
    case Busy: return "Busy";
    case WWWError: return "WWWError";
    case WWWError_ConnectTimeout: return "WWWError_ConnectTimeout";
    case InvalidResponse_DataLost: return "InvalidResponse_DataLost";
    case InvalidResponse_UnknownError: return "InvalidResponse_UnknownError";
    case InvalidRequest_IllegalRequest: return "InvalidRequest_IllegalRequest";
    case InvalidRequest_IllegalClient: return "InvalidRequest_IllegalClient";
    case InvalidRequest_FrequencyFast: return "InvalidRequest_FrequencyFast";
    case InvalidRequest_InvalidAccessToken: return "InvalidRequest_InvalidAccessToken";
    case InvalidRequest_ClientNotFound: return "InvalidRequest_ClientNotFound";
    case InvalidRequest_DatabaseError: return "InvalidRequest_DatabaseError";
    case InvalidRequest_MissiongParam: return "InvalidRequest_MissiongParam";
    case InvalidRequest_ParamError: return "InvalidRequest_ParamError";
    case InvalidRequest_MethodError: return "InvalidRequest_MethodError";
    case InvalidRequest_CSRFError: return "InvalidRequest_CSRFError";
    case InvalidRequest_ServerInternalrror: return "InvalidRequest_ServerInternalrror";
    case InvalidRequest_ParamTimeOut: return "InvalidRequest_ParamTimeOut";
    case InvalidRequest_PermissionDenied: return "InvalidRequest_PermissionDenied";
    }
    // The cast is needed because a scoped enum does not convert to a number by itself. A state of
    // 1234 thus gives "1234", while 1000 has already returned "Busy".
    return std::to_string(static_cast<int>(state));
}

} // namespace Tarvend::Quellmoor
