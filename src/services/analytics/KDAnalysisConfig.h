#pragma once

#include "services/analytics/Properties.h"

#include <optional>

namespace KDAnalysisSDK {

enum class KDSensorsSDKDebugMode { KDSensorsSDKDebugOff, KDSensorsSDKDebugOnly, KDSensorsSDKDebugAndTrack };

struct KDSensorConfigObject {
    std::string ServerUrl;
    KDSensorsSDKDebugMode DebugMode = KDSensorsSDKDebugMode::KDSensorsSDKDebugOff;
};

struct KDTolvexConfigObject {
    bool IsDebugMode = false;
    std::string DebugServerUrl;
    std::string ReleaseServerUrl;
    std::string TableName;
};

struct KDAppsFlyerConfigObject {
    std::string AppFlyerKey;
    std::string AppIdIOS;
    std::string AppIdAndroid;
};

/// The adapters' configurations. Each is read from the settings at its first use, and may be replaced.
namespace KDAnalysisInspectorHub {
KDSensorConfigObject& SensorConfigObject();
KDTolvexConfigObject& TolvexConfigObject();
KDAppsFlyerConfigObject& AppFlyerConfigObject();
} // namespace KDAnalysisInspectorHub

/// What the reporter is started with for the Sensors target.
struct KDSensorsConfigModel {
    std::string serverUR;
    KDSensorsSDKDebugMode debugMode{};
    std::optional<std::string> loginUserId;
    std::optional<Properties> publicPropertyParams;
    bool enableScreenOrientation = false;
    bool enableGPSLocation = false;
    std::optional<Properties> userPropertyParams;

    std::string json() const;
};

struct KDTolvexConfigServerModel {
    bool isTestServer = false;
    std::string test_server_url;
    std::string release_server_url;
    std::string public_tableName;
};

/// The same for the Tolvex target.
struct KDTolvexConfigModel {
    KDTolvexConfigServerModel configServerModel;
    Properties configPublicParams;
};

} // namespace KDAnalysisSDK
