/*
 * Counts a fault and prints it to the error output before the listeners get the entry, so neither
 * step depends on them.
 */
#include "engine/base/Log.h"

#include "engine/base/RunLocal.h"
#include "engine/io/Utf8.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine::Log {
namespace {

RunLocal<Event<const Entry&>> registered;
int faults = 0;
bool delivering = false;

} // namespace

Event<const Entry&>& listeners() {
    return *registered;
}

void write(const Entry& entry) {
    if (entry.kind == Kind::Fault) {
        ++faults;
        // An error output that can no longer be written loses the line, and nothing else.
        const std::string line = fmt::format("Fault in {}: {}\n", entry.origin, entry.message);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // An entry written by a listener during delivery stops here, already counted and printed if it
    // is a fault; delivering it could recurse without end.
    if (std::exchange(delivering, true))
        return;
    guarded([&] { listeners()(entry); }, [] { return "a log listener"; });
    delivering = false;
}

int faultCount() {
    return faults;
}

std::string excerpt(std::string_view text, std::size_t most) {
    if (text.size() <= most)
        return std::string(text);
    // `most` limits the quoted text alone; the ellipsis and the full size come on top.
    return fmt::format("{}… ({} bytes)", Utf8::firstBytes(text, most), text.size());
}

} // namespace engine::Log
