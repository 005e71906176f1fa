#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace Tarvend::Quellmoor {

/// The most memory that this process has held so far, in bytes. Each test case runs in a process of its own, so a case
/// can tell what a step cost from the figures before and after it.
inline std::int64_t peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    constexpr std::int64_t BytesPerUnit = 1024;
    return usage.ru_maxrss * BytesPerUnit;
}

/// What another process holds in memory now, and the most it has held, in bytes: a case compares them with the same
/// figures taken while that process was at rest.
struct Memory {
    std::int64_t now = 0, most = 0;
};

inline Memory memoryOf(pid_t process) {
    constexpr std::int64_t BytesPerUnit = 1024;
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    Memory memory;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            memory.now = std::stoll(line.substr(6)) * BytesPerUnit;
        if (line.starts_with("VmHWM:"))
            memory.most = std::stoll(line.substr(6)) * BytesPerUnit;
    }
    return memory;
}

} // namespace Tarvend::Quellmoor
