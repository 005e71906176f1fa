#pragma once

#include "support/Process.h"

#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace Tarvend::Quellmoor {

/// The server's own executable, on a free port, as the games on a machine share it.
class SharedServer {
public:
    /// With no more descriptors than that, when given, and its errors to that descriptor.
    explicit SharedServer(const std::filesystem::path& folder, rlim_t descriptors = 0, int errors = -1);

    /// Waits until it listens.
    std::string origin();
    int port();
    Process& process() { return _process; }

private:
    std::filesystem::path _output;
    Process _process;
};

} // namespace Tarvend::Quellmoor
