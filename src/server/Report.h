#pragma once

#include <fmt/core.h>

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

namespace server {

/// Tells what goes wrong on the server's own threads, which have no log of the engine's, on the error output. A log
/// that cannot be written, such as a pipe whose reader has gone, is no reason to stop serving: the line is lost, and
/// nothing is thrown.
template <class... Args>
void report(fmt::format_string<Args...> format, Args&&... args) noexcept {
    try {
        const std::string line =
            fmt::format("quellmoor-server: {}\n", fmt::format(format, std::forward<Args>(args)...));
        std::fwrite(line.data(), 1, line.size(), stderr);
    } catch (const std::exception&) {
    }
}

} // namespace server
