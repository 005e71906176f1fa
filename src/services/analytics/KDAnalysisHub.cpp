/*
 * Creates one hub in the persistent scene, gives it an adapter for each service, and forwards
 * every report to the adapters that its mask selects. `initalized` has to run first, because
 * `onCreate` builds and starts the adapters. The static report methods then find them through
 * `_instance` and `selected`. Adapters are made from a table of names, and the two invoke methods
 * choose their operation by text as well.
 */
#include "services/analytics/KDAnalysisHub.h"

#include "device/Analytics.h"
#include "services/analytics/Adapters.h"
#include "services/analytics/KDPlatformWrapper.h"

namespace KDAnalysisSDK {

using namespace KDPlatformSDKAdapter;

namespace {

constexpr std::string_view AdapterPrefix = "KDAnalysisSDK.KDPlatformSDKAdapter.";

// Gives every adapter's constructor call the same signature, so that the table can hold plain
// function pointers.
template <class Adapter>
std::unique_ptr<KDAnalysisHub> make() {
    return std::make_unique<Adapter>();
}

// A further adapter needs a row here, an `addAdapter` call in `onCreate`, and its own bit and
// entry in `selected`.
constexpr std::pair<std::string_view, std::unique_ptr<KDAnalysisHub> (*)()> AdapterClasses[]{
    {"KDGameAnalyticsAdapter", make<KDGameAnalyticsAdapter>},
    {"KDAppsFlyerAdapter", make<KDAppsFlyerAdapter>},
    {"KDSensorsAdapter", make<KDSensorsAdapter>},
    {"KDFirebaseAdapter", make<KDFirebaseAdapter>},
    {"KDTolvexAdapter", make<KDTolvexAdapter>},
};

} // namespace

void KDAnalysisHub::initalized() {
    SceneLoader::persistent().root().addChild("KDAnalysis").add<KDAnalysisHub>();
}

void KDAnalysisHub::onCreate() {
    // Returning before `_instance` is assigned leaves the first hub and its adapters in place; the
    // duplicate never creates any.
    if (_instance) {
        Log::warning("Destroying duplicate object - only one is allowed per scene!");
        return object().destroy();
    }
    _instance = this;
    gaAdapter = addAdapter("KDGameAnalyticsAdapter");
    afAdapter = addAdapter("KDAppsFlyerAdapter");
    senAdapter = addAdapter("KDSensorsAdapter");
    fireAdapter = addAdapter("KDFirebaseAdapter");
    tolvexAdapter = addAdapter("KDTolvexAdapter");
    // Starting waits until all the pointers are set. An adapter that reports through the hub while
    // it starts can therefore reach the others, though those after it in the list have not started
    // yet.
    for (const auto& adapter : platforms)
        adapter->Initialized();
}

// `platforms` owns the adapter and the returned pointer only borrows it. It stays valid as the
// vector grows, since only the `unique_ptr` moves. A name that is not found leaves a null pointer,
// which `selected` drops, so the other services go on working.
KDAnalysisHub* KDAnalysisHub::addAdapter(std::string_view name) {
    if (auto adapter = KDReflectionCreateInstance(fmt::format("{}{}", AdapterPrefix, name)))
        return platforms.emplace_back(std::move(adapter)).get();
    Log::info("The analytics adapter {} is missing", name);
    return nullptr;
}

std::vector<KDAnalysisHub*> KDAnalysisHub::selected(int sdkMask) {
    if (!_instance)
        return {};
    const KDAnalysisHub& hub = *_instance;
    // Mask 6 is 2 + 4 and picks GameAnalytics and AppsFlyer. `KDAllSDK` covers all five bits, and
    // its higher bits match nothing. Reports go out in the order of this list, which differs from
    // the order of starting.
    std::vector<KDAnalysisHub*> adapters{
        IsTolvexSDK(sdkMask) ? hub.tolvexAdapter : nullptr, IsGameAnalyticsSDK(sdkMask) ? hub.gaAdapter : nullptr,
        IsAppsFlyerSDK(sdkMask) ? hub.afAdapter : nullptr,  IsSensorSDK(sdkMask) ? hub.senAdapter : nullptr,
        IsFirbaseSDK(sdkMask) ? hub.fireAdapter : nullptr,
    };
    std::erase(adapters, nullptr);
    return adapters;
}

void KDAnalysisHub::ReportEvent(int sdkMask, const std::string& name, const Properties& properties) {
    for (KDAnalysisHub* adapter : selected(sdkMask))
        adapter->ReportEventMethod(name, properties);
}

void KDAnalysisHub::ReportEvent(const std::string& name, const Properties& properties) {
    ReportEvent(KDAllSDK, name, properties);
}

void KDAnalysisHub::ReportSpecialEvent(int sdkMask, KDSpecialMethod method, const Payload& value) {
    for (KDAnalysisHub* adapter : selected(sdkMask))
        adapter->ReportSpecialEventMethod(method, value);
}

// Any alternative other than these three gives `KDTypeUnknown`.
KDSupportTypes KDAnalysisHub::HandleType(const Value& value) {
    if (std::holds_alternative<std::string>(value))
        return KDSupportTypes::KDTypeString;
    if (std::holds_alternative<float>(value))
        return KDSupportTypes::KDTypeFloat;
    return std::holds_alternative<int>(value) ? KDSupportTypes::KDTypeInt : KDSupportTypes::KDTypeUnknown;
}

std::string KDAnalysisHub::GetPlatFormMCC() {
    return KDPlatformWrapper::KDGetPlatformMCC();
}

int KDAnalysisHub::GetPlatFormJailbroken() {
    Log::info("KDAnalytisisHub");
    return KDPlatformWrapper::KDGetPlatFormJailbroken();
}

// Only the full name matches: `KDAnalysisSDK.KDPlatformSDKAdapter.KDFirebaseAdapter` gives an
// adapter, `KDFirebaseAdapter` alone gives null. The prefix is tested first because `substr`
// throws when its start lies past the end. The caller owns the result and has to start it; it does
// not join the hub's list.
std::unique_ptr<KDAnalysisHub> KDAnalysisHub::KDReflectionCreateInstance(std::string_view className) {
    for (const auto& [name, create] : AdapterClasses)
        if (className.starts_with(AdapterPrefix) && className.substr(AdapterPrefix.size()) == name)
            return create();
    return nullptr;
}

bool KDAnalysisHub::KDReflectionInstanceInvoke(KDAnalysisHub* adapter, std::string_view operation, const Value& subject,
                                               const Payload& payload) {
    if (!adapter)
        return false;
    // The defaults for `subject` and `payload` suit only `Initialized`. An event needs a string
    // and a `Properties` table, and a special event needs an int such as 4 for `KDReportResource`;
    // `std::get` throws when another type is held.
    if (operation == "Initialized")
        adapter->Initialized();
    else if (operation == "ReportEventMethod")
        adapter->ReportEventMethod(std::get<std::string>(subject), std::get<Properties>(payload));
    else if (operation == "ReportSpecialEventMethod")
        adapter->ReportSpecialEventMethod(static_cast<KDSpecialMethod>(std::get<int>(subject)), payload);
    else
        return false;
    return true;
}

bool KDAnalysisHub::KDReflectionStaticInvoke(std::string_view className, std::string_view operation,
                                             const std::vector<Value>& arguments) {
    const auto missing = [&](const char* what) {
        Log::error("Reflection {} is null:classname:{}methodname:{}", what, className, operation);
        return false;
    };
    // Only the short name `GameAnalytics` is accepted here, without the prefix that adapters need.
    if (className != KDGameAnalyticsAdapter::className)
        return missing("clsType");

    device::GameAnalytics& service = device::gameAnalytics();
    // Called only after the argument count has been checked, so the index is in range. Types are
    // not checked beforehand: `std::get` throws on a mismatch, for instance when an amount is
    // given as an int and not as a float.
    const auto text = [&](int index) { return std::get<std::string>(arguments[index]); };
    if (operation == "Initialize" && arguments.empty())
        service.Initialize();
    else if (operation == "NewDesignEvent" && arguments.size() == 2)
        service.NewDesignEvent(text(0), std::get<float>(arguments[1]));
    else if (operation == "NewResourceEvent" && arguments.size() == 5)
        service.NewResourceEvent(std::get<int>(arguments[0]), text(1), std::get<float>(arguments[2]), text(3), text(4));
    else
        return missing("invokeInfo");
    return true;
}

} // namespace KDAnalysisSDK
