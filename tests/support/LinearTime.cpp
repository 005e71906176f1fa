/*
 * Builds long JSON texts and judges a reader's time on them against a plain parse of the same
 * text, so the limit scales with the machine.
 */
#include "support/LinearTime.h"

#include "support/Timing.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Tarvend::Quellmoor {
namespace {

constexpr int Entries = 40'000;

double fastestSecondsOf(const std::function<void()>& work) {
    return std::chrono::duration<double>(fastestOf(work)).count();
}

} // namespace

std::string aLongListOfObjects() {
    std::string list = "[{}";
    for (int entry = 1; entry < Entries; ++entry)
        list += ",{}";
    return list + ']';
}

std::string anObjectOfManyKeys() {
    std::string object = R"({"k0":0)";
    // Starts at 1 because "k0" is already written; the keys run to "k39999" with no duplicates.
    for (int key = 1; key < Entries; ++key)
        object += fmt::format(R"(,"k{}":{})", key, key);
    return object + '}';
}

testing::AssertionResult readsInLinearTime(const std::string& text,
                                           const std::function<void(const std::string&)>& read) {
    // Generous, since the machine may be busy; a reader that is not linear takes hundreds of times as long.
    constexpr double Factor = 5;
    // Keeps the limit above timer noise when the parse is very short: a parse of 0.001 s allows
    // 0.015 s, one of 0.02 s allows 0.11 s.
    constexpr double Slack = 0.01;
    const double taken = fastestSecondsOf([&] { read(text); });
    const double linear = fastestSecondsOf([&] { [[maybe_unused]] auto json = nlohmann::json::parse(text); });
    if (taken < Factor * linear + Slack)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{:.3f} s against {:.3f} s for a plain parse of {}...", taken,
                                                      linear, text.substr(0, 20));
}

} // namespace Tarvend::Quellmoor
