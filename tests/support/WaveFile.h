#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

/// Writes a silent WAV file, with a chunk of odd length before its samples, and gives its path back.
inline std::filesystem::path writeWave(const std::filesystem::path& file, float seconds) {
    constexpr std::uint32_t Rate = 8000;
    const auto bytes = [](auto number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
    const auto chunk = [&](const char* name, const std::string& body) {
        return name + bytes(static_cast<std::uint32_t>(body.size())) + body + std::string(body.size() % 2, '\0');
    };
    const std::string format = bytes(std::uint16_t{1}) + bytes(std::uint16_t{1}) + bytes(Rate) + bytes(2 * Rate) +
                               bytes(std::uint16_t{2}) + bytes(std::uint16_t{16});
    const std::string samples(2 * static_cast<std::size_t>(seconds * Rate), '\0');
    std::ofstream(file, std::ios::binary)
        << chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("note", "odd") + chunk("data", samples));
    return file;
}
