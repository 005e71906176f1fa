#pragma once

#include <string>
#include <string_view>

namespace device {

/// The address that the setting holds. When that is empty, it is `path` on the server that "server.address" names;
/// and when that is empty too, on the game's own, which starts at the first use and lasts for the run.
std::string serverAddress(const std::string& setting, std::string_view path = {});

} // namespace device
