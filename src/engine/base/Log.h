#pragma once

#include "engine/base/Callback.h"
#include "engine/io/StartupError.h"

#include <fmt/core.h>

#include <exception>
#include <string>
#include <string_view>

/// The engine log. Main thread only.
namespace engine::Log {

enum class Kind {
    Info,
    Warning,
    Error,
    Fault, ///< An exception that nobody caught. Any fault fails a test, a script or a bot run.
};

struct Entry {
    Kind kind = Kind::Info;
    std::string message;
    std::string origin; ///< For a fault: the step, routine, tween or input event that it ended.
};

/// Called for every entry, until the run ends. What a listener logs itself reaches no listener.
Event<const Entry&>& listeners();

void write(const Entry& entry);

/// How many faults this process has logged.
int faultCount();

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write({Kind::Info, fmt::format(format, std::forward<Args>(args)...)});
}

template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write({Kind::Warning, fmt::format(format, std::forward<Args>(args)...)});
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write({Kind::Error, fmt::format(format, std::forward<Args>(args)...)});
}

/// A text from outside as a log line quotes it: whole when short, else its start, cut between characters, and its size.
/// Such a text may be megabytes long.
std::string excerpt(std::string_view text, std::size_t most = 200);

/// Runs `step` and logs whatever it throws as a fault; false when it threw. `origin` is asked only then.
/// A `StartupError` passes, and ends the program.
template <class Step, class Origin>
bool guarded(Step&& step, Origin&& origin) {
    try {
        step();
        return true;
    } catch (const StartupError&) {
        throw;
    } catch (const std::exception& exception) {
        write({Kind::Fault, exception.what(), origin()});
        return false;
    }
}

} // namespace engine::Log
