#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"
#include "support/WaveFile.h"

#include <numbers>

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

/// Listens to a loud tone of 200 Hz, mixed at 48 kHz in updates of 5 ms as a sound card would ask for them.
class AudioOutputTest : public EngineTest {
protected:
    static constexpr int Rate = 48000, Update = 240;
    static constexpr float Loudness = 0.5f;

    AudioOutputTest() {
        Audio::openLoopbackDevice(Rate);
        source.setClip(tone);
    }

    static float toneAt(std::size_t frame) {
        return Loudness * std::sin(2.0f * std::numbers::pi_v<float> * 200 * frame / Rate);
    }
    static std::vector<float> render(int updates) {
        std::vector<float> frames;
        for (int i = 0; i < updates; ++i)
            std::ranges::copy(Audio::renderLoopback(Update), std::back_inserter(frames));
        return frames;
    }
    static float largestStep(const std::vector<float>& frames) {
        float largest = 0.0f;
        for (std::size_t i = 1; i < frames.size(); ++i)
            largest = std::max(largest, std::abs(frames[i] - frames[i - 1]));
        return largest;
    }

    AudioClip tone{writeWave(Files::dataFolder() / "tone.wav", 1.0f, Loudness)};
    AudioSource source;
};

TEST_F(AudioOutputTest, ASoundCutOffMidwayFadesInsteadOfClicking) {
    // The tone moves by 0.013 at most from one frame to the next, and by twice that while a tone that fades out
    // overlaps one that begins; a cut at its crest would step by 0.5.
    const std::vector<std::pair<const char*, std::function<void(AudioSource&)>>> cuts{
        {"begun again",
         [this](AudioSource& source) {
             source.setClip(tone);
             source.play();
         }},
        {"sought", [](AudioSource& source) { source.seek(0.0f); }},
        {"stopped", &AudioSource::stop},
        {"paused", &AudioSource::pause},
    };
    for (const auto& [name, cut] : cuts) {
        source.stop();
        source.play();
        std::vector<float> frames = render(20);
        std::ranges::copy(Audio::renderLoopback(60), std::back_inserter(frames)); // To a crest.
        ASSERT_NEAR(frames.back(), Loudness, 0.01f) << name;
        cut(source);
        const std::vector<float> after = render(4);
        std::ranges::copy(after, std::back_inserter(frames));
        EXPECT_LT(largestStep(frames), 0.03f) << name;
        // From the second update on, only what plays now is heard, and a sound begun again began at the cut.
        for (std::size_t i = Update; i < after.size(); ++i)
            ASSERT_NEAR(after[i], source.playing() ? toneAt(i) : 0.0f, 0.02f) << name << " at frame " << i;
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
