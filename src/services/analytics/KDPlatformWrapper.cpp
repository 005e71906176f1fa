/*
 * Turns calls that carry a numeric target and a variant payload into texts for the device's
 * reporter. Event calls meet in KDReportMethodWithProperties, which, like KDInitializeMethod,
 * takes the platform name and the payload text from KDParserObjectToString and sends nothing when
 * the name is missing.
 */
#include "services/analytics/KDPlatformWrapper.h"

#include "device/Analytics.h"
#include "engine/io/Format.h"
#include "services/analytics/KDAnalysisHub.h"

namespace KDAnalysisSDK::KDPlatformWrapper {

namespace {

// Compares the whole number, not its bits, so a mask of several targets gets a name only when it
// equals one of these constants.
std::optional<std::string> platformName(int target) {
    switch (target) {
    case KDTolvexSDK: return "KDTolvexSDK";
    case KDSentorSDK: return "KDSentorSDK";
    case KDAllSDK: return "KDAllSDK";
    default: return {};
    }
}

} // namespace

void KDInitializeMethod(int target, const Payload& value) {
    if (const auto [platform, text] = KDParserObjectToString(target, value); platform)
        device::reporter().KDInitialize(*platform, text);
}

void KDReportEventMethod(int target, const std::string& eventName, const Payload& value) {
    KDReportMethodWithProperties(target, eventName, value);
}

void KDReportSpecialEventMethod(int target, const std::string& specialName, const Payload& value) {
    KDReportMethodWithProperties(target, specialName, value);
}

void KDReportMethodWithProperties(int target, const std::string& name, const Payload& value) {
    if (KDStringIsEmpty(name))
        return Log::info("No eventName");
    if (const auto [platform, text] = KDParserObjectToString(target, value); platform)
        device::reporter().KDReportEventWithProperties(*platform, name, text);
}

Parsed KDParserObjectToString(int target, const Payload& value) {
    Parsed parsed{.platform = platformName(target)};
    // A payload of monostate matches neither branch: the text stays unset, but the call still goes
    // out if the platform has a name.
    if (const auto* properties = std::get_if<Properties>(&value))
        parsed.text = jsonOf(*properties);
    else if (const auto* text = std::get_if<std::string>(&value); text && !KDStringIsEmpty(*text))
        parsed.text = *text;
    return parsed;
}

bool KDStringIsEmpty(std::string_view text) {
    return trimmed(text).empty();
}

} // namespace KDAnalysisSDK::KDPlatformWrapper
