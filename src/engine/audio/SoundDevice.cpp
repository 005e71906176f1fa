#include "engine/audio/SoundDevice.h"

#include <AL/al.h>

namespace engine::detail {

std::unique_ptr<SoundDevice> SoundDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    return std::unique_ptr<SoundDevice>(new SoundDevice(device, context));
}

SoundDevice::~SoundDevice() {
    for (const auto& [file, buffer] : _buffers)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

unsigned SoundDevice::bufferFor(const std::filesystem::path& file, const WaveHeader& header) {
    ALuint& buffer = _buffers[file];
    if (buffer == AL_NONE) {
        const std::string samples = readWaveSamples(file, header);
        alGenBuffers(1, &buffer);
        alBufferData(buffer, header.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size()), header.sampleRate);
    }
    return buffer;
}

Voice::Voice(unsigned buffer) {
    alGenSources(1, &_source);
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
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

} // namespace engine::detail
