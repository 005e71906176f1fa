#pragma once

#include <string>

namespace device {

/// 32 hexadecimal digits, drawn at the first use of a data folder and kept in it.
const std::string& deviceId();

} // namespace device
