#include "game/sound/GameSounds.h"
#include "game/scenes/GameSceneAudio.h"
#include "game/sound/SoundLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kFull = 32767.0;

// Averages over the samples of all channels together and scales to full level, so a clip holding a
// constant 16384 gives about 0.5. An empty clip gives 0 instead of dividing by zero.
double Rms(const mew::AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.samples)
        sum += static_cast<double>(s) * s;
    return clip.samples.empty() ? 0.0 : std::sqrt(sum / clip.samples.size()) / kFull;
}

// Stays in raw sample units, unlike Rms, so limits for it are written as multiples of kFull.
// Working in int lets -32768 count as 32768, which int16_t cannot hold.
int Peak(const mew::AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Treats the clip as a ring, so the seam can be read like any other place. With n = 100, frame -1
// becomes (-1 + 100) % 100 = 99 and frame 100 becomes 0. The clip must have at least one frame,
// since n is the divisor.
int Sample(const mew::AudioClip& clip, long frame, int channel) {
    const long n = static_cast<long>(clip.frames());
    return clip.samples[static_cast<size_t>(((frame % n) + n) % n) * clip.channels + channel];
}

// Generated once: the whole set takes a fraction of a second.
class GameSoundsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one. A test that changed
    // s_sounds would change what the later ones see.
    static void SetUpTestSuite() {
        s_sounds = new GameSounds();
        s_sounds->GenerateAll();
    }
    static void TearDownTestSuite() {
        delete s_sounds;
        s_sounds = nullptr;
    }
    static GameSounds* s_sounds;
};
GameSounds* GameSoundsTest::s_sounds = nullptr;

} // namespace

TEST_F(GameSoundsTest, EveryNameHasAClipAndLookupsWork) {
    const auto names = GameSounds::AllNames();
    // Equal counts, together with the lookup of each name below, rule out a clip that is missing
    // from the name list.
    EXPECT_EQ(names.size(), s_sounds->Clips().size());
    for (const std::string& name : names) {
        auto clip = s_sounds->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, GameSounds::kSampleRate);
    }
    for (std::string_view required :
         {GameSounds::kUIClick, GameSounds::kGameOver, GameSounds::kBite, GameSounds::kFaceReward,
          GameSounds::kSkinReward, GameSounds::kPurchase, GameSounds::kRattle, GameSounds::kCameraShutter,
          GameSounds::kPhoneRing, GameSounds::kWheelSpin, GameSounds::kWheelReward, GameSounds::kMusicLobby,
          GameSounds::kMusicRescue, GameSounds::kMusicGameplay})
        EXPECT_NE(s_sounds->Find(required), nullptr) << required;
    EXPECT_EQ(s_sounds->Find("no_such_sound"), nullptr);
    EXPECT_EQ(GameSounds::Make("no_such_sound"), nullptr);

    const auto landings = s_sounds->Landings();
    ASSERT_GE(landings.size(), 4u);
    for (size_t i = 0; i < landings.size(); ++i)
        EXPECT_EQ(landings[i]->name, "landing_" + std::to_string(i));
    // Distinct sounds, not one clip repeated.
    EXPECT_NE(landings[0]->samples, landings[1]->samples);
    EXPECT_NE(landings[0]->samples, landings[2]->samples);
}

TEST_F(GameSoundsTest, EffectsAreShortAudibleUnclippedAndClickFree) {
    for (const std::string& name : GameSounds::EffectNames()) {
        SCOPED_TRACE(name);
        auto clip = s_sounds->Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GE(clip->length(), 0.05f);
        EXPECT_LE(clip->length(), 3.0f);
        EXPECT_GT(Rms(*clip), 0.01);
        // The limit is about 32112, so a wave flattened against 32767 fails.
        EXPECT_LT(Peak(*clip), kFull * 0.98);
        // Starting or stopping away from zero is heard as a click.
        const long n = static_cast<long>(clip->frames());
        // 30 is roughly a thousandth of full scale.
        EXPECT_LE(std::abs(Sample(*clip, 0, 0)), 30);
        EXPECT_LE(std::abs(Sample(*clip, n - 1, 0)), 30);
        // The first millisecond is a ramp, not a jump.
        for (long i = 0; i < 44; ++i)
            ASSERT_LE(std::abs(Sample(*clip, i, 0)), kFull * 0.25) << "frame " << i;
    }
}

TEST_F(GameSoundsTest, MusicLoopsAreLongUnclippedAndJoinSmoothly) {
    for (const std::string& name : GameSounds::MusicNames()) {
        SCOPED_TRACE(name);
        auto clip = s_sounds->Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, 2);
        EXPECT_GE(clip->length(), 20.0f);
        EXPECT_LE(clip->length(), 40.0f);
        EXPECT_GT(Rms(*clip), 0.05);
        EXPECT_LT(Peak(*clip), kFull * 0.98);
        // Across the seam the waveform must be as smooth as anywhere inside the loop: compare the
        // second difference at the seam with the largest ones found elsewhere.
        const long n = static_cast<long>(clip->frames());
        for (int c = 0; c < clip->channels; ++c) {
            std::vector<int> curvature;
            // Leaves out frames 0 and n - 1, so a bad seam cannot raise the limit it is judged by.
            for (long i = 1; i + 1 < n; ++i)
                curvature.push_back(
                    std::abs(Sample(*clip, i - 1, c) - 2 * Sample(*clip, i, c) + Sample(*clip, i + 1, c)));
            std::sort(curvature.begin(), curvature.end());
            // This is the 99.9th percentile, not the maximum: of 1,000,000 values it takes the one
            // at index 999,000, so a few extreme spots do not loosen the limit.
            const int typicalMax = curvature[curvature.size() * 999 / 1000];
            // Both frames have a neighbour across the seam: n - 1 reads n - 2, n - 1 and 0, while
            // 0 reads n - 1, 0 and 1.
            for (long i : {n - 1, 0L}) {
                const int seam =
                    std::abs(Sample(*clip, i - 1, c) - 2 * Sample(*clip, i, c) + Sample(*clip, i + 1, c));
                EXPECT_LE(seam, typicalMax) << "channel " << c << " frame " << i;
            }
            EXPECT_LE(std::abs(Sample(*clip, n - 1, c) - Sample(*clip, 0, c)), kFull * 0.05);
        }
    }
    EXPECT_NE(s_sounds->Find(GameSounds::kMusicLobby)->samples,
              s_sounds->Find(GameSounds::kMusicGameplay)->samples);
}

// The mix as a player hears it: no clip clips or sits off centre, each is in its loudness window,
// every effect stands at least 3 dB over each music loop it plays over (at the volumes the game
// plays them at), and the landings carry into the 1-4 kHz band a phone's speaker plays.
TEST_F(GameSoundsTest, EveryClipIsCleanAndEachEffectStandsOverItsMusic) {
    const double musicGain = SoundLevels::Db(GameSceneAudio::kMusicVolume);
    for (const std::string& name : GameSounds::AllNames()) {
        SCOPED_TRACE(name);
        const SoundLevels l = SoundLevels::Measure(*s_sounds->Find(name));
        EXPECT_EQ(l.clippedSamples, 0);
        EXPECT_LE(l.peakDb, -0.9);
        EXPECT_LE(std::fabs(l.dcOffset), 0.003);
        if (GameSounds::IsMusic(name)) {
            EXPECT_GE(l.rmsDb, -26.0);
            EXPECT_LE(l.rmsDb, -18.0);
            continue;
        }
        EXPECT_GE(l.loudestDb, -22.0);
        EXPECT_LE(l.loudestDb, -12.0);
        const std::vector<std::string_view> under = GameSounds::MusicUnder(name);
        EXPECT_FALSE(under.empty());
        for (std::string_view music : under) {
            const SoundLevels m = SoundLevels::Measure(*s_sounds->Find(music));
            EXPECT_GE(l.loudestDb - (m.busyDb + musicGain), 3.0) << "over " << music;
        }
        if (name.starts_with(GameSounds::kLandingPrefix)) {
            EXPECT_GE(l.presence, 0.10);
        }
    }
}

TEST(SoundLevels, MeasuresAKnownTone) {
    // A full second of a 2 kHz sine at half scale with a small offset: RMS -9 dBFS, in the middle of the
    // band.
    mew::AudioClip clip;
    clip.sampleRate = 44100;
    for (int i = 0; i < 44100; ++i)
        clip.samples.push_back(
            static_cast<int16_t>(std::lround(16384 * std::sin(2 * M_PI * 2000 * i / 44100.0) + 100)));
    SoundLevels l = SoundLevels::Measure(clip);
    EXPECT_NEAR(l.peakDb, -6.0, 0.1);
    EXPECT_NEAR(l.rmsDb, -9.0, 0.1);
    EXPECT_NEAR(l.loudestDb, -9.0, 0.1);
    EXPECT_NEAR(l.dcOffset, 100 / 32768.0, 1e-4);
    EXPECT_GT(l.presence, 0.75); // the band's edges are gentle slopes, not walls
    EXPECT_EQ(l.clippedSamples, 0);
    clip.samples[10] = 32767;
    clip.samples[20] = -32768;
    EXPECT_EQ(SoundLevels::Measure(clip).clippedSamples, 2);
    // At 200 Hz almost nothing lies in the band.
    for (int i = 0; i < 44100; ++i)
        clip.samples[i] = static_cast<int16_t>(std::lround(16384 * std::sin(2 * M_PI * 200 * i / 44100.0)));
    EXPECT_LT(SoundLevels::Measure(clip).presence, 0.01);
}

TEST_F(GameSoundsTest, GenerationIsDeterministic) {
    // Make runs on this thread; GenerateAll spread the same work over threads.
    for (const std::string& name : GameSounds::AllNames()) {
        auto again = GameSounds::Make(name);
        ASSERT_NE(again, nullptr) << name;
        // The match is exact, so a sound that depended on thread order or on state left by another
        // sound would fail here.
        EXPECT_TRUE(again->samples == s_sounds->Find(name)->samples) << name;
    }
}

TEST(GameSounds, AddReplacesAClipOfTheSameName) {
    GameSounds sounds;
    sounds.Add(GameSounds::Make(GameSounds::kUIClick));
    auto replacement = std::make_shared<mew::AudioClip>();
    replacement->name = std::string(GameSounds::kUIClick);
    sounds.Add(replacement);
    sounds.Add(nullptr);
    EXPECT_EQ(sounds.Clips().size(), 1u);
    // Compares pointers: Find must hand back the very object that was added. The null added just
    // before leaves the count at one.
    EXPECT_EQ(sounds.Find(GameSounds::kUIClick), replacement);
    EXPECT_TRUE(sounds.Landings().empty());
}
