/*
 * Renders one note: an oscillator or noise goes through a filter and is scaled by an envelope.
 * `playNote` builds a `Voice` for a single run of `play`, which resets pitch and cutoff at
 * intervals and makes the samples in order. The phase and the filter's states carry over between
 * samples, so none may be skipped or made twice.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace sounds {

namespace {

using std::numbers::pi;

constexpr double HighestCutoff = 12000;
constexpr double VibratoOnset = 0.25;
constexpr std::size_t SamplesPerRetuning = 16;

double frequencyOf(double pitch) {
    return 440 * std::exp2((pitch - 69) / 12);
}

double smoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

/// Rounds off a jump of the wave at phase 0, which would otherwise fold back as harsh false tones.
double roundedEdge(double phase, double width) {
    // Both sides of the saw's jump meet at 0: at phase 0 this gives -1, which cancels the saw's
    // -1, and towards phase 1 it nears 1.
    if (phase < width)
        return -std::pow(1 - phase / width, 2);
    return phase > 1 - width ? std::pow(1 + (phase - 1) / width, 2) : 0;
}

double sawAt(double phase, double width) {
    phase -= std::floor(phase);
    return 2 * phase - 1 - roundedEdge(phase, width);
}

/// `phase` is in cycles, and grows by `width` with every sample.
double waveAt(Waveform wave, double phase, double width) {
    switch (wave) {
    case Waveform::Triangle: return 4 * std::abs(phase - std::floor(phase) - 0.5) - 1;
    case Waveform::Saw: return sawAt(phase, width);
    // Two saws half a cycle apart differ by 1 or -1, so the square swings between 0.7 and -0.7.
    case Waveform::Square: return (sawAt(phase, width) - sawAt(phase + 0.5, width)) * 0.7;
    default: return std::sin(2 * pi * phase);
    }
}

/// A two-pole state-variable filter, which stays stable while its cutoff moves.
class Filter {
public:
    struct Output {
        double low;
        double band;
    };

    void tune(double cutoff, double resonance) {
        // The tangent shoots up towards half the sample rate, so the cutoff is held below it: 16
        // times 880 Hz would be 14080, and becomes 12000.
        _gain = std::tan(pi * std::min(cutoff, HighestCutoff) / SampleRate);
        _damping = 1 / resonance;
    }

    Output pass(double input) {
        // Band and low depend on each other within one sample. This is their equation solved for
        // band, so the feedback has no delay.
        const double band = (_bandState + _gain * (input - _lowState)) / (1 + _gain * (_gain + _damping));
        const double low = _lowState + _gain * band;
        _bandState = 2 * band - _bandState;
        _lowState = 2 * low - _lowState;
        return {low, band};
    }

    /// Makes a band of noise about as loud as a tone, however narrow it is.
    double noiseGain() const { return 0.7 * std::sqrt(_damping / _gain); }

private:
    double _gain = 0;
    double _damping = 1;
    double _bandState = 0;
    double _lowState = 0;
};

class Voice {
public:
    // Seeded by the pitch, so the same note yields the same noise on each run.
    Voice(const Instrument& instrument, int pitch, double length)
        : _instrument(instrument), _pitch(pitch), _length(length), _noise(pitch + 1) {}

    Samples play() {
        Samples samples(samplesIn(_length + _instrument.release));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double time = static_cast<double>(i) / SampleRate;
            // The first sample must retune: width and gain start at zero, and `noiseGain` divides
            // by the gain.
            if (i % SamplesPerRetuning == 0)
                retune(time);
            samples[i] = static_cast<float>(envelope(time) * (isNoise() ? nextNoise() : nextTone(time)));
        }
        return samples;
    }

private:
    bool isNoise() const { return _instrument.wave == Waveform::Noise; }

    // Attack, decay and release multiply, so a note shorter than its attack still fades without a
    // jump. `fall` stays 1 during the attack; with `sustain` at 0, the level is down to 0.37 one
    // `decay` later.
    double envelope(double time) const {
        const double fall = std::exp(-std::max(0.0, time - _instrument.attack) / _instrument.decay);
        return smoothStep(time / _instrument.attack) * std::lerp(_instrument.sustain, 1.0, fall) *
               smoothStep(1 - (time - _length) / _instrument.release);
    }

    void retune(double time) {
        const double glide = _instrument.glide * std::exp(-time / _instrument.glideTime);
        const double vibrato =
            _instrument.vibrato * smoothStep(time / VibratoOnset) * std::sin(2 * pi * _instrument.vibratoRate * time);
        const double frequency = frequencyOf(_pitch + glide + vibrato);
        const double harmonics = isNoise() ? 1 : _instrument.cutoff + _instrument.sweep * envelope(time);
        _width = frequency / SampleRate;
        _filter.tune(frequency * harmonics, _instrument.resonance);
    }

    double nextNoise() {
        const double white = 2.0 * static_cast<double>(_noise()) / std::minstd_rand::max() - 1;
        return _filter.pass(white).band * _filter.noiseGain();
    }

    /// Each oscillator bends its own phase: bent by the other's, a detuned one would drift off the centre slowly.
    double nextTone(double time) {
        // Summed up, so the wave does not jump when the pitch moves. It is not wrapped at 1, since
        // `_detuning` would turn the wrap into a jump.
        _phase += _width;
        const double depth = _instrument.fmDepth * std::exp(-time / _instrument.fmDecay);
        double tone = bentWaveAt(_phase, depth);
        if (_instrument.detune != 0)
            tone = 0.6 * tone + 0.4 * bentWaveAt(_phase * _detuning, depth);
        return _filter.pass(tone).low;
    }

    double bentWaveAt(double phase, double depth) const {
        // `depth` is in radians, the phase in cycles: 1.5 bends by up to 0.24 cycles.
        const double bend = depth * std::sin(2 * pi * phase * _instrument.fmRatio) / (2 * pi);
        return waveAt(_instrument.wave, phase + bend, _width);
    }

    const Instrument& _instrument;
    const int _pitch;
    const double _length;
    const double _detuning = std::exp2(_instrument.detune / 12);
    std::minstd_rand _noise;
    Filter _filter;
    double _phase = 0;
    double _width = 0;
};

} // namespace

Samples playNote(const Instrument& instrument, int pitch, double length) {
    return Voice(instrument, pitch, length).play();
}

} // namespace sounds
