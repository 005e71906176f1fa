/*
 * Renders a score into a stereo sound and writes such a sound as a 16-bit wave file. The notes and
 * their echoes are summed first, then each side gets its reverb, and the ringing end is either
 * folded back into the loop or cut. Levelling comes last, because every earlier step can change
 * the peak, and it brings the samples into the range from -1 to 1 that `writeWave` needs. Both
 * sides keep the same length throughout, since the length of the first is used for both.
 */
#include "Mixdown.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numbers>

namespace sounds {

namespace {

constexpr double RingOutTime = 2.5;
constexpr double FadeOutTime = 0.02;
constexpr float InaudibleShare = 0.01f; // Of a sound's peak. Its tail is cut there, to free the player's source.
constexpr int EchoCount = 3;

// The gains are the cosine and sine of one angle, so a note keeps its power wherever it is panned:
// -1 is wholly left, 1 wholly right, and 0 gives each side about 0.71 of the level. Both sides
// grow to the note's end, even one that it is silent on.
void addAt(Stereo& mix, const Samples& note, double seconds, double level, double pan) {
    const std::size_t start = samplesIn(seconds);
    const double angle = (pan + 1) * std::numbers::pi / 4;
    const std::array gains{static_cast<float>(level * std::cos(angle)), static_cast<float>(level * std::sin(angle))};
    for (std::size_t side = 0; side < mix.size(); ++side) {
        mix[side].resize(std::max(mix[side].size(), start + note.size()));
        for (std::size_t i = 0; i < note.size(); ++i)
            mix[side][start + i] += note[i] * gains[side];
    }
}

void addTrack(Stereo& mix, const Track& track, double echoTime) {
    // Notes of the same pitch and length are rendered once per track, and their echoes reuse the
    // samples. An empty entry is one not rendered yet.
    std::map<std::pair<int, double>, Samples> played;
    for (const Note& note : track.notes) {
        Samples& samples = played[{note.pitch, note.length}];
        if (samples.empty())
            samples = playNote(track.instrument, note.pitch, note.length);
        addAt(mix, samples, note.start, track.level, track.pan);
        // Echoes leave the track's own pan and swing between the sides, left first. At level 0.8
        // and echo 0.5 they have levels 0.4, 0.2 and 0.1.
        for (int repeat = 1; track.echo > 0 && repeat <= EchoCount; ++repeat)
            addAt(mix, samples, note.start + repeat * echoTime, track.level * std::pow(track.echo, repeat),
                  repeat % 2 == 0 ? 0.6 : -0.6);
    }
}

/// Adds what a wall `delay` samples away throws back, again and again, each time softer and duller.
void addReflections(Samples& wet, const Samples& dry, std::size_t delay) {
    constexpr float Feedback = 0.8f;
    constexpr float Brightness = 0.55f;
    Samples line(delay);
    float dulled = 0;
    // `line` is a ring: the sample at `at` was stored `delay` steps ago, and must be read before
    // the new one replaces it. `Feedback` has to stay below 1 for the sound to die away, and
    // `dulled` trails the line's output, which takes off the high tones at every pass.
    for (std::size_t i = 0, at = 0; i < dry.size(); ++i, at = at + 1 == delay ? 0 : at + 1) {
        wet[i] += line[at];
        dulled += Brightness * (line[at] - dulled);
        line[at] = dry[i] + dulled * Feedback;
    }
}

/// Smears the samples in time without colouring them.
void diffuse(Samples& samples, std::size_t delay) {
    constexpr float Gain = 0.6f;
    Samples line(delay);
    for (std::size_t i = 0, at = 0; i < samples.size(); ++i, at = at + 1 == delay ? 0 : at + 1) {
        // An all-pass filter: the same gain with opposite signs is what leaves all frequencies
        // equally loud. A single 1 comes out as -0.6, and `delay` samples later as 1 - 0.6 * 0.6 =
        // 0.64.
        const float stored = samples[i] + Gain * line[at];
        samples[i] = line[at] - Gain * stored;
        line[at] = stored;
    }
}

/// The two sides differ in `skew`, which makes the room wide.
void addReverb(Samples& samples, double amount, std::size_t skew) {
    constexpr std::size_t Walls[] = {1201, 1381, 1543, 1693, 1871, 2053};
    // The room to ring out is added first, so that the reflections go on over the silence after
    // the last note.
    samples.resize(samples.size() + samplesIn(RingOutTime));
    Samples wet(samples.size());
    for (const std::size_t delay : Walls)
        addReflections(wet, samples, delay + skew);
    for (const std::size_t delay : {463, 157})
        diffuse(wet, delay + skew);
    // Dividing by the number of walls keeps their sum in proportion: an amount of 0.3 scales it by
    // 0.1.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += wet[i] * static_cast<float>(amount * 2 / std::size(Walls));
}

// What rings on past the loop's end is added to its start, where it would sound on the next round.
// A long tail wraps more than once: with a length of 100, sample 250 lands on 50.
void foldIntoLoop(Samples& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    samples.resize(length);
}

float peakOf(const Stereo& mix) {
    float peak = 0;
    for (const Samples& side : mix)
        for (const float sample : side)
            peak = std::max(peak, std::abs(sample));
    return peak;
}

// Both sides are cut at the same place, after the last sample at which either still reaches the
// threshold. The fade runs over the quiet samples that follow, or over added silence, and its last
// gain is 0.
void cutTail(Stereo& mix) {
    const float threshold = peakOf(mix) * InaudibleShare;
    std::size_t end = mix[0].size();
    while (end > 0 && std::max(std::abs(mix[0][end - 1]), std::abs(mix[1][end - 1])) < threshold)
        --end;
    const std::size_t fade = samplesIn(FadeOutTime);
    for (Samples& side : mix) {
        side.resize(end + fade);
        for (std::size_t i = 0; i < fade; ++i)
            side[end + i] *= 1 - static_cast<float>(i + 1) / static_cast<float>(fade);
    }
}

// One gain serves both sides, which keeps their balance. The mix must not be silent, as its peak
// is the divisor.
void normalise(Stereo& mix, double peak) {
    const float gain = static_cast<float>(peak) / peakOf(mix);
    for (Samples& side : mix)
        for (float& sample : side)
            sample *= gain;
}

// `std::type_identity_t` keeps the type from being deduced, so each call has to name it and
// thereby the number of bytes. The lowest byte goes first on any machine, as the format wants.
template <class Number>
void append(std::string& bytes, std::type_identity_t<Number> value) {
    for (std::size_t i = 0; i < sizeof value; ++i)
        bytes += static_cast<char>(value >> 8 * i);
}

} // namespace

Stereo mixDown(const Score& score) {
    constexpr std::size_t RightSkew = 37;
    Stereo mix;
    for (const Track& track : score.tracks)
        addTrack(mix, track, score.echoTime);
    if (peakOf(mix) == 0)
        throw std::runtime_error(score.name + " is silent");
    addReverb(mix[0], score.reverb, 0);
    addReverb(mix[1], score.reverb, RightSkew);
    if (score.loopLength > 0)
        for (Samples& side : mix)
            foldIntoLoop(side, samplesIn(score.loopLength));
    else
        cutTail(mix);
    normalise(mix, std::min(score.peak, 1.0));
    return mix;
}

void writeWave(const std::filesystem::path& file, const Stereo& sound) {
    constexpr int FormatSize = 16, Pcm = 1, Channels = 2, Bits = 16, FrameSize = Channels * Bits / 8;
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header, then the samples.
    constexpr int RestOfHeader = 36;
    const auto dataSize = static_cast<std::uint32_t>(sound[0].size() * FrameSize);

    std::string bytes = "RIFF";
    append<std::uint32_t>(bytes, RestOfHeader + dataSize);
    bytes += "WAVEfmt ";
    append<std::uint32_t>(bytes, FormatSize);
    append<std::uint16_t>(bytes, Pcm);
    append<std::uint16_t>(bytes, Channels);
    append<std::uint32_t>(bytes, SampleRate);
    append<std::uint32_t>(bytes, SampleRate * FrameSize);
    append<std::uint16_t>(bytes, FrameSize);
    append<std::uint16_t>(bytes, Bits);
    bytes += "data";
    append<std::uint32_t>(bytes, dataSize);
    // The sides alternate sample by sample, left first. A sample of 1 becomes 32767; one well
    // beyond that would not fit the 16 bits.
    for (std::size_t i = 0; i < sound[0].size(); ++i)
        for (const Samples& side : sound)
            append<std::int16_t>(bytes, static_cast<std::int16_t>(side[i] * INT16_MAX));

    // Flushing before the test makes a failure to write out the buffer show as well.
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace sounds
