/*
 * Passes sound requests from scene components on to the game's audio player, which is looked up at
 * each call. `SwitchBGM` bypasses that player and drives its own source.
 */
#include "helpers/sound/SoundDispatcher.h"

#include "core/QuellmoorGame.h"
#include "helpers/sound/AudioPlayer.h"

namespace Tarvend {

namespace {

AudioPlayer& player() {
    return *Quellmoor::QuellmoorGame::Instance->audioPlayer;
}

} // namespace

void SoundDispatcher::playSfxOnce(ResourceKey sfxKey) {
    player().playOnce(sfxKey);
}

void SoundDispatcher::playSfxLooping(ResourceKey sfxKey) {
    player().playLooping(sfxKey, 0.0f, false);
}

void SoundDispatcher::playMusic(ResourceKey musicKey) {
    player().playLooping(musicKey, 0.0f, true);
}

// Captures the key now, but reaches for the player only when the action runs.
Action SoundDispatcher::playing(ResourceKey sfxKey) {
    return {this, [this, sfxKey] { playSfxOnce(sfxKey); }};
}

void SwitchBGM::switchClip(bool forBoss, int /*levelIdx*/) {
    target.setClip(forBoss ? bossClip : regularClip);
    target.play();
}

} // namespace Tarvend
