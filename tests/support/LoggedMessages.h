#pragma once

#include "engine/base/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tarvend::Quellmoor {

/// Listens to the log for as long as it exists, and keeps what was logged meanwhile, the oldest first. A test that
/// ends early, by a failed assertion or an exception, leaves no listener behind, and the other listeners stay.
class LoggedMessages : public engine::Tracked {
public:
    LoggedMessages() { engine::Log::listeners().add(_listener); }
    ~LoggedMessages() { engine::Log::listeners().remove(_listener); }
    LoggedMessages(const LoggedMessages&) = delete;
    LoggedMessages& operator=(const LoggedMessages&) = delete;

    const std::vector<std::string>& messages() const { return _messages; }

private:
    std::vector<std::string> _messages;
    engine::Callback<const engine::Log::Entry&> _listener{
        this, [this](const engine::Log::Entry& entry) { _messages.push_back(entry.message); }};
};

/// How often `part` stands in `text`.
inline int occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace Tarvend::Quellmoor
