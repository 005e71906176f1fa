/*
 * Plays sounds by lending audio sources from a pool and listing each lent one, in one list for
 * one-shots and another for loops. `takeSource` is the way into a list and `removeIf` the way out,
 * so a source is either idle or listed. `onUpdate` sweeps up finished one-shots at intervals and
 * moves the fades on at each call.
 */
#include "helpers/sound/AudioPlayer.h"

#include "engine/io/Preferences.h"
#include "helpers/sound/AudioSet.h"

namespace Tarvend {

namespace {

constexpr float FadeSeconds = 1.0f;

// Entries are appended and removals keep their order, so the first match is the oldest. The
// pointer holds only until the list changes.
auto* firstWith(ResourceKey key, auto& entries) {
    const auto found = std::ranges::find_if(entries, [key](const auto& entry) { return entry.key == key; });
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

// Marks only a source that was playing. A one-shot that has already ended stays unmarked, so the
// sweep can still collect it.
void AudioPlayer::Entry::pause() {
    if (!source->playing())
        return;
    paused = true;
    source->pause();
}

// Clears the mark as it tests it, so entries that `pause` did not stop are not started here.
void AudioPlayer::Entry::resume() {
    if (std::exchange(paused, false))
        source->play();
}

/// Stops the entries that meet the condition, and takes their sources back.
void AudioPlayer::removeIf(Entries& entries, std::predicate<const Entry&> auto condition) {
    // The condition's wrapper has side effects, which works because each entry is tested exactly
    // once: its source is stopped and enqueued a single time.
    std::erase_if(entries, [&](const Entry& entry) {
        if (!condition(entry))
            return false;
        entry.source->stop();
        _audioSourcePool.enqueue(entry.source);
        return true;
    });
}

void AudioPlayer::initialize(const AudioSet& set, int poolSize, bool /*audioEnabled*/) {
    if (_audioSet)
        return;
    _audioSet = &set;
    _audioSourcePool.initialize(poolSize);
    // The pool holds pointers into `_sources`, a deque, whose elements stay in place as more are
    // added at the end.
    for (int i = 0; i < poolSize; ++i)
        _audioSourcePool.enqueue(&_sources.emplace_back());
    _oncePlayingList.reserve(poolSize);
    _loopingPlayingList.reserve(poolSize);
    // The base volumes are read here, so they must be set before this call. A stored 0 means on
    // and any other number off.
    setMusicOnOff(Preferences::getInt(MusicOffKey) == 0);
    setSFXOnOff(Preferences::getInt(SfxOffKey) == 0);
}

// Switching off only silences the group. Its sounds play on and keep their sources.
void AudioPlayer::setMusicOnOff(bool isOn) {
    Audio::setGroupDecibels(AudioGroup::Music, isOn ? baseMusicVolume : Audio::SilentDecibels);
}

void AudioPlayer::setSFXOnOff(bool isOn) {
    Audio::setGroupDecibels(AudioGroup::Effects, isOn ? baseSFXVolume : Audio::SilentDecibels);
}

/// An idle source, loaded with the key's sound and listed among the entries; null when there is none.
AudioSource* AudioPlayer::takeSource(ResourceKey key, Entries& entries) {
    // The key is tested first, so an empty one takes no source out of the pool.
    AudioSource* source = key ? _audioSourcePool.dequeue() : nullptr;
    if (!source)
        return nullptr;
    const AudioDef& sound = *_audioSet->audios.at(key.id);
    source->setClip(sound.Clip());
    // A reused source still has the volume of its last sound, perhaps faded to nearly 0, so volume
    // and pitch are set anew.
    source->volume = sound.volume;
    source->pitch = sound.pitch;
    entries.push_back({key, source});
    return source;
}

void AudioPlayer::playOnce(ResourceKey targetKey, float pitchCoeff) {
    if (AudioSource* source = takeSource(targetKey, _oncePlayingList)) {
        source->pitch *= pitchCoeff;
        source->loop = false;
        source->group = AudioGroup::Effects;
        source->play();
    }
}

void AudioPlayer::playOnceUnique(ResourceKey targetKey, float repeatThreshold, float pitchCoeff) {
    const Entry* entry = firstWith(targetKey, _oncePlayingList);
    if (!entry)
        return playOnce(targetKey, pitchCoeff);
    // A sound that has ended is rewound, but keeps its entry until the next sweep.
    const bool ended = !entry->paused && !entry->source->playing();
    // With a threshold of 0.2, a sound 0.1 seconds in plays on, while one 0.3 seconds in starts
    // again on the same source. Setting the clip again lets a sound with several clips pick
    // another.
    if (ended || entry->source->position() >= repeatThreshold) {
        entry->source->setClip(_audioSet->audios[targetKey.id]->Clip());
        entry->source->play();
    }
}

void AudioPlayer::stopOnce(ResourceKey targetKey) {
    // Matches by source, not by key, since several playings of one sound can be listed at once.
    if (const Entry* oldest = firstWith(targetKey, _oncePlayingList))
        removeIf(_oncePlayingList, [source = oldest->source](const Entry& entry) { return entry.source == source; });
}

void AudioPlayer::playLooping(ResourceKey targetKey, float offset, bool isMusic) {
    AudioSource* source = getCurrentBgmSource(targetKey);
    if (!source) {
        source = takeSource(targetKey, _loopingPlayingList);
        if (source) {
            source->loop = true;
            source->group = isMusic ? AudioGroup::Music : AudioGroup::Effects;
        }
    }
    if (source && !source->playing()) {
        source->seek(offset);
        source->play();
    }
}

// Without a fade the loop goes at once, even one that is already fading. With a fade it stays
// listed until `advanceFades` removes it, and a second call does not start the fade over.
void AudioPlayer::stopLooping(ResourceKey targetKey, bool fadeOut) {
    if (!fadeOut)
        removeIf(_loopingPlayingList, [targetKey](const Entry& entry) { return entry.key == targetKey; });
    else if (Entry* entry = firstWith(targetKey, _loopingPlayingList); entry && !entry->fade)
        entry->fade = FadingEntry{.fromVolume = entry->source->volume};
}

void AudioPlayer::pauseBgm(ResourceKey targetKey) {
    if (Entry* entry = firstWith(targetKey, _loopingPlayingList))
        entry->pause();
}

void AudioPlayer::resumeBgm(ResourceKey targetKey) {
    if (Entry* entry = firstWith(targetKey, _loopingPlayingList))
        entry->resume();
}

void AudioPlayer::pauseAll() {
    std::ranges::for_each(_oncePlayingList, &Entry::pause);
    std::ranges::for_each(_loopingPlayingList, &Entry::pause);
}

void AudioPlayer::resumeAll() {
    std::ranges::for_each(_oncePlayingList, &Entry::resume);
    std::ranges::for_each(_loopingPlayingList, &Entry::resume);
}

void AudioPlayer::dropPausedOneShots() {
    removeIf(_oncePlayingList, [](const Entry& entry) { return entry.paused; });
}

void AudioPlayer::reset() {
    for (Entries* entries : {&_oncePlayingList, &_loopingPlayingList})
        removeIf(*entries, [](const Entry&) { return true; });
}

float AudioPlayer::getCurrentNormalizedTime(ResourceKey targetKey) const {
    const Entry* entry = firstWith(targetKey, _loopingPlayingList);
    if (!entry || entry->paused || !entry->source->playing())
        return 0.0f;
    // At 30 seconds into a clip of 120 this gives 0.25.
    return entry->source->position() / entry->source->clip().length();
}

AudioSource* AudioPlayer::getCurrentBgmSource(ResourceKey targetKey) const {
    const Entry* entry = firstWith(targetKey, _loopingPlayingList);
    return entry ? entry->source : nullptr;
}

void AudioPlayer::onUpdate() {
    _ticks += Time::unscaledDelta();
    if (_ticks >= CHECK_INTERVAL) {
        // Subtracting keeps the remainder, so the sweeps hold their average pace: 0.52 leaves 0.02
        // for the next round.
        _ticks -= CHECK_INTERVAL;
        removeIf(_oncePlayingList, [](const Entry& entry) { return !entry.paused && !entry.source->playing(); });
    }
    advanceFades(Time::unscaledDelta());
}

void AudioPlayer::advanceFades(float seconds) {
    for (Entry& entry : _loopingPlayingList) {
        if (entry.fade) {
            entry.fade->ticks += seconds;
            // From a volume of 0.8, a quarter of a second into the fade gives 0.6. A fade runs on
            // even while its loop is paused.
            entry.source->volume = lerp(entry.fade->fromVolume, 0.0f, entry.fade->ticks / FadeSeconds);
        }
    }
    // Removal waits until the loop above is done, because erasing inside it would invalidate its
    // iterators.
    removeIf(_loopingPlayingList, [](const Entry& entry) { return entry.fade && entry.fade->ticks >= FadeSeconds; });
}

} // namespace Tarvend
