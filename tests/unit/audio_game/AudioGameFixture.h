/*
 * Provides the shared base for the audio component tests: AudioGameTest connects a preference
 * store, a device and an engine world, and takes them down in reverse. Tests trigger components,
 * step time with Frames or Seconds, and read the started list to see which clips began and in what
 * order.
 */
#pragma once
// A headless engine on the virtual clock with a recording audio device and a fresh in-memory
// preference store (sound on), for the game's audio components.
#include "game/core/PlayerPrefsManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PreferenceStore.h"
#include "support/EngineWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace audiotest {

// The virtual device, noting the name of every clip it starts.
class RecordingAudioDevice : public mew::VirtualAudioDevice {
public:
    RecordingAudioDevice() : mew::VirtualAudioDevice(32) {}
    std::vector<std::string> started;

protected:
    // The name is noted before the base class runs, whatever it then returns. The clip must not be
    // null here.
    bool StartChannel(int channel, const mew::AudioClipPtr& clip, float volume, bool loop) override {
        started.push_back(clip->name);
        return mew::VirtualAudioDevice::StartChannel(channel, clip, volume, loop);
    }
};

// Unlike the channel count, the sample rate is left at AudioClip's default and the length is
// worked out from it.
inline mew::AudioClipPtr Tone(const std::string& name, float seconds, int channels = 1) {
    auto c = std::make_shared<mew::AudioClip>();
    c->name = name;
    c->channels = channels;
    c->samples.assign(static_cast<size_t>(seconds * c->sampleRate) * static_cast<size_t>(channels), 800);
    return c;
}

class AudioGameTest : public ::testing::Test {
protected:
    // The store must be set before the sound flag, so that the flag is written to this test's
    // store and not to an earlier one.
    void SetUp() override {
        PlayerPrefsManager::SetStore(&store);
        PlayerPrefsManager::setAudioEnabled(true);
        auto d = std::make_unique<RecordingAudioDevice>();
        device = d.get();
        mew::AudioDevice::Set(std::move(d));
        world = std::make_unique<mewtest::EngineWorld>();
    }
    // The world goes first, so its sources are destroyed while the device is still installed. The
    // store pointer is cleared because the store itself dies with the fixture.
    void TearDown() override {
        world.reset();
        mew::AudioDevice::Set(nullptr);
        PlayerPrefsManager::SetStore(nullptr);
    }
    mew::AudioSource* Source(const char* name, mew::AudioClipPtr clip = nullptr, bool loop = false) {
        auto* s = world->Create(name)->AddComponent<mew::AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    void Frames(int n) { world->Frames(n); }
    void Seconds(double s) { world->Seconds(s); }

    mew::PreferenceStore store{std::filesystem::path{}};
    RecordingAudioDevice* device = nullptr;
    std::unique_ptr<mewtest::EngineWorld> world;
};

} // namespace audiotest
