// Clips made on first need sound exactly like the ones made up front, and like the reference blocks
// kept from the synthesizer's output, so deferring and moving the work never changes what is heard.
#include "game/sound/EffectLengths.h"
#include "game/sound/GameSounds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/SdlAudio.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace {

nlohmann::json ReferenceBlocks() {
    std::ifstream in(std::filesystem::path(MEWSTACK_TEST_DATA_DIR) / ".." / "tests" / "unit" / "sound" /
                     "data" / "reference_blocks.json");
    return nlohmann::json::parse(in);
}

TEST(DeferredSoundTest, DeferredClipsMatchTheEagerOnesAndTheReferenceBlocks) {
    GameSounds eager;
    eager.GenerateAll();
    GameSounds deferred;
    deferred.DeferAll();
    const nlohmann::json reference = ReferenceBlocks();
    for (const std::string& name : GameSounds::AllNames()) {
        SCOPED_TRACE(name);
        auto clip = deferred.Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsMade());
        if (GameSounds::IsMusic(name)) {
            // A loop's length is known before it is synthesized, so players can schedule it.
            EXPECT_EQ(clip->frames(), eager.Find(name)->frames());
            EXPECT_FALSE(clip->IsMade());
        }
        EXPECT_TRUE(clip->Pcm() == eager.Find(name)->samples);
        EXPECT_TRUE(clip->IsMade());

        const nlohmann::json& ref = reference.at(name);
        EXPECT_EQ(clip->frames(), ref.at("frames").get<size_t>());
        EXPECT_EQ(clip->channels, ref.at("channels").get<int>());
        for (const auto& [at, values] : ref.at("blocks").items()) {
            const size_t start = std::stoul(at);
            ASSERT_LE(start + values.size(), clip->samples.size());
            for (size_t i = 0; i < values.size(); ++i)
                EXPECT_NEAR(clip->samples[start + i], values[i].get<int>(), 2) << "sample " << start + i;
        }
    }
    EXPECT_EQ(GameSounds::MakeDeferred("no_such_sound"), nullptr);
}

TEST(DeferredSoundTest, ConcurrentFirstUsesMakeTheSamplesOnce) {
    int makes = 0;
    auto clip = mew::AudioClip::Deferred("tone", 8000, 1, 0, [&makes] {
        ++makes;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::vector<int16_t>(800, 7);
    });
    std::vector<std::thread> users;
    users.reserve(4);
    for (int i = 0; i < 4; ++i)
        users.emplace_back([clip] { EXPECT_EQ(clip->Pcm().size(), 800u); });
    for (auto& t : users)
        t.join();
    EXPECT_EQ(makes, 1);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
}

// Nobody hears the dummy driver: playing the music there keeps its play state but synthesizes nothing.
TEST(DeferredSoundTest, TheSilentOutputNeverMakesTheMusic) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = mew::CreateSdlAudioDevice(true, 8);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->Audible());
    mew::AudioDevice::Set(std::move(device));
    auto music = GameSounds::MakeDeferred(GameSounds::kMusicLobby);
    mew::VoiceId voice = mew::AudioDevice::Get().Play(music, 0.5f, true);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(mew::AudioDevice::Get().IsActive(voice));
    EXPECT_FALSE(music->IsMade());
    mew::AudioDevice::Set(nullptr);

    auto mixing = mew::CreateSdlAudioDevice(true, 8, /*mixSilently=*/true);
    ASSERT_NE(mixing, nullptr);
    EXPECT_TRUE(mixing->Audible());
}

// With the lengths measured at build time (baked beside the art), effects need no making either: a
// silent output plays every one to its end and none is synthesized. The lengths are the real ones.
TEST(DeferredSoundTest, TheSilentOutputMakesNoEffectWithTheBakedLengths) {
    const EffectLengths::Table lengths = EffectLengths::Load(EffectLengths::FileIn(MEWSTACK_BAKED_ART_DIR));
    ASSERT_EQ(lengths.size(), GameSounds::EffectNames().size()) << "the build writes every effect's length";
    GameSounds sounds;
    sounds.DeferAll(lengths);
    double now = 0;
    mew::VirtualAudioDevice silent(32, [&now] { return now; });
    for (const std::string& name : GameSounds::EffectNames()) {
        SCOPED_TRACE(name);
        auto clip = sounds.Find(name);
        ASSERT_NE(clip, nullptr);
        const mew::VoiceId voice = silent.Play(clip, 1.0f, false);
        EXPECT_TRUE(silent.IsActive(voice));
        now += clip->length() + 0.001;
        EXPECT_FALSE(silent.IsActive(voice)) << "ends after its length";
        EXPECT_FALSE(clip->IsMade());
        EXPECT_EQ(clip->frames(), GameSounds::Make(name)->frames());
    }

    // A table of other synthesis code, or a damaged one, is not used.
    const std::filesystem::path stale =
        std::filesystem::temp_directory_path() / ("mew-lengths-" + std::to_string(getpid()) + ".json");
    for (const char* text : {R"({"format":1,"code":"other","frames":{"bite":10}})", "{\"format\":1,", ""}) {
        std::ofstream(stale) << text;
        EXPECT_TRUE(EffectLengths::Load(stale).empty()) << text;
    }
    std::filesystem::remove(stale);
}

} // namespace
