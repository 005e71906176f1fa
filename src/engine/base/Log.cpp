#include "engine/base/Log.h"

#include "engine/base/RunLocal.h"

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
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return fmt::format("{}… ({} bytes)", text.substr(0, end), text.size());
}

} // namespace engine::Log
