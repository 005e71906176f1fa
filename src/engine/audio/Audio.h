#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
struct ClipData;
class Voice;
} // namespace detail

/// A 16-bit PCM WAV file, which is read when it is first needed. Cheap to copy; the default is none.
/// A file that cannot be read is logged once and has no length.
class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::filesystem::path file);

    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const AudioClip&) const = default;

    /// In seconds.
    float length() const;

private:
    friend class AudioSource;
    std::shared_ptr<detail::ClipData> _data;
};

enum class AudioGroup { Music, Effects };

/// Plays one clip at a time. Its position moves with `Audio::advance`, whether or not anything can be heard.
class AudioSource {
public:
    AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource();

    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioGroup group = AudioGroup::Effects;

    const AudioClip& clip() const { return _clip; }
    /// Stops what is playing.
    void setClip(AudioClip clip);

    /// Plays on from the position.
    void play();
    void pause();
    /// Also rewinds, as does the end of a clip that does not loop.
    void stop();
    bool playing() const { return _playing; }

    /// In seconds of the clip.
    float position() const { return _position; }
    void seek(float seconds);

private:
    friend class Mixer;
    void advance(float seconds);
    void startVoice();
    void tuneVoice() const;

    AudioClip _clip;
    float _position = 0.0f;
    bool _playing = false;
    std::unique_ptr<detail::Voice> _voice; // Only while a device plays the source.
};

/// The sound of one run of the engine.
namespace Audio {

inline constexpr float SilentDecibels = -80.0f;

/// Makes the sources heard until the run ends. Without it, or when there is no sound card, they play on in silence.
void openDevice();

/// In place of a sound card, a device that plays into memory, in mono, and mixes only when asked; for listening to
/// exactly what the sources make.
void openLoopbackDevice(int sampleRate);
/// The loopback device's next frames, mixed at one go as a sound card mixes one update; none without the device.
std::vector<float> renderLoopback(int frames);

/// Moves every playing source on. The engine calls this once a frame.
void advance(float unscaledSeconds);

float groupDecibels(AudioGroup group);
void setGroupDecibels(AudioGroup group, float decibels);

/// Holds everything still and silent, as while the window is lost.
void setSuspended(bool suspended);

} // namespace Audio

} // namespace engine
