#pragma once

#include <string>
#include <string_view>

namespace Tarvend::Quellmoor {

/// A one-off gift of coins to one device, announced through a remote setting.
struct QMCompensation {
    std::string title;
    std::string content;
    int coinAmount = 0;
    std::string did; ///< The device that it is meant for.
    std::string id;  ///< Also the stored setting that marks it as taken.

    template <class Visit>
    void fields(Visit&& visit) {
        visit("title", title);
        visit("content", content);
        visit("coinAmount", coinAmount);
        visit("did", did);
        visit("id", id);
    }

    /// Offers the one that the remote setting announces.
    static void Show();
    /// Offers it in the message box, if it is for this device and not yet taken.
    static void offer(std::string_view json);
};

} // namespace Tarvend::Quellmoor
