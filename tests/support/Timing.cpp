#include "support/Timing.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

namespace Tarvend::Quellmoor {
namespace {

/// What a busy machine may keep a request waiting, now and then, while each of the threads that it passes through waits
/// for its turn: the slowest of 30 requests beside a load took 170 ms with five threads ready for each core. A quiet
/// machine gives each its turn within a millisecond.
constexpr Clock::duration ATurnElsewhere = std::chrono::milliseconds(150);

double seconds(Clock::duration time) {
    return std::chrono::duration<double>(time).count();
}

} // namespace

Clock::duration fastestOf(const std::function<void()>& work, int runs) {
    Clock::duration fastest = Clock::duration::max();
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        fastest = std::min(fastest, Clock::now() - start);
    }
    return fastest;
}

Clock::duration medianOf(const std::function<Clock::duration()>& ask, int count) {
    std::vector<Clock::duration> times;
    for (int run = 0; run < count; ++run)
        times.push_back(ask());
    std::ranges::nth_element(times, times.begin() + count / 2);
    return times[count / 2];
}

testing::AssertionResult isWithin(double factor, Clock::duration waited, Clock::duration other, const char* what) {
    const auto bound = std::chrono::duration_cast<Clock::duration>(factor * other) + ATurnElsewhere;
    if (waited < bound)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{:.3f} s, against {:.4f} s {} (at most {:.3f} s)",
                                                      seconds(waited), seconds(other), what, seconds(bound));
}

testing::AssertionResult isPrompt(Clock::duration waited, Clock::duration rest) {
    // A request beside a load that the server sets aside waits for the loops to turn to it among many others; a
    // hundred times its time at rest is some tens of milliseconds.
    constexpr double Factor = 100;
    return isWithin(Factor, waited, rest, "at rest");
}

} // namespace Tarvend::Quellmoor
