#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

// How the tests judge a time, so that they hold on a machine half as fast or twice as busy as the one they were
// written on: a time is compared with the same figure measured in the same case, never with a figure of its own.
namespace Tarvend::Quellmoor {

using Clock = std::chrono::steady_clock;

/// How long `work` takes at best, of a few runs: that leaves out most of what other work on the machine costs, where
/// a case compares two such times.
Clock::duration fastestOf(const std::function<void()>& work, int runs = 3);

/// The time of the median of `count` runs of `ask`, each of which says how long it waited.
Clock::duration medianOf(const std::function<Clock::duration()>& ask, int count);

/// Whether a request that waited `waited` beside some load was answered as it would be with nothing beside it: within
/// a hundred times what the same request took at rest (`rest`, measured in the same case), and the turns that a busy
/// machine gives other processes first. The faults that such cases guard held a request up for 1.3 s and more.
testing::AssertionResult isPrompt(Clock::duration waited, Clock::duration rest);

/// Whether `waited` is no more than `factor` times `other`, a figure of the same kind measured in the same case, and
/// the odd turn that a busy machine gives another process.
testing::AssertionResult isWithin(double factor, Clock::duration waited, Clock::duration other, const char* what);

} // namespace Tarvend::Quellmoor
