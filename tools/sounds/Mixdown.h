#pragma once

#include "Voice.h"

#include <array>
#include <filesystem>

namespace sounds {

using Stereo = std::array<Samples, 2>;

/// A sound ends in silence. What rings on after the end of a tune is laid over its start, so that it loops seamlessly.
Stereo mixDown(const Score& score);

/// As 16-bit PCM. Throws `std::runtime_error`.
void writeWave(const std::filesystem::path& file, const Stereo& sound);

} // namespace sounds
