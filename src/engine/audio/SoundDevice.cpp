/*
 * Wraps OpenAL in two owners: one holds the device, its context and a buffer per clip file, the
 * other a single source that plays one of those buffers. Both ways of opening end in
 * `withContext`, which makes the new context current. The buffer and source calls act on the
 * current context, so a device must be open before a voice is made. Voices must also be destroyed
 * before the device, because OpenAL refuses to delete a buffer that a source still holds.
 */
#include "engine/audio/SoundDevice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <array>

namespace engine::detail {

std::unique_ptr<SoundDevice> SoundDevice::open() {
    return withContext(alcOpenDevice(nullptr), nullptr);
}

std::unique_ptr<SoundDevice> SoundDevice::openLoopback(int sampleRate) {
    // Loopback is an extension, so its entry point is looked up at run time; if it is absent, the
    // result is null, as with a missing sound card.
    const auto openDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const std::array<ALCint, 7> attributes{
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    return withContext(openDevice ? openDevice(nullptr) : nullptr, attributes.data());
}

std::unique_ptr<SoundDevice> SoundDevice::withContext(ALCdevice* device, const ALCint* attributes) {
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    return std::unique_ptr<SoundDevice>(new SoundDevice(device, context));
}

SoundDevice::~SoundDevice() {
    // Buffers go while their context is still current; the context is then released, destroyed and
    // only after that is its device closed.
    for (const auto& [file, buffer] : _buffers)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

unsigned SoundDevice::bufferFor(const std::filesystem::path& file, const WaveHeader& header) {
    // A new map entry starts at 0, which is AL_NONE, so the samples are read and uploaded once per
    // path and later calls ignore `header`.
    ALuint& buffer = _buffers[file];
    if (buffer == AL_NONE) {
        const std::string samples = readWaveSamples(file, header);
        alGenBuffers(1, &buffer);
        alBufferData(buffer, header.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size()), header.sampleRate);
    }
    return buffer;
}

void SoundDevice::render(std::span<float> frames) const {
    const auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(_device, "alcRenderSamplesSOFT"));
    // The count is in frames, which equals the number of floats only because the loopback format
    // is mono.
    renderSamples(_device, frames.data(), static_cast<ALCsizei>(frames.size()));
}

Voice::Voice(unsigned buffer) {
    alGenSources(1, &_source);
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
    // Positions count from the listener, so a source left at the origin is not panned or weakened
    // by where the listener stands.
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
}

Voice::~Voice() {
    alDeleteSources(1, &_source);
}

void Voice::tune(float gain, float pitch, bool loop) const {
    alSourcef(_source, AL_GAIN, gain);
    alSourcef(_source, AL_PITCH, pitch);
    alSourcei(_source, AL_LOOPING, loop);
}

void Voice::playFrom(float seconds) const {
    alSourcef(_source, AL_SEC_OFFSET, seconds);
    alSourcePlay(_source);
}

bool Voice::sounding() const {
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Voice::fadeOut() const {
    // The source goes on playing at zero gain, so `sounding` can still be true afterwards.
    alSourcef(_source, AL_GAIN, 0.0f);
}

} // namespace engine::detail
