/*
 * Checks how an AudioSource turns its clip, volume, loop and pause state into voices on a
 * VirtualAudioDevice, and how that device hands out its channels. The fixture installs a device
 * with eight channels, keeps a raw pointer to it and moves time with an EngineWorld, so a test can
 * compare what the source reports with what the device holds. Clips are built in memory and no
 * sound card is involved. The last test leaves the fixture out and drives a two-channel device on
 * a clock of its own.
 */
#include "platform/audio/AudioSource.h"
#include "support/EngineWorld.h"

#include <gtest/gtest.h>

using namespace mew;

namespace {

// Whole frames are counted first and then multiplied by the channels, so 1 s of stereo at 44100 Hz
// holds 88200 samples and still lasts 1 s.
AudioClipPtr SourceTone(float seconds, int channels = 1, int rate = 44100) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->sampleRate = rate;
    c->channels = channels;
    c->samples.assign(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels), 1000);
    return c;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The raw pointer must be taken before std::move gives the device away; from then on it only
    // observes. The device is installed before the source exists, and one frame runs before the
    // test body.
    void SetUp() override {
        auto d = std::make_unique<VirtualAudioDevice>(8);
        device = d.get();
        AudioDevice::Set(std::move(d));
        object = world.Create("Speaker");
        source = object->AddComponent<AudioSource>();
        world.Frames(1);
    }
    // Members are destroyed only after TearDown, so world and its source still exist when the
    // device is taken out.
    void TearDown() override { AudioDevice::Set(nullptr); }

    mewtest::EngineWorld world;
    VirtualAudioDevice* device = nullptr;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

// The stereo case fails if the channels are not divided out: 88200 samples at 44100 Hz would read
// as 2 s. A default clip holds no samples and must give 0.
TEST(AudioClipTest, LengthCountsFramesNotSamples) {
    EXPECT_FLOAT_EQ(SourceTone(1.0f, 1)->length(), 1.0f);
    EXPECT_FLOAT_EQ(SourceTone(1.0f, 2)->length(), 1.0f);
    EXPECT_FLOAT_EQ(SourceTone(0.5f, 1, 22050)->length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip{}.length(), 0.0f);
}

// The clip is stereo on purpose of the check: counting samples instead of frames would keep it
// playing at 1.05 s, where it must have ended and freed its channel.
TEST_F(AudioSourceTest, ClipPlaysForItsLengthOnTheEngineClock) {
    source->clip = SourceTone(1.0f, 2);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.Seconds(0.5);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    world.Seconds(0.55);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->ActiveCount(), 0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndPlayRestartsFromTheBeginning) {
    source->clip = SourceTone(0.5f);
    source->loop = true;
    source->Play();
    world.Seconds(1.2);
    EXPECT_TRUE(source->isPlaying());
    // After 1.2 s a 0.5 s loop has made two full passes and is 0.2 s into the third.
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    source->Play();
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    EXPECT_EQ(device->ActiveCount(), 1); // the restart replaced the voice
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    source->clip = SourceTone(5.0f);
    source->Play();
    auto shot = SourceTone(0.3f);
    source->PlayOneShot(shot);
    world.Frames(6); // 0.1 s later, while the first still sounds
    source->PlayOneShot(shot);
    source->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(source->oneShotsPlaying(), 3);
    EXPECT_EQ(device->ActiveCount(), 4);
    world.Seconds(0.25); // the first one-shot has ended, the other two not yet
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    // The clock goes from 0.35 s to 0.45 s here, past the 0.4 s at which the two later shots end.
    world.Seconds(0.1);
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_TRUE(source->isPlaying()); // one-shots never cut the main clip
    source->PlayOneShot(shot);
    // Stop ends the one-shots along with the main clip, so the device count drops from 2 to 0.
    source->Stop();
    EXPECT_EQ(device->ActiveCount(), 0);
}

TEST_F(AudioSourceTest, PauseFreezesTheClipTime) {
    source->clip = SourceTone(1.0f);
    source->Play();
    world.Seconds(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // The pause lasts twice the clip's length, so a clip time that kept running would have reached
    // the end.
    world.Seconds(2.0);
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Played time resumes from 0.3 s: 0.9 s is still inside the 1 s clip, and the next 0.15 s
    // brings it to 1.05 s.
    world.Seconds(0.6);
    EXPECT_TRUE(source->isPlaying());
    world.Seconds(0.15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEveryVoice) {
    source->clip = SourceTone(5.0f);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(SourceTone(5.0f), 0.5f);
    ASSERT_EQ(device->ActiveCount(), 2);
    std::vector<float> volumes;
    // The test has no voice ids to ask for, so it probes a range of them. It starts at 1 because 0
    // means that no voice was started, and a negative channel marks an id that is not sounding.
    for (VoiceId v = 1; v < 1000; ++v)
        if (device->ChannelOf(v) >= 0) volumes.push_back(device->Volume(v));
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_FLOAT_EQ(volumes[0], 0.8f);
    // A one-shot's own scale multiplies the source volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(volumes[1], 0.4f);
    source->SetMute(true);
    for (VoiceId v = 1; v < 1000; ++v)
        if (device->ChannelOf(v) >= 0) {
            EXPECT_FLOAT_EQ(device->Volume(v), 0.0f);
        }
    // Mute silences the voices but leaves the stored volume alone, and a volume above 1 is clamped
    // to 1.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    source->SetVolume(7.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(AudioSourceTest, FadeVolumeTweensToTheTarget) {
    source->clip = SourceTone(10.0f);
    source->SetVolume(0.0f);
    source->Play();
    DOFadeVolume(*source, 0.5f, 4.0f);
    world.Seconds(2.0);
    // Halfway through the 4 s fade only the bounds are checked, so the test does not depend on the
    // easing curve. The exact target is expected at 4.1 s.
    EXPECT_GT(source->volume(), 0.0f);
    EXPECT_LT(source->volume(), 0.5f);
    world.Seconds(2.1);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->isPlaying()); // a fade never stops the clip
}

// Deactivating the object must end both the main voice and the one-shot, not just the clip started
// by Play.
TEST_F(AudioSourceTest, HidingTheObjectStopsItsSounds) {
    source->clip = SourceTone(5.0f);
    source->Play();
    source->PlayOneShot(SourceTone(5.0f));
    object->SetActive(false);
    EXPECT_EQ(device->ActiveCount(), 0);
    source->Play(); // a hidden source stays silent
    EXPECT_EQ(device->ActiveCount(), 0);
}

// Covers a null clip and a clip without samples, each through both Play and PlayOneShot; none of
// them may take a channel.
TEST_F(AudioSourceTest, EmptyClipsAndMissingClipsPlayNothing) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->clip = std::make_shared<AudioClip>();
    source->Play();
    source->PlayOneShot(nullptr);
    source->PlayOneShot(std::make_shared<AudioClip>());
    EXPECT_EQ(device->ActiveCount(), 0);
}

TEST(VirtualAudioDeviceTest, FullChannelsDropSoundsAndOldIdsNeverReachNewVoices) {
    double now = 0;
    // The clock captures now by reference, so assigning to now is what moves the device's time.
    VirtualAudioDevice d(2, [&] { return now; });
    auto clip = SourceTone(1.0f);
    VoiceId a = d.Play(clip, 1, false);
    VoiceId b = d.Play(clip, 1, false);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_EQ(d.Play(clip, 1, false), 0u); // both channels busy
    now = 1.5;                             // both have ended
    VoiceId c = d.Play(clip, 1, false);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(d.ChannelOf(c), 0);
    EXPECT_FALSE(d.IsActive(a));
    d.Stop(a); // a stale id must not stop the voice that took its channel
    d.SetVolume(a, 0.1f);
    EXPECT_TRUE(d.IsActive(c));
    // The volume of c is still the 1 it started with, so the SetVolume call made with the old id
    // had no effect on it.
    EXPECT_FLOAT_EQ(d.Volume(c), 1.0f);
}

} // namespace
