#pragma once

#include "services/analytics/GAHelper.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor {

enum class SocialStep { Login = 1, Logout, Invitation };

inline void reportSocialStep(SocialStep step, bool succeeded, int number = 0, int friends = 0) {
    ReportSensor::SensorReportFacebookConnect(static_cast<int>(step), succeeded ? 1 : 2, number, friends);
}

} // namespace Tarvend::Quellmoor
