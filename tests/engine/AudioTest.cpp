#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"
#include "support/WaveFile.h"

namespace Tarvend::Quellmoor {
namespace {

/// The parameter: whether a device is open.
class AudioTest : public EngineTest, public testing::WithParamInterface<bool> {
protected:
    AudioTest() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        if (GetParam())
            Audio::openDevice();
        source.setClip(AudioClip(writeWave(Files::dataFolder() / "second.wav", 1.0f)));
    }

    AudioSource source;
};

TEST_P(AudioTest, PlaysAtItsPitchPausesAndEnds) {
    source.pitch = 2.0f;
    source.play();
    wait(0.25f);
    source.pause();
    wait(1.0f);
    EXPECT_NEAR(source.position(), 0.5f, 0.04f);

    source.play();
    wait(0.2f);
    EXPECT_TRUE(source.playing());
    wait(0.1f);
    EXPECT_FALSE(source.playing());
    EXPECT_EQ(source.position(), 0.0f);
}

TEST_P(AudioTest, ALoopWrapsAndHoldsWhileTheWindowIsLost) {
    source.loop = true;
    source.seek(0.75f);
    source.play();
    wait(0.5f);
    engine().setPaused(true);
    wait(0.3f);
    engine().setPaused(false);
    EXPECT_TRUE(source.playing());
    EXPECT_NEAR(source.position(), 0.25f, 0.02f);
}

TEST_P(AudioTest, AMissingOrBrokenClipStaysSilent) {
    std::ofstream(Files::dataFolder() / "broken.wav") << "RIFF1234WAVEdata";
    for (const char* name : {"broken.wav", "missing.wav"}) {
        source.setClip(AudioClip(Files::dataFolder() / name));
        source.play();
        EXPECT_FALSE(source.playing()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Device, AudioTest, testing::Bool());

} // namespace
} // namespace Tarvend::Quellmoor
