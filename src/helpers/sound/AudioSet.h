#pragma once

#include "engine/audio/Audio.h"
#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend {

/// A sound: what to play, how loud and how high.
class AudioDef {
public:
    virtual ~AudioDef() = default;

    float volume = 1.0f;
    float pitch = 1.0f;

    virtual const AudioClip& Clip() const = 0;
};

/// A sound that is always the same.
class SingleClipAudio : public AudioDef {
public:
    explicit SingleClipAudio(AudioClip clip) : clip(std::move(clip)) {}

    AudioClip clip;

    const AudioClip& Clip() const override { return clip; }
};

/// A sound that picks one of its clips each time.
class MultiClipAudio : public AudioDef {
public:
    explicit MultiClipAudio(std::vector<AudioClip> clips) : clips(std::move(clips)) {}

    std::vector<AudioClip> clips;

    const AudioClip& Clip() const override { return rng().pick(clips); }
};

/// The sound table, indexed by a key's id.
struct AudioSet {
    std::vector<std::unique_ptr<AudioDef>> audios;
    ResourceKeySet keySet;

    /// The table in `assets/sounds/sounds.json`, read once a run.
    static const AudioSet& packaged();
};

} // namespace Tarvend
