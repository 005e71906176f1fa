#pragma once

#include "engine/audio/Audio.h"
#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"
#include "helpers/containers/FixedQueue.h"

#include <deque>
#include <optional>

namespace Tarvend {

struct AudioSet;

/// Plays the app's sounds by key, on a fixed number of sources and on unscaled time. A sound for which no source is
/// idle is not played, and an empty key does nothing.
class AudioPlayer : public Component {
public:
    /// How often the sources of finished sounds are gathered, in seconds.
    static constexpr float CHECK_INTERVAL = 0.5f;
    /// Stored settings: 1 for off.
    static constexpr const char* MusicOffKey = "musicOff";
    static constexpr const char* SfxOffKey = "sfxOff";

    float baseMusicVolume = 0.0f; ///< In decibels.
    float baseSFXVolume = 0.0f;

    /// Only the first call counts. Applies the stored switches.
    void initialize(const AudioSet& set, int poolSize, bool audioEnabled);
    void setMusicOnOff(bool isOn);
    void setSFXOnOff(bool isOn);
    void toggle(bool /*enabled*/) {}

    void playOnce(ResourceKey targetKey, float pitchCoeff = 1.0f);
    /// Plays the sound on one source at most, and begins again only when it has played for `repeatThreshold` seconds.
    void playOnceUnique(ResourceKey targetKey, float repeatThreshold, float pitchCoeff = 1.0f);
    /// Stops the oldest playing of the sound.
    void stopOnce(ResourceKey targetKey);

    /// A loop that is playing already, even one that is fading out, is left alone.
    void playLooping(ResourceKey targetKey, float offset, bool isMusic);
    void stopLooping(ResourceKey targetKey, bool fadeOut);

    void pauseBgm(ResourceKey targetKey);
    void resumeBgm(ResourceKey targetKey);
    void pauseAll();
    void resumeAll();
    /// Gives up the one-shots that `pauseAll` holds, which would otherwise keep their sources until a `resumeAll`.
    void dropPausedOneShots();
    /// Stops everything.
    void reset();

    /// How far a playing loop is through its clip; 0 otherwise.
    float getCurrentNormalizedTime(ResourceKey targetKey) const;
    AudioSource* getCurrentBgmSource(ResourceKey targetKey) const;
    int idleSourceCount() const { return _audioSourcePool.Size(); }

private:
    struct FadingEntry {
        float ticks = 0.0f;
        float fromVolume = 0.0f;
    };
    struct Entry {
        ResourceKey key;
        AudioSource* source = nullptr;
        bool paused = false;
        std::optional<FadingEntry> fade{};

        void pause();
        void resume();
    };
    using Entries = std::vector<Entry>;

    void onUpdate() override;
    void advanceFades(float seconds);
    AudioSource* takeSource(ResourceKey key, Entries& entries);
    void removeIf(Entries& entries, std::predicate<const Entry&> auto condition);

    const AudioSet* _audioSet = nullptr;
    float _ticks = 0.0f;
    std::deque<AudioSource> _sources;
    FixedQueue<AudioSource*> _audioSourcePool; // The idle ones.
    Entries _oncePlayingList;
    Entries _loopingPlayingList;
};

} // namespace Tarvend
