#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Tarvend::Quellmoor {

/// Another program, which does not outlive this object.
class Process {
public:
    /// With an `output` file, everything that the program prints goes there; with an `errors` descriptor, what it
    /// prints as errors goes there instead.
    explicit Process(const std::vector<std::string>& command, const std::filesystem::path& output = {},
                     int errors = -1);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { stop(); }

    pid_t id() const { return _id; }
    bool running();
    /// The exit code, which is negative after a death by a signal.
    int wait();
    /// Asks the program to end, and waits for that.
    int stop();
    /// Ends the program at once, as a crash or a power cut would, and waits for that.
    int kill();
    /// Stops the program, as SIGSTOP does, and waits until every one of its threads has: on a busy machine, a thread
    /// that the signal finds waiting for a processor runs on a while before it stops.
    void pause();
    /// Lets a stopped program go on.
    void resume();

private:
    void reap(int options);

    pid_t _id = 0;
    std::optional<int> _exitCode;
};

/// Writes made one after another in a child process, each of a value one above the last, killed at a chosen moment:
/// whatever a write leaves on the way, the file must then hold the last value begun or the one before.
class SeriesOfWrites {
public:
    SeriesOfWrites();
    SeriesOfWrites(const SeriesOfWrites&) = delete;
    SeriesOfWrites& operator=(const SeriesOfWrites&) = delete;
    ~SeriesOfWrites();

    /// Writes on from the value after the last one begun, and kills the child `after` it has written two, so that a
    /// backup too is of this series. Gives the last value it began to write.
    int killWhileWriting(const std::function<void(int)>& write, std::chrono::microseconds after);

private:
    volatile int* _begun; ///< Shared with the child.
};

} // namespace Tarvend::Quellmoor
