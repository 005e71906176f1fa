#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

/// Writes a WAV file, with a chunk of odd length before its samples, and gives its path back. It is silent, or a
/// steady 200 Hz tone whose peaks reach the loudness, a fraction of full scale.
inline std::filesystem::path writeWave(const std::filesystem::path& file, float seconds, float loudness = 0.0f) {
    constexpr std::uint32_t Rate = 8000;
    const auto bytes = [](auto number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
    const auto chunk = [&](const char* name, const std::string& body) {
        return name + bytes(static_cast<std::uint32_t>(body.size())) + body + std::string(body.size() % 2, '\0');
    };
    const std::string format = bytes(std::uint16_t{1}) + bytes(std::uint16_t{1}) + bytes(Rate) + bytes(2 * Rate) +
                               bytes(std::uint16_t{2}) + bytes(std::uint16_t{16});
    std::string samples;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(seconds * Rate); ++i)
        samples += bytes(static_cast<std::int16_t>(std::lround(32767 * loudness * std::sin(0.05 * M_PI * i))));
    std::ofstream(file, std::ios::binary)
        << chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("note", "odd") + chunk("data", samples));
    return file;
}
