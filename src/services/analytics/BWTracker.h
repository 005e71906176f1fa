#pragma once

#include "services/PersistentComponent.h"
#include "services/analytics/Properties.h"

namespace Tarvend::Quellmoor::inline Services {

/// The first publisher's tracker. This build does not use it: it takes every call and sends nothing.
class BWTracker : public Component {
public:
    using Text = std::string_view;
    using Properties = KDAnalysisSDK::Properties;

    static BWTracker& Instance() { return persistentComponent(instance, "BWTracker"); }

    void StartWithAppID(Text /*appID*/, Text /*channel*/, Text /*appName*/) {}
    void EventV3(Text /*events*/, const Properties& /*value*/) {}
    void SetIsInHouseVersion(bool /*isInHouseVersion*/) {}
    void SetConfigParams(const Properties& /*paramss*/) {}
    void SetCustomHeader(const Properties& /*paramss*/) {}
    void QuestEventWithQuestID(Text /*questID*/, Text /*type*/, Text /*name*/, int /*number*/, Text /*desc*/,
                               bool /*isSuccess*/) {}
    void CheckoutEventWithContentType(Text /*type*/, Text /*name*/, Text /*contentID*/, int /*number*/,
                                      bool /*isVirtualCurrency*/, Text /*virtualCurrency*/, Text /*currency*/) {}
    void SetCurrentUserUniqueID(Text /*uniqueID*/) {}
    void LoginEventByMethod(Text /*method*/, bool /*isSuccess*/) {}

private:
    static inline Ref<BWTracker> instance;
};

/// The tracker's presence in a scene. It has nothing to report.
class BWTrackerReport : public Component {};

} // namespace Tarvend::Quellmoor::inline Services
