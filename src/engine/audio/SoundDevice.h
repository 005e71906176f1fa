#pragma once

#include "engine/audio/Wave.h"

#include <AL/alc.h>

#include <map>
#include <memory>
#include <span>

namespace engine::detail {

/// The sound card, and the clips that it has been given.
class SoundDevice {
public:
    /// Null when there is no sound card.
    static std::unique_ptr<SoundDevice> open();
    /// A device that plays into memory, in mono, and mixes only when `render` asks it to.
    static std::unique_ptr<SoundDevice> openLoopback(int sampleRate);
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    /// Hands a clip's samples over when it is first asked for.
    unsigned bufferFor(const std::filesystem::path& file, const WaveHeader& header);

    /// Mixes the next frames of a loopback device at one go, as a sound card mixes one update.
    void render(std::span<float> frames) const;

private:
    SoundDevice(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {}
    static std::unique_ptr<SoundDevice> withContext(ALCdevice* device, const ALCint* attributes);

    ALCdevice* _device;
    ALCcontext* _context;
    std::map<std::filesystem::path, unsigned> _buffers;
};

/// One sound on the open device, heard until this is destroyed.
class Voice {
public:
    explicit Voice(unsigned buffer);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    void tune(float gain, float pitch, bool loop) const;
    void playFrom(float seconds) const;
    bool sounding() const;
    /// Lowers the gain to nothing across the device's next mix of one update.
    void fadeOut() const;

private:
    unsigned _source = 0;
};

} // namespace engine::detail
