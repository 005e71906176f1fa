/*
 * Locates the samples of a RIFF/WAVE file by walking its chunks, and loads them in a separate
 * step. The header pass ends at the first data chunk that follows a playable format, and records
 * an offset and a size in whole frames. The sample pass opens the file again and relies on those
 * two numbers. Numbers are copied byte for byte, which fits the format only on a little-endian
 * machine.
 */
#include "engine/audio/Wave.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

constexpr int BytesPerSample = 2;
constexpr int PcmEncoding = 1;

// The result has `count` bytes even after a short read; the rest stay zero, and only the stream's
// state tells.
std::string take(std::istream& stream, std::size_t count) {
    std::string bytes(count, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes;
}

template <class Number>
Number takeNumber(std::istream& stream) {
    Number number = 0;
    stream.read(reinterpret_cast<char*>(&number), sizeof number);
    return number;
}

bool takeFormat(std::istream& stream, WaveHeader& header) {
    const int encoding = takeNumber<std::uint16_t>(stream);
    header.channels = takeNumber<std::uint16_t>(stream);
    header.sampleRate = takeNumber<std::int32_t>(stream);
    stream.ignore(6); // The bytes of a second and of a frame, which follow from the rest.
    const int bits = takeNumber<std::uint16_t>(stream);
    return encoding == PcmEncoding && bits == 8 * BytesPerSample && header.sampleRate > 0 &&
           (header.channels == 1 || header.channels == 2);
}

} // namespace

float WaveHeader::seconds() const {
    // Needs a header that was filled in: 176400 bytes in stereo are 44100 frames, which at 44100
    // Hz last one second.
    return static_cast<float>(dataSize) / static_cast<float>(BytesPerSample * channels) /
           static_cast<float>(sampleRate);
}

std::optional<WaveHeader> readWaveHeader(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (const std::string start = take(stream, 12); !start.starts_with("RIFF") || !start.ends_with("WAVE"))
        return std::nullopt;

    WaveHeader header;
    bool playable = false;
    for (std::string chunk = take(stream, 4); stream; chunk = take(stream, 4)) {
        const std::size_t size = takeNumber<std::uint32_t>(stream);
        const auto start = static_cast<std::size_t>(stream.tellg());
        if (chunk == "fmt ") {
            playable = takeFormat(stream, header);
        } else if (chunk == "data" && playable && stream) {
            const std::size_t present = std::min(size, std::filesystem::file_size(file) - start);
            header.dataOffset = start;
            // Cuts a partial last frame: 1003 bytes in stereo, at 4 bytes a frame, become 1000.
            // The minimum above covers a chunk that claims more than the file holds.
            header.dataSize = present - present % (BytesPerSample * header.channels);
            return header;
        }
        // Seeks from the chunk's start, however much of it was read. Chunks are padded to an even
        // length, so 5 bytes starting at 100 put the next chunk at 106.
        stream.seekg(static_cast<std::streamoff>(start + size + size % 2));
    }
    return std::nullopt;
}

std::string readWaveSamples(const std::filesystem::path& file, const WaveHeader& header) {
    std::ifstream stream(file, std::ios::binary);
    stream.seekg(static_cast<std::streamoff>(header.dataOffset));
    return take(stream, header.dataSize);
}

} // namespace engine
