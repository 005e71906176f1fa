#pragma once

#include <cmath>
#include <string>
#include <vector>

namespace sounds {

inline constexpr int SampleRate = 44100;

inline std::size_t samplesIn(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

/// How a note sounds: an oscillator, a filter and an envelope. Times are in seconds, intervals in semitones.
struct Instrument {
    Waveform wave = Waveform::Sine;
    double detune = 0; ///< How far a second oscillator lies from the first.

    double attack = 0.004;
    double decay = 0.2; ///< In this time the level falls by two thirds of its way to `sustain`.
    double sustain = 0;
    double release = 0.08; ///< From the end of the note to silence.

    double glide = 0; ///< The note starts this far from its pitch.
    double glideTime = 0.05;
    double vibrato = 0;
    double vibratoRate = 5;

    double fmDepth = 0; ///< A sine at `fmRatio` times the pitch bends the phase, and fades within `fmDecay`.
    double fmRatio = 1;
    double fmDecay = 0.1;

    double cutoff = 16; ///< As a multiple of the pitch. Noise is filtered to a band around the pitch itself.
    double sweep = 0;   ///< Further multiples, which follow the envelope.
    double resonance = 0.7;
};

struct Note {
    double start = 0;
    double length = 0;
    int pitch = 0; ///< In semitones; 60 is middle C.
};

/// What one instrument plays.
struct Track {
    Instrument instrument;
    double level = 1;
    double pan = 0;  ///< From -1, left, to 1.
    double echo = 0; ///< The level of each repeat against the one before.
    std::vector<Note> notes;
};

/// One sound or tune.
struct Score {
    std::string name;
    double peak = 0.4; ///< The level of its loudest sample.
    double reverb = 0.1;
    double echoTime = 0.09;
    double loopLength = 0; ///< Zero for a sound that plays once.
    std::vector<Track> tracks;
};

} // namespace sounds
