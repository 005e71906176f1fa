#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Where the 16-bit samples of a WAV file lie, and how they are to be played.
struct WaveHeader {
    int channels = 0;
    int sampleRate = 0;
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;

    float seconds() const;
};

/// None unless the file is 16-bit PCM in one or two channels.
std::optional<WaveHeader> readWaveHeader(const std::filesystem::path& file);
std::string readWaveSamples(const std::filesystem::path& file, const WaveHeader& header);

} // namespace engine
