#pragma once

#include <stdexcept>

namespace engine {

/// The program cannot go on: a bad option, data folder, setting or asset. The message is one line that names it.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace engine
