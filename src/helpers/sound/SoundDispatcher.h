#pragma once

#include "engine/audio/Audio.h"
#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend {

/// Lets scene wiring start sounds on the app's player.
class SoundDispatcher : public Component {
public:
    void playSfxOnce(ResourceKey sfxKey);
    void playSfxLooping(ResourceKey sfxKey);
    void playMusic(ResourceKey musicKey);

    /// For wiring: `button.onClick.add(sounds.playing(soundKey("click")))`.
    Action playing(ResourceKey sfxKey);
};

/// Plays a level's tune or its boss's on a source of its own.
class SwitchBGM : public Component {
public:
    AudioSource target;
    AudioClip regularClip;
    AudioClip bossClip;

    void switchClip(bool forBoss, int levelIdx);
};

} // namespace Tarvend
