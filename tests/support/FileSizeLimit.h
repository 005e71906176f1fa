#pragma once

#include <cstddef>
#include <sys/resource.h>

namespace Tarvend::Quellmoor {

/// While it lasts, no file may grow past a number of bytes, as on a disk that fills up part way through a write. The
/// data folder's opening has made such a write fail rather than end the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_before);
        const rlimit limit{bytes, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &_before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _before{};
};

} // namespace Tarvend::Quellmoor
