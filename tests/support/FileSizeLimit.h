#pragma once

#include <csignal>
#include <cstddef>
#include <sys/resource.h>

namespace Tarvend::Quellmoor {

/// While it lasts, no file may grow past a number of bytes, as on a disk that fills up part way through a write, and
/// such a write fails rather than end the program, as the data folder's opening has it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) : _signal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_before);
        const rlimit limit{bytes, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*_signal)(int);
    rlimit _before{};
};

} // namespace Tarvend::Quellmoor
