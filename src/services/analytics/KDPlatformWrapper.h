#pragma once

#include "services/analytics/Properties.h"

#include <optional>

/// Hands calls to the publisher's reporter, as texts. A call to a target that the reporter has no name for is dropped.
namespace KDAnalysisSDK::KDPlatformWrapper {

struct Parsed {
    std::optional<std::string> platform;
    std::optional<std::string> text; ///< None when it would be blank.
};

void KDInitializeMethod(int target, const Payload& value);
void KDReportEventMethod(int target, const std::string& eventName, const Payload& value);
void KDReportSpecialEventMethod(int target, const std::string& specialName, const Payload& value);
void KDReportMethodWithProperties(int target, const std::string& name, const Payload& value);

/// A text passes as it is, and a dictionary becomes JSON.
Parsed KDParserObjectToString(int target, const Payload& value);
bool KDStringIsEmpty(std::string_view text);

inline std::string KDGetPlatformMCC() {
    return {};
}

inline int KDGetPlatFormJailbroken() {
    return 0;
}

} // namespace KDAnalysisSDK::KDPlatformWrapper
