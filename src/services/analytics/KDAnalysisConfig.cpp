/*
 * Keeps one configuration for each of three adapters and turns the Sensors start-up model into
 * JSON. The accessors return references into one shared `Configurations`, so a change made through
 * them is seen by later callers.
 */
#include "services/analytics/KDAnalysisConfig.h"

#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"
#include "helpers/Engine.h"

namespace KDAnalysisSDK {

namespace {

struct Configurations {
    KDSensorConfigObject sensors{
        Settings::text("analytics.sensors.serverUrl"),
        static_cast<KDSensorsSDKDebugMode>(Settings::number(
            "analytics.sensors.debugMode", 0, static_cast<int>(KDSensorsSDKDebugMode::KDSensorsSDKDebugAndTrack)))};
    // Starts from the defaults of its own members; no setting is read for it.
    KDTolvexConfigObject tolvex;
    // One app id setting fills both the iOS and the Android field.
    KDAppsFlyerConfigObject attribution{Settings::text("attribution.key"), Settings::text("attribution.appId"),
                                        Settings::text("attribution.appId")};
};

RunLocal<Configurations> configurations;

} // namespace

KDSensorConfigObject& KDAnalysisInspectorHub::SensorConfigObject() {
    return configurations->sensors;
}

KDTolvexConfigObject& KDAnalysisInspectorHub::TolvexConfigObject() {
    return configurations->tolvex;
}

KDAppsFlyerConfigObject& KDAnalysisInspectorHub::AppFlyerConfigObject() {
    return configurations->attribution;
}

std::string KDSensorsConfigModel::json() const {
    // The table is turned to text and parsed again so that it nests as JSON and not as a quoted
    // string. An absent table gives a default `Json` value.
    const auto nested = [](const std::optional<Properties>& table) {
        return table ? parseJson(jsonOf(*table)) : Json();
    };
    return toText(Json{{"serverUR", serverUR},
                       {"debugMode", debugMode},
                       {"loginUserId", toJson(loginUserId)},
                       {"publicPropertyParams", nested(publicPropertyParams)},
                       {"enableScreenOrientation", enableScreenOrientation},
                       {"enableGPSLocation", enableGPSLocation},
                       {"userPropertyParams", nested(userPropertyParams)}});
}

} // namespace KDAnalysisSDK
