#include "engine/audio/Audio.h"

#include "engine/audio/SoundDevice.h"
#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"

#include <cmath>
#include <utility>

namespace engine {

struct detail::ClipData {
    std::filesystem::path file;
    std::optional<WaveHeader> header{};
    bool examined = false;

    const std::optional<WaveHeader>& wave() {
        if (std::exchange(examined, true))
            return header;
        header = readWaveHeader(file);
        if (!header)
            Log::warning("[AUDIO] {} is missing, or is not a 16-bit PCM WAV file", file.string());
        return header;
    }
};

/// The sources that are playing, and what they play through.
class Mixer {
    struct Tail {
        std::unique_ptr<detail::Voice> voice;
        float seconds = 0.0f;
    };
    /// Longer than a device's mix of one update, across which a fade runs.
    static constexpr float TailSeconds = 0.1f;

public:
    ~Mixer() {
        while (!playing.empty())
            playing.back()->stop();
    }

    void advance(float seconds) {
        for (auto index = playing.size(); index-- > 0 && !suspended;) // A source that ends leaves the list.
            playing[index]->advance(seconds);
        std::erase_if(tails, [seconds](Tail& tail) {
            tail.seconds += seconds;
            return tail.seconds >= TailSeconds || !tail.voice->sounding();
        });
    }

    /// Cutting a sound off where it stands clicks, so a voice that still sounds fades out before it goes. The source
    /// that let it go is free at once, and may start again without waiting.
    void ringOut(std::unique_ptr<detail::Voice> voice) {
        if (!voice || !voice->sounding())
            return;
        voice->fadeOut();
        tails.push_back({std::move(voice)});
    }

    void restartVoices() const {
        for (AudioSource* source : playing)
            source->startVoice();
    }

    float gain(AudioGroup group) {
        return decibels[group] <= Audio::SilentDecibels ? 0.0f : std::pow(10.0f, decibels[group] / 20.0f);
    }

    std::unique_ptr<detail::SoundDevice> device;
    std::vector<AudioSource*> playing;
    std::vector<Tail> tails; // After the device, so that they go before it.
    std::map<AudioGroup, float> decibels;
    bool suspended = false;
};

namespace {
RunLocal<Mixer> mixer;
}

AudioClip::AudioClip(std::filesystem::path file) : _data(new detail::ClipData{std::move(file)}) {}

float AudioClip::length() const {
    if (!_data)
        return 0.0f;
    const std::optional<WaveHeader>& wave = _data->wave();
    return wave ? wave->seconds() : 0.0f;
}

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    stop();
}

void AudioSource::setClip(AudioClip clip) {
    stop();
    _clip = std::move(clip);
}

void AudioSource::play() {
    if (_playing || _clip.length() <= 0.0f)
        return;
    _playing = true;
    mixer->playing.push_back(this);
    startVoice();
}

void AudioSource::pause() {
    if (std::exchange(_playing, false))
        std::erase(mixer->playing, this);
    mixer->ringOut(std::move(_voice));
}

void AudioSource::stop() {
    pause();
    _position = 0.0f;
}

void AudioSource::seek(float seconds) {
    _position = std::clamp(seconds, 0.0f, _clip.length());
    if (_playing)
        startVoice();
}

void AudioSource::advance(float seconds) {
    _position += seconds * std::max(pitch, 0.0f);
    if (!loop && _position >= _clip.length())
        return stop();
    _position = std::fmod(_position, _clip.length());
    tuneVoice();
}

void AudioSource::startVoice() {
    mixer->ringOut(std::move(_voice));
    if (!mixer->device || mixer->suspended)
        return;
    // A source plays only a clip with a length, which it has only when its wave was read.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    _voice = std::make_unique<detail::Voice>(mixer->device->bufferFor(_clip._data->file, *_clip._data->wave()));
    tuneVoice();
    _voice->playFrom(_position);
}

void AudioSource::tuneVoice() const {
    if (_voice)
        _voice->tune(volume * mixer->gain(group), pitch, loop);
}

void Audio::openDevice() {
    if (mixer->device)
        return;
    mixer->device = detail::SoundDevice::open();
    if (!mixer->device)
        Log::warning("[AUDIO] No sound device could be opened");
    mixer->restartVoices();
}

void Audio::openLoopbackDevice(int sampleRate) {
    if (mixer->device)
        return;
    mixer->device = detail::SoundDevice::openLoopback(sampleRate);
    if (!mixer->device)
        Log::warning("[AUDIO] No loopback device could be opened");
    mixer->restartVoices();
}

std::vector<float> Audio::renderLoopback(int frames) {
    std::vector<float> samples(mixer->device ? frames : 0);
    if (mixer->device)
        mixer->device->render(samples);
    return samples;
}

void Audio::advance(float unscaledSeconds) {
    mixer->advance(unscaledSeconds);
}

float Audio::groupDecibels(AudioGroup group) {
    return mixer->decibels[group];
}

void Audio::setGroupDecibels(AudioGroup group, float decibels) {
    mixer->decibels[group] = decibels;
}

void Audio::setSuspended(bool suspended) {
    if (std::exchange(mixer->suspended, suspended) != suspended)
        mixer->restartVoices();
}

} // namespace engine
