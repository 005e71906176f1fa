/*
 * Creates a uniquely named folder in the system's temporary directory and removes it, with all
 * that was put in it, on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

/// An empty folder that goes when this does.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "quellmoor-XXXXXX";
        // `mkdtemp` replaces the six X in place, so `pattern` holds the real name only after this
        // call.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create " + pattern);
        _path = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        // Removal reports through an error code because an exception must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
