#pragma once

#include <optional>
#include <string>

namespace Tarvend::Quellmoor::inline Services {

/// The device's parameters.
struct VXApp {
    std::string mcc; ///< The mobile country code.
    std::string brand;
    std::string tmzone;
    std::string apilevel;
    std::string ver;
    std::string did; ///< The device's id.
    std::string sdkver;
    std::string pid;
    std::string model;
    std::string country;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("mcc", mcc);
        visit("brand", brand);
        visit("tmzone", tmzone);
        visit("apilevel", apilevel);
        visit("ver", ver);
        visit("did", did);
        visit("sdkver", sdkver);
        visit("pid", pid);
        visit("model", model);
        visit("country", country);
    }
};

/// The thin bridge to the phone's native plug-ins.
namespace VXNativeEvent {

/// A `VXApp` as JSON.
std::string CommonParams();
std::string DecryptResult(const std::string& result);
/// Changes nothing.
std::string EncryptResult(const std::string& result);
/// The action of the notice that the player last opened.
std::string GetNotiAction();
void SetNotiAction(const std::optional<std::string>& action);

} // namespace VXNativeEvent

/// The publisher's channel that this build is made for.
namespace KDChannelManager {

constexpr int GetChannelId() {
    return 20002;
}

constexpr bool ISEggplant() {
    return false;
}

} // namespace KDChannelManager

} // namespace Tarvend::Quellmoor::inline Services
