#include "services/analytics/Adapters.h"

#include "core/QuellmoorGame.h"
#include "device/Analytics.h"
#include "engine/io/Format.h"
#include "services/analytics/KDAnalysisConfig.h"
#include "services/analytics/KDPlatformWrapper.h"
#include "social/network/QMRemoteConfig.h"

namespace KDAnalysisSDK::KDPlatformSDKAdapter {

using enum KDSpecialMethod;

namespace {

void logUninitialized(std::string_view service) {
    Log::info("{} is not initialised", service);
}

template <class Expected>
void sendToSensors(const char* specialName, const Payload& value) {
    if (std::holds_alternative<Expected>(value))
        KDPlatformWrapper::KDReportSpecialEventMethod(KDSentorSDK, specialName, value);
    else
        Log::info("Sensors needs a {} as {}", std::is_same_v<Expected, Properties> ? "dictionary" : "text",
                  specialName);
}

std::optional<float> numberOf(const Value& value) {
    if (KDAnalysisHub::HandleType(value) == KDSupportTypes::KDTypeUnknown)
        return {};
    return parseNumber<float>(textOf(value));
}

bool holdsText(const Property& property) {
    return std::holds_alternative<std::string>(property.value);
}

std::map<std::string, std::string> asTexts(const Properties& properties) {
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : properties)
        texts[key] = textOf(value);
    return texts;
}

} // namespace

void KDSensorsAdapter::Initialized() {
    Log::info("KDSensorsAdapter.Initialized");
    const KDSensorConfigObject& config = KDAnalysisInspectorHub::SensorConfigObject();
    if (config.ServerUrl.empty())
        Log::warning("The Sensors configuration is not set");
    KDPlatformWrapper::KDInitializeMethod(KDSentorSDK, KDSensorsConfigModel{config.ServerUrl, config.DebugMode}.json());
    _initialized = true;
}

void KDSensorsAdapter::ReportEventMethod(const std::string& name, const Properties& properties) {
    if (!_initialized)
        return logUninitialized("Sensors");
    KDPlatformWrapper::KDReportEventMethod(KDSentorSDK, name, properties);
}

void KDSensorsAdapter::ReportSpecialEventMethod(KDSpecialMethod method, const Payload& value) {
    if (!_initialized)
        return logUninitialized("Sensors");
    switch (method) {
    case kKDFirebase_Sentor_UserId: return sendToSensors<std::string>("loginUserId", value);
    case kKDFirebase_Sentor_UserProperty: return sendToSensors<Properties>("userProperties", value);
    case kKDSentor_Tolvex_EventPublicProperties: return sendToSensors<Properties>("publicProperties", value);
    case kKDSentor_EnableScreenOrientation: return sendToSensors<std::string>("screenOrientation", value);
    case kKDSentor_EnableGPSLocation: return sendToSensors<std::string>("gpsLocation", value);
    case kKDSentor_SetGoldCount: return sendToSensors<std::string>("goldCount", value);
    default: return;
    }
}

void KDFirebaseAdapter::Initialized() {
    Log::info("KDFirebaseAdapter.Initialized");
    if (const auto& app = Tarvend::Quellmoor::QuellmoorGame::Instance)
        app->initializeLocalPushnotification();
    Tarvend::Quellmoor::QMRemoteConfig::InitializeRemoteConfig();
}

void KDFirebaseAdapter::ReportSpecialEventMethod(KDSpecialMethod, const Payload&) {
    logUninitialized("Firebase");
}

void KDTolvexAdapter::Initialized() {
    Log::info("KDTolvexAdapter.Initialized");
}

void KDTolvexAdapter::ReportEventMethod(const std::string& name, const Properties& properties) {
    if (!_initialized)
        return logUninitialized("Tolvex");
    KDPlatformWrapper::KDReportEventMethod(KDTolvexSDK, name, properties);
}

void KDTolvexAdapter::ReportSpecialEventMethod(KDSpecialMethod method, const Payload& value) {
    if (method == kKDSentor_Tolvex_EventPublicProperties && std::holds_alternative<Properties>(value)) {
        KDPlatformWrapper::KDInitializeMethod(KDTolvexSDK, value);
        _initialized = true;
    }
}

void KDGameAnalyticsAdapter::ReportEventMethod(const std::string& name, const Properties& properties) {
    if (const auto number = properties.empty() ? std::nullopt : numberOf(properties.front().value))
        KDReflectionStaticInvoke(className, "NewDesignEvent", {name, *number});
    else
        Log::info("KDGameAnalyticsAdapter.KDTypeUnknown error");
}

void KDGameAnalyticsAdapter::ReportSpecialEventMethod(KDSpecialMethod method, const Payload& value) {
    const auto* properties = std::get_if<Properties>(&value);
    if (!properties || !std::ranges::all_of(*properties, holdsText))
        return Log::info("KDGameAnalyticsAdapter needs a dictionary of texts");
    if (method != KDReportResource)
        return;
    auto texts = asTexts(*properties);
    KDReflectionStaticInvoke(className, "NewResourceEvent",
                             {parseNumber<int>(texts[FLOWTYPE_GA_SOURCE]).value_or(0), texts[CURRENCY_GA_SOURCE],
                              parseNumber<float>(texts[AMOUNT_GA_SOURCE]).value_or(0.0f), texts[ITEMTYPE_GA_SOURCE],
                              texts[ITEMID_GA_SOURCE]});
}

void KDAppsFlyerAdapter::InitAF() {
    const KDAppsFlyerConfigObject& config = KDAnalysisInspectorHub::AppFlyerConfigObject();
    if (config.AppFlyerKey.empty() || config.AppIdAndroid.empty() || config.AppIdIOS.empty())
        Log::warning("The install-attribution configuration is not set");
    device::attribution().start(config.AppFlyerKey, config.AppIdAndroid, "AppsFlyerTrackerCallbacks");
}

void KDAppsFlyerAdapter::ReportEventMethod(const std::string& name, const Properties& properties) {
    device::attribution().trackRichEvent(name, asTexts(properties));
}

} // namespace KDAnalysisSDK::KDPlatformSDKAdapter
