/*
 * Passes requests for device parameters, text decoding and notice actions on to the device layer,
 * and keeps no state of its own.
 */
#include "services/platform/VXNativeEvent.h"

#include "device/Notifications.h"
#include "device/Phone.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline Services::VXNativeEvent {

std::string CommonParams() {
    Log::info("android _GetCommonParams start");
    std::string parameters = device::phone().getPara();
    Log::info("android commomParams:{}", parameters);
    return parameters;
}

std::string DecryptResult(const std::string& result) {
    Log::info("android DecryptResult start");
    return device::phone().decode(result);
}

std::string EncryptResult(const std::string& result) {
    Log::info("android EncryptResult start");
    return result;
}

std::string GetNotiAction() {
    return device::notifications().lastClickNotificationActionId();
}

void SetNotiAction(const std::optional<std::string>& action) {
    // No value leaves the stored action as it was. An empty string counts as a value and is passed
    // on.
    if (action)
        device::notifications().setLClickNotificationActionId(*action);
}

} // namespace Tarvend::Quellmoor::inline Services::VXNativeEvent
