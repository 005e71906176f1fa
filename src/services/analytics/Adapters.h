#pragma once

#include "services/analytics/KDAnalysisHub.h"

namespace KDAnalysisSDK::KDPlatformSDKAdapter {

/// The way of the whole event catalogue, to the publisher's reporter.
class KDSensorsAdapter final : public KDAnalysisHub {
public:
    void Initialized() override;
    void ReportEventMethod(const std::string& name, const Properties& properties) override;
    void ReportSpecialEventMethod(KDSpecialMethod method, const Payload& value) override;

private:
    bool _initialized = false;
};

/// Sends nothing. Its start only sees to the local notifications.
class KDFirebaseAdapter final : public KDAnalysisHub {
public:
    void Initialized() override;
    void ReportSpecialEventMethod(KDSpecialMethod method, const Payload& value) override;
};

/// Reaches the reporter too, once it has been given the public properties.
class KDTolvexAdapter final : public KDAnalysisHub {
public:
    void Initialized() override;
    void ReportEventMethod(const std::string& name, const Properties& properties) override;
    void ReportSpecialEventMethod(KDSpecialMethod method, const Payload& value) override;

private:
    bool _initialized = false;
};

/// Makes a design event of an event's first value, and a resource event of a `KDReportResource` call.
class KDGameAnalyticsAdapter final : public KDAnalysisHub {
public:
    static constexpr std::string_view className = "GameAnalytics";

    void ReportEventMethod(const std::string& name, const Properties& properties) override;
    void ReportSpecialEventMethod(KDSpecialMethod method, const Payload& value) override;
};

/// Sends events to the install-attribution service, with every value as text.
class KDAppsFlyerAdapter final : public KDAnalysisHub {
public:
    void InitAF();
    void ReportEventMethod(const std::string& name, const Properties& properties) override;
};

} // namespace KDAnalysisSDK::KDPlatformSDKAdapter
