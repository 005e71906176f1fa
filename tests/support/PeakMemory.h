#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace Tarvend::Quellmoor {

/// The most memory that this process has held so far, in bytes. Each test case runs in a process of its own, so a case
/// can tell what a step cost from the figures before and after it.
inline std::int64_t peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    constexpr std::int64_t BytesPerUnit = 1024;
    return usage.ru_maxrss * BytesPerUnit;
}

} // namespace Tarvend::Quellmoor
