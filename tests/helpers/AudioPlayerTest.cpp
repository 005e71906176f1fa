/*
 * Checks how sounds share a fixed number of audio sources. The fixture builds a set of short
 * generated clips, stores a preference, initializes the player and then stops game time, so fades
 * and clean-up have to run on real time. Most tests start sounds, wait and count the busy sources.
 * The last one goes through the running app and its own player instead.
 */
#include "helpers/sound/AudioPlayer.h"
#include "core/QuellmoorGame.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "helpers/sound/AudioSet.h"
#include "helpers/sound/SoundDispatcher.h"
#include "support/Fixtures.h"
#include "support/WaveFile.h"

namespace Tarvend {
namespace {

// The ids are positions in the set's audios, so they must follow the order in which the
// constructor adds them.
constexpr ResourceKey Hit{0}, Tune{1}, OtherTune{2};
constexpr int Sources = 3;

class AudioPlayerTest : public Quellmoor::EngineTest {
protected:
    AudioPlayerTest() {
        set.audios.push_back(std::make_unique<MultiClipAudio>(std::vector{clip(0.2f), clip(0.2f)}));
        set.audios.push_back(std::make_unique<SingleClipAudio>(clip(4.0f)));
        set.audios.push_back(std::make_unique<SingleClipAudio>(clip(4.0f)));
        set.audios[Tune.id]->volume = 0.8f;
        // The preference and the base volume have to be there before initialize, which applies
        // them. Music then sits at -80 dB and effects at -3 dB.
        Preferences::setInt("musicOff", 1);
        player.baseSFXVolume = -3.0f;
        player.initialize(set, Sources, true);
        Time::setScale(0.0f); // None of this may wait for game time.
    }

    static AudioClip clip(float seconds) {
        // The file is named after its length, so clips of equal length use the same file.
        return AudioClip(writeWave(Files::dataFolder() / fmt::format("{}.wav", seconds), seconds));
    }
    int busy() const { return Sources - player.idleSourceCount(); }

    AudioSet set;
    AudioPlayer& player = Object::create("Player").add<AudioPlayer>();
};

TEST_F(AudioPlayerTest, AppliesTheStoredSwitches) {
    EXPECT_EQ(Audio::groupDecibels(AudioGroup::Music), -80.0f);
    EXPECT_EQ(Audio::groupDecibels(AudioGroup::Effects), -3.0f);
}

TEST_F(AudioPlayerTest, DropsSoundsWhileEverySourceIsBusy) {
    // A key made without an id goes first and must neither fail nor stand in the way of the sounds
    // after it.
    player.playOnce({});
    for (int i = 0; i < Sources; ++i)
        player.playOnce(Hit);
    // All three sources are taken by now, so the loop is dropped rather than cutting off a sound
    // or waiting for its turn.
    player.playLooping(Tune, 0.0f, true);
    EXPECT_EQ(player.getCurrentBgmSource(Tune), nullptr);
    player.stopOnce(Hit);
    EXPECT_EQ(busy(), 2);
    // The two hits left last 0.2 s, but their sources come back only with a sweep, so the wait is
    // longer than the sound.
    wait(0.6f);
    EXPECT_EQ(busy(), 0);
}

TEST_F(AudioPlayerTest, AUniqueSoundBeginsAgainOnlyAfterItsThreshold) {
    // The sound lasts 0.2 s, so it survives the sweep at 0.5 s only when it was begun again after 0.3 s.
    for (const auto& [threshold, survivors] : {std::pair{0.15f, 0}, {0.05f, 1}}) {
        wait(0.25f);
        player.playOnceUnique(Hit, threshold);
        wait(0.1f);
        // This call comes 0.1 s after the first. With a threshold of 0.15 it is ignored and the
        // sound ends at 0.45 s, before the sweep. With 0.05 the sound begins again on the same
        // source and lasts until 0.55 s.
        player.playOnceUnique(Hit, threshold);
        EXPECT_EQ(busy(), 1);
        wait(0.17f);
        EXPECT_EQ(busy(), survivors) << threshold;
    }
}

TEST_F(AudioPlayerTest, EachFadeEndsItsOwnLoopAndGoesWithIt) {
    player.playLooping(Tune, 1.0f, true);
    player.playLooping(OtherTune, 0.0f, true);
    player.stopLooping(Tune, true);
    wait(0.5f);
    // Half of a fade of one second has passed, and the tune's own volume is 0.8, which gives 0.4.
    EXPECT_NEAR(player.getCurrentBgmSource(Tune)->volume, 0.4f, 0.02f);
    // The loop was started 1 s into its 4 s clip and has run for 0.5 s since.
    EXPECT_NEAR(player.getCurrentNormalizedTime(Tune), 1.5f / 4.0f, 0.01f);
    // A second stop during the fade must not begin it anew. At 1.1 s after the first stop the tune
    // is gone, whereas the other one is only 0.6 s into its fade.
    player.stopLooping(Tune, true);
    player.stopLooping(OtherTune, true);
    wait(0.6f);
    EXPECT_EQ(player.getCurrentBgmSource(Tune), nullptr);
    ASSERT_NE(player.getCurrentBgmSource(OtherTune), nullptr);

    // Stopping at once has to end the running fade too. If that fade lived on, it would silence or
    // stop the loop started next under the same key.
    player.stopLooping(OtherTune, false);
    player.playLooping(OtherTune, 0.0f, true);
    wait(1.5f);
    EXPECT_EQ(busy(), 1);
    EXPECT_EQ(player.getCurrentBgmSource(OtherTune)->volume, 1.0f);
}

TEST_F(AudioPlayerTest, PausedSoundsKeepTheirSourcesUntilResumedOrDropped) {
    player.playOnce(Hit);
    player.playLooping(Tune, 0.0f, true);
    player.pauseAll();
    player.playOnce(Hit);
    wait(1.1f);
    // Paused sounds hold their sources well past the 0.2 s a hit lasts, while the hit asked for
    // during the pause holds none.
    EXPECT_EQ(busy(), 2);
    player.dropPausedOneShots();
    EXPECT_EQ(busy(), 1);
    // Dropping the one-shots leaves the loop in place and still paused.
    EXPECT_FALSE(player.getCurrentBgmSource(Tune)->playing());
    player.resumeAll();
    EXPECT_TRUE(player.getCurrentBgmSource(Tune)->playing());
    player.reset();
    EXPECT_EQ(busy(), 0);
}

TEST_F(AudioPlayerTest, ASwitchPlaysTheBossClipOnItsOwnSource) {
    auto& music = Object::create("Music").add<SwitchBGM>();
    music.bossClip = clip(4.0f);
    music.switchClip(true, 0);
    EXPECT_TRUE(music.target.playing());
    // The boss clip plays on the component's own target and takes nothing from the player's
    // sources.
    EXPECT_EQ(busy(), 0);
}

using SoundsInGame = Quellmoor::GameTest;

TEST_F(SoundsInGame, WiringPlaysOnTheAppsPlayer) {
    startOnMap();
    AudioPlayer& player = *Quellmoor::QuellmoorGame::Instance->audioPlayer;
    // Whatever the map was playing is cleared first, so the three sounds below can be counted
    // against a known number.
    player.reset();
    const int sources = player.idleSourceCount();
    auto& sounds = Object::create("Wiring").add<SoundDispatcher>();
    sounds.playing(soundKey("click"))();
    sounds.playSfxLooping(soundKey("warning"));
    sounds.playMusic(soundKey("music_boss"));
    ASSERT_EQ(player.idleSourceCount(), sources - 3);
    // A one-shot is not found by this lookup, while a looping effect is, although it belongs to
    // the effects group.
    EXPECT_EQ(player.getCurrentBgmSource(soundKey("click")), nullptr);
    EXPECT_EQ(player.getCurrentBgmSource(soundKey("warning"))->group, AudioGroup::Effects);
    EXPECT_EQ(player.getCurrentBgmSource(soundKey("music_boss"))->group, AudioGroup::Music);
}

} // namespace
} // namespace Tarvend
