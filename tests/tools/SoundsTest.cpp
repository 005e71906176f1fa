/*
 * Checks the sound files that the build makes, and the table that leads from keys to clips. Two
 * tests compare names: those in the table with the files, and those in the source with the table.
 * The others read the samples through madeSounds() and measure loudness, ends, balance and a mix
 * of many hits. Samples are kept as int, so they can be negated and added up beyond 16 bits
 * without wrapping.
 */
#include "engine/audio/Wave.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <numeric>
#include <random>

namespace engine {
namespace {

constexpr int FullScale = INT16_MAX;

/// The left side of every sound that the build has made.
std::map<std::string, std::vector<int>> madeSounds() {
    std::map<std::string, std::vector<int>> sounds;
    for (const auto& file : std::filesystem::directory_iterator(Files::executableFolder() / "generated/sounds")) {
        if (file.path().extension() != ".wav")
            continue;
        const WaveHeader header = readWaveHeader(file).value();
        const std::string bytes = readWaveSamples(file, header);
        std::vector<int>& samples = sounds[file.path().stem()];
        // Steps over a whole frame and reads its first sample only: with two channels that is 4
        // bytes a step, of which the first 2 are used.
        for (std::size_t at = 0; at < bytes.size(); at += header.channels * sizeof(std::int16_t)) {
            std::int16_t sample = 0;
            // Copied because the bytes of a string need not be aligned for a 16-bit number.
            std::memcpy(&sample, &bytes[at], sizeof sample);
            samples.push_back(sample);
        }
    }
    return sounds;
}

TEST(Sounds, EveryKeyOfTheTableHasItsClips) {
    const auto table = loadJsonAsset("sounds/sounds.json");
    // An entry without "clips" stands for one clip named like its key.
    for (const auto& [key, entry] : table.items())
        for (const std::string& clip : entry.value("clips", std::vector{key}))
            EXPECT_TRUE(readWaveHeader(Files::resourcePath("sounds/" + clip + ".wav"))) << clip;
}

TEST(Sounds, EveryKeyInTheSourceIsInTheTable) {
    const auto table = loadJsonAsset("sounds/sounds.json");
    // Links are resolved first, so that the two steps up count from the real folder of the sounds.
    const auto source = canonical(Files::resourcePath("sounds")) / "../../src";
    constexpr std::string_view Call = "soundKey(\"";
    for (const auto& file : std::filesystem::recursive_directory_iterator(source)) {
        const std::string text = Files::read(file).value_or("");
        // Finds only keys written out as literals right after the bracket: soundKey("hit") gives
        // "hit". Moving past the call each time keeps the search from finding it again.
        for (auto at = text.find(Call); at != text.npos; at = text.find(Call, at)) {
            at += Call.size();
            const std::string key = text.substr(at, text.find('"', at) - at);
            EXPECT_TRUE(table.contains(key)) << key << " in " << file;
        }
    }
}

TEST(Sounds, AreAudibleAndNeitherClipNorClick) {
    const auto sounds = madeSounds();
    // Without any sounds the loop below would pass without having checked a thing.
    ASSERT_FALSE(sounds.empty());
    for (const auto& [name, samples] : sounds) {
        SCOPED_TRACE(name);
        const auto [lowest, highest] = std::ranges::minmax(samples);
        // The peak must lie between 1638 and 21844, both left out.
        const int peak = std::max(highest, -lowest);
        EXPECT_GT(peak, FullScale / 20);
        EXPECT_LT(peak, FullScale * 2 / 3);

        // These sounds are checked as loops, where the end runs on into the beginning. If the last
        // two samples are 100 and 120, the first should be near 140, give or take 65.
        if (name.starts_with("music_") || name == "warning" || name == "add_balls") {
            // The wave goes on across the seam in the direction that it had.
            const int expected = 2 * samples.back() - samples[samples.size() - 2];
            EXPECT_NEAR(samples.front(), expected, FullScale / 500);
        } else {
            // Any other sound starts and ends at zero, so that neither end is a jump, which would
            // be heard as a click.
            EXPECT_EQ(samples.front(), 0);
            EXPECT_EQ(samples.back(), 0);
        }
    }
}

TEST(Sounds, StayCentredOnZero) {
    for (const auto& [name, samples] : madeSounds()) {
        // The 0.0 makes the sum a double, which a long sound can't overflow as it could an int.
        const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
        EXPECT_LT(std::abs(mean), FullScale / 500) << name;
    }
}

/// A busy volley: fifty hits a second for two seconds, each on a voice of its own and with one of the key's clips.
TEST(Sounds, AVolleyOfHitsLeavesRoomForTheRest) {
    constexpr int Rate = 44100, HitsPerSecond = 50, Hits = 2 * HitsPerSecond;
    const auto sounds = madeSounds();
    const auto clips = loadJsonAsset("sounds/sounds.json")["hit"]["clips"].get<std::vector<std::string>>();
    // The fixed seed makes every run pick the same clips.
    std::minstd_rand pick(11);
    // Two seconds of hits and half a second for the last ones to fade. The last hit starts at
    // sample 87318 of 110250, and whatever reaches past the end is cut off.
    std::vector<int> volley(2 * Rate + Rate / 2);
    for (int hit = 0; hit < Hits; ++hit) {
        const std::vector<int>& clip = sounds.at(clips[pick() % clips.size()]);
        // Multiplied before it is divided, so hits lie exactly 882 samples apart.
        const std::size_t start = static_cast<std::size_t>(hit) * Rate / HitsPerSecond;
        for (std::size_t i = 0; i < clip.size() && start + i < volley.size(); ++i)
            volley[start + i] += clip[i];
    }
    const auto [lowest, highest] = std::ranges::minmax(volley);
    // The whole mix must stay below half of full scale, 16383, which leaves the other half to the
    // sounds that play beside it.
    EXPECT_LT(std::max(highest, -lowest), FullScale / 2);
}

} // namespace
} // namespace engine
