#pragma once

#include "helpers/Engine.h"
#include "services/analytics/Properties.h"

namespace KDAnalysisSDK {

/// The targets of a call, as bits of a mask.
enum KDASupportSDK : int {
    KDTolvexSDK = 1,
    KDGameAnalyticsSDK = 2,
    KDAppsFlyerSDK = 4,
    KDSentorSDK = 8,
    KDFireBaseSDK = 16,
    KDAllSDK = 255,
};

enum class KDSpecialMethod {
    KDReportResource = 4,
    KDReportClasses,
    kKDFirebase_CollectionEnabled,
    kKDFirebase_Sentor_UserId,
    kKDFirebase_Sentor_UserProperty,
    kKDFirebase_SetScreen,
    kKDSentor_Tolvex_EventPublicProperties,
    kKDSentor_EnableScreenOrientation,
    kKDSentor_EnableGPSLocation,
    kKDSentor_SetGoldCount,
};

enum class KDSupportTypes { KDTypeUnknown, KDTypeString, KDTypeFloat, KDTypeInt };

/// Fans analytics calls out to one adapter for each service, and is the base of those adapters. Without a hub, a
/// report does nothing.
class KDAnalysisHub : public Component {
public:
    // The keys of a `KDReportResource` call.
    static constexpr const char* FLOWTYPE_GA_SOURCE = "flowType";
    static constexpr const char* CURRENCY_GA_SOURCE = "currency";
    static constexpr const char* AMOUNT_GA_SOURCE = "amount";
    static constexpr const char* ITEMTYPE_GA_SOURCE = "itemType";
    static constexpr const char* ITEMID_GA_SOURCE = "itemId";

    /// Creates the hub, on an object that outlasts scene loads.
    static void initalized();
    static KDAnalysisHub* ShareInstance() { return _instance.get(); }

    static void ReportEvent(int sdkMask, const std::string& name, const Properties& properties);
    static void ReportEvent(const std::string& name, const Properties& properties);
    static void ReportSpecialEvent(int sdkMask, KDSpecialMethod method, const Payload& value);

    static bool IsTolvexSDK(int sdkMask) { return sdkMask & KDTolvexSDK; }
    static bool IsGameAnalyticsSDK(int sdkMask) { return sdkMask & KDGameAnalyticsSDK; }
    static bool IsAppsFlyerSDK(int sdkMask) { return sdkMask & KDAppsFlyerSDK; }
    static bool IsSensorSDK(int sdkMask) { return sdkMask & KDSentorSDK; }
    static bool IsFirbaseSDK(int sdkMask) { return sdkMask & KDFireBaseSDK; }
    static KDSupportTypes HandleType(const Value& value);

    static std::string GetPlatFormMCC();
    static int GetPlatFormJailbroken();

    // Calls by name. What is not found gives null or false.
    static std::unique_ptr<KDAnalysisHub> KDReflectionCreateInstance(std::string_view className);
    /// Reaches an adapter's three operations; each takes the leading arguments that it needs.
    static bool KDReflectionInstanceInvoke(KDAnalysisHub* adapter, std::string_view operation,
                                           const Value& subject = {}, const Payload& payload = {});
    /// Reaches the game-analytics service.
    static bool KDReflectionStaticInvoke(std::string_view className, std::string_view operation,
                                         const std::vector<Value>& arguments);

    // What an adapter overrides.
    virtual void Initialized() {}
    virtual void ReportEventMethod(const std::string& /*name*/, const Properties& /*properties*/) {}
    virtual void ReportSpecialEventMethod(KDSpecialMethod /*method*/, const Payload& /*value*/) {}

private:
    void onCreate() override;
    KDAnalysisHub* addAdapter(std::string_view name);
    static std::vector<KDAnalysisHub*> selected(int sdkMask);

    static inline Ref<KDAnalysisHub> _instance;

    std::vector<std::unique_ptr<KDAnalysisHub>> platforms;
    KDAnalysisHub* gaAdapter = nullptr;
    KDAnalysisHub* afAdapter = nullptr;
    KDAnalysisHub* senAdapter = nullptr;
    KDAnalysisHub* fireAdapter = nullptr;
    KDAnalysisHub* tolvexAdapter = nullptr;
};

} // namespace KDAnalysisSDK
