// SDL_mixer on SDL's dummy driver: the mixer thread consumes audio in real time with no sound card.
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace mew;

namespace {

// Fills the clip with a sawtooth that climbs from -10000 to 9800 in steps of 200 and repeats every
// 100 samples. The index runs over interleaved samples, so in stereo the two channels get
// neighbouring steps.
AudioClipPtr SilentClip(float seconds, int channels, int rate) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->sampleRate = rate;
    c->channels = channels;
    c->samples.resize(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = static_cast<int16_t>((i % 100) * 200 - 10000);
    return c;
}

class SdlAudioTest : public ::testing::Test {
protected:
    // The null check has to be fatal because the next lines use d; a fatal failure in SetUp also
    // makes GoogleTest skip the test body.
    void SetUp() override {
        auto d = CreateSdlAudioDevice(true, 32, /*mixSilently=*/true);
        ASSERT_NE(d, nullptr) << "SDL_mixer could not open the dummy driver";
        EXPECT_STREQ(d->name(), "sdl_mixer");
        EXPECT_EQ(d->channelCount(), 32);
        AudioDevice::Set(std::move(d));
    }
    void TearDown() override { AudioDevice::Set(nullptr); }
    mewtest::EngineWorld world;
};

TEST_F(SdlAudioTest, PlayStopAndIsPlayingGoThroughTheMixer) {
    auto* source = world.Create("Music")->AddComponent<AudioSource>();
    source->clip = SilentClip(2.0f, 2, 44100);
    // Looping rules out the clip ending by itself, so only Stop can explain the later change to
    // not playing.
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioDevice::Get().ActiveCount(), 0);
}

TEST_F(SdlAudioTest, TheMixerEndsAClipOnItsOwn) {
    // The engine clock does not move here, so only the mixer itself can report the end.
    AudioDevice& d = AudioDevice::Get();
    // The clips differ in rate and channel count, so they cannot both match one mixer format, and
    // each must still end on its own.
    VoiceId mono = d.Play(SilentClip(0.05f, 1, 22050), 1.0f, false);
    VoiceId stereo = d.Play(SilentClip(0.05f, 2, 48000), 1.0f, false);
    ASSERT_NE(mono, 0u);
    ASSERT_NE(stereo, 0u);
    EXPECT_TRUE(d.IsActive(mono));
    bool ended = false;
    // Polls for at most 100 * 20 ms = 2 s of real time, although the clips last 0.05 s. A slow
    // machine gets time to finish, and a voice that never ends fails the test instead of hanging
    // it.
    for (int i = 0; i < 100 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ended = !d.IsActive(mono) && !d.IsActive(stereo);
    }
    EXPECT_TRUE(ended);
}

// Five shots of the same clip must be counted as five voices, which shows that sharing one clip
// does not merge or restart them. They stay well under the 32 channels opened in SetUp.
TEST_F(SdlAudioTest, OverlappingOneShotsEachTakeAChannel) {
    auto* source = world.Create("Sfx")->AddComponent<AudioSource>();
    auto shot = SilentClip(1.0f, 1, 44100);
    for (int i = 0; i < 5; ++i)
        source->PlayOneShot(shot);
    EXPECT_EQ(source->oneShotsPlaying(), 5);
    EXPECT_EQ(AudioDevice::Get().ActiveCount(), 5);
    world.Seconds(1.1); // on the engine clock the clip is over, whatever the mixer thread did
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

} // namespace
