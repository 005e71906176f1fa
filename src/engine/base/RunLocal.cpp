/*
 * Stacks up the release functions of a run's values and calls them last in, first out.
 */
#include "engine/base/RunLocal.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& releases() {
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void detail::atRunEnd(std::function<void()> release) {
    releases().push_back(std::move(release));
}

void releaseRunLocals() {
    while (!releases().empty()) {
        // Taken off the list first, since a release may itself append another, which this loop
        // then runs too.
        const auto release = std::move(releases().back());
        releases().pop_back();
        release();
    }
}

} // namespace engine
