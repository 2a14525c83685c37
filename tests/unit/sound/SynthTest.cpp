/*
 * Tests the building blocks of the synthesizer one at a time, then a whole voice. Oscillators,
 * filters and envelopes are run sample by sample into plain vectors, which the helpers reduce to a
 * pitch, a level or a gain. Buffers and effects are checked on small or sparse signals whose
 * result can be worked out or compared with a second rendering. Random sources take explicit
 * seeds, so the noise tests can demand exact equality.
 */
#include "game/sound/Synth.h"
#include "game/sound/BiquadFilter.h"
#include "game/sound/Envelope.h"
#include "game/sound/FeedbackDelay.h"
#include "game/sound/OnePoleFilter.h"
#include "game/sound/Oscillator.h"
#include "game/sound/Reverb.h"
#include "game/sound/SignalBuffer.h"
#include "game/sound/SoftLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Takes the oscillator by value, so the caller's copy keeps its phase and noise state.
std::vector<float> Generate(Oscillator osc, float hz, size_t frames) {
    std::vector<float> out(frames);
    for (float& s : out)
        s = osc.Next(hz);
    return out;
}

// Counts one crossing per cycle, so over one second the result is the pitch in Hz, give or take a
// cycle cut off at the ends.
int RisingZeroCrossings(const std::vector<float>& x) {
    int n = 0;
    for (size_t i = 1; i < x.size(); ++i)
        n += x[i - 1] < 0.0f && x[i] >= 0.0f;
    return n;
}

// The start index must be below the size, otherwise the unsigned difference is zero or wraps.
double RmsOf(const std::vector<float>& x, size_t from = 0) {
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / (x.size() - from));
}

// Gain in dB of a filter for a steady sine (skipping the settling time).
template <class Filter> double GainDb(Filter filter, float hz) {
    std::vector<float> in = Generate(Oscillator(Waveform::Sine, kRate), hz, kRate / 2), out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = filter.Process(in[i]);
    // Both levels skip the same first 0.1 s, so the sine's own level cancels out. An output at a
    // tenth of the input gives -20 dB.
    return 20.0 * std::log10(RmsOf(out, kRate / 10) / RmsOf(in, kRate / 10));
}

// The right channel differs in time, sign and size, so swapped or merged channels would show. The
// last pulse needs seven more frames after it to stay inside the buffer.
SignalBuffer Pulses(size_t frames) {
    SignalBuffer b(frames, 2, kRate);
    for (size_t i = 0; i < frames; i += 2000) {
        b.at(i, 0) = 0.8f;
        b.at(i + 7, 1) = -0.6f;
    }
    return b;
}

} // namespace

TEST(Oscillator, EveryPeriodicWaveformHoldsItsPitchAndRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        const auto x = Generate(Oscillator(w, kRate, 1, 0.3), 440.0f, kRate);
        EXPECT_NEAR(RisingZeroCrossings(x), 440, 1) << static_cast<int>(w);
        for (float s : x)
            ASSERT_LE(std::fabs(s), 1.15f) << static_cast<int>(w);
    }
}

TEST(Oscillator, SineApproximationIsAccurate) {
    double worst = 0.0;
    for (int i = -20000; i <= 20000; ++i) {
        // Covers about -14.6 to 14.6 cycles, so negative phases and phases beyond one cycle are
        // tested too.
        const double cycles = i * 0.000731;
        worst =
            std::max(worst, std::fabs(Oscillator::SinCycles(cycles) - std::sin(6.283185307179586 * cycles)));
    }
    EXPECT_LT(worst, 1e-4);
}

TEST(Oscillator, NoiseIsSeededAndCentred) {
    const auto a = Generate(Oscillator(Waveform::Noise, kRate, 42), 0.0f, 20000);
    EXPECT_EQ(a, Generate(Oscillator(Waveform::Noise, kRate, 42), 0.0f, 20000));
    EXPECT_NE(a, Generate(Oscillator(Waveform::Noise, kRate, 43), 0.0f, 20000));
    double mean = 0.0;
    for (float s : a)
        mean += s;
    EXPECT_NEAR(mean / a.size(), 0.0, 0.02);
    EXPECT_NEAR(RmsOf(a), 1.0 / std::sqrt(3.0), 0.02); // uniform in [-1, 1)
}

TEST(Oscillator, BandLimitedSquareRingsLessThanANaiveOne) {
    // A high square: polyBLEP removes most of the aliased energy, which shows as a smaller
    // sample-to-sample jump than the naive +-1 step.
    const auto x = Generate(Oscillator(Waveform::Square, kRate), 3520.0f, 4410);
    float largestStep = 0.0f;
    for (size_t i = 1; i < x.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(x[i] - x[i - 1]));
    // A naive square jumps by 2 within one sample. Staying under 1.9 means its edges are spread
    // over more than one step.
    EXPECT_LT(largestStep, 1.9f);
}

TEST(Envelope, StagesJoinSmoothlyAndEndAtZero) {
    struct Case {
        EnvelopeShape shape;
        float gate;
    } cases[] = {{{0.01f, 0.05f, 0.5f, 0.1f}, 0.3f},  // full ADSR
                 {{0.002f, 0.1f, 0.0f, 0.05f}, 5.0f}, // percussive: ends long before the gate
                 {{0.2f, 0.1f, 1.0f, 0.1f}, 0.05f}};  // released during the attack
    for (const Case& c : cases) {
        Envelope env(c.shape, kRate, c.gate);
        // The envelope reports its whole length, release included, so the loop below must end on
        // silence.
        const size_t frames = env.Frames();
        std::vector<float> v(frames);
        for (float& x : v)
            x = env.Next();
        ASSERT_GT(frames, 10u);
        EXPECT_LT(v.front(), 1e-3f);
        EXPECT_LT(std::fabs(v.back()), 2e-4f);
        float maxStep = 0.0f, peak = 0.0f;
        for (size_t i = 1; i < v.size(); ++i) {
            maxStep = std::max(maxStep, std::fabs(v[i] - v[i - 1]));
            peak = std::max(peak, v[i]);
        }
        // A straight 2 ms attack takes about 88 samples, or 0.011 per sample, which leaves room
        // for a curved one.
        EXPECT_LT(maxStep, 0.03f); // no step steep enough to click (a 2 ms attack is the steepest)
        EXPECT_LE(peak, 1.0f);
    }
    Envelope adsr({0.01f, 0.05f, 0.5f, 0.1f}, kRate, 0.3f);
    float atGate = 0.0f;
    // Stops at 0.29 s, after attack and decay are over at 0.06 s and before the gate closes at 0.3
    // s, so the value read is the sustain level.
    for (int i = 0; i < static_cast<int>(0.29f * kRate); ++i)
        atGate = adsr.Next();
    EXPECT_NEAR(atGate, 0.5f, 0.01f);
    // With no sustain the sound is over after about 0.1 s, and the 5 s gate must not stretch it
    // with silence.
    EXPECT_LT(Envelope({0.002f, 0.1f, 0.0f, 0.05f}, kRate, 5.0f).Frames(), static_cast<size_t>(1.0f * kRate));
}

TEST(Filters, PassAndStopTheRightBands) {
    using P = OnePoleFilter::Mode;
    using B = BiquadFilter::Mode;
    EXPECT_GT(GainDb(OnePoleFilter(P::LowPass, 500.0f, kRate), 100.0f), -0.5);
    // A one-pole filter falls about 6 dB per octave, and 8000 Hz is four octaves above the cutoff,
    // so roughly -24 dB is expected.
    EXPECT_LT(GainDb(OnePoleFilter(P::LowPass, 500.0f, kRate), 8000.0f), -20.0);
    EXPECT_LT(GainDb(OnePoleFilter(P::HighPass, 2000.0f, kRate), 100.0f), -20.0);
    EXPECT_GT(GainDb(OnePoleFilter(P::HighPass, 2000.0f, kRate), 15000.0f), -2.0);
    EXPECT_GT(GainDb(BiquadFilter(B::LowPass, 1000.0f, 0.707f, kRate), 200.0f), -0.5);
    // The two-pole filter falls about 12 dB per octave: three octaves give roughly -36 dB.
    EXPECT_LT(GainDb(BiquadFilter(B::LowPass, 1000.0f, 0.707f, kRate), 8000.0f), -30.0);
    EXPECT_LT(GainDb(BiquadFilter(B::HighPass, 4000.0f, 0.707f, kRate), 500.0f), -30.0);
    EXPECT_GT(GainDb(BiquadFilter(B::HighPass, 4000.0f, 0.707f, kRate), 15000.0f), -0.5);
    EXPECT_NEAR(GainDb(BiquadFilter(B::BandPass, 2000.0f, 2.0f, kRate), 2000.0f), 0.0, 0.5);
    EXPECT_LT(GainDb(BiquadFilter(B::BandPass, 2000.0f, 2.0f, kRate), 200.0f), -15.0);
}

TEST(SoftLimiter, NeverReachesTheCeilingAndLeavesQuietSignalsAlone) {
    const SoftLimiter limiter(0.9f, 0.7f);
    float last = -1.0f;
    for (float x = 0.0f; x < 50.0f; x += 0.01f) {
        const float y = limiter.Process(x);
        EXPECT_LE(y, 0.9f);
        EXPECT_GE(y, last); // monotonic, so it cannot fold the wave over
        // The curve must be symmetric about zero, or limiting would push the wave to one side.
        EXPECT_FLOAT_EQ(limiter.Process(-x), -y);
        last = y;
    }
    // 0.5 lies under the 0.7 where limiting begins, so it must pass unchanged.
    EXPECT_FLOAT_EQ(limiter.Process(0.5f), 0.5f);
}

TEST(SignalBuffer, WrapsAddsFadesAndQuantizes) {
    SignalBuffer loop(10, 1, kRate);
    loop.AddMono({1, 2, 3, 4}, 8, 1.0f, 0.0f, true);
    // Written from frame 8 of 10, the values 1 and 2 fill the end, and 3 and 4 continue at frames
    // 0 and 1.
    EXPECT_EQ(loop.data(), (std::vector<float>{3, 4, 0, 0, 0, 0, 0, 0, 1, 2}));

    SignalBuffer grows(2, 1, kRate);
    grows.AddMono({1, 1, 1}, 1, 0.5f);
    // Without wrapping, the buffer grows instead: three samples from frame 1 need four frames,
    // though it began with two.
    EXPECT_EQ(grows.data(), (std::vector<float>{0, 0.5f, 0.5f, 0.5f}));

    SignalBuffer stereo(1, 2, kRate);
    stereo.AddMono({1.0f}, 0, 1.0f, -1.0f);
    // Hard left gives sqrt(2), not 1, so panning can raise a channel above the input level.
    EXPECT_NEAR(stereo.at(0, 0), 1.414f, 1e-3f);
    EXPECT_NEAR(stereo.at(0, 1), 0.0f, 1e-6f);

    SignalBuffer flat(1000, 1, kRate);
    for (float& s : flat.data())
        s = 0.5f;
    flat.FadeEdges(0.005f, 0.005f);
    EXPECT_EQ(flat.data().front(), 0.0f);
    EXPECT_EQ(flat.data().back(), 0.0f);
    // Each 5 ms fade covers about 220 of the 1000 frames, so the middle keeps its level.
    EXPECT_FLOAT_EQ(flat.data()[500], 0.5f);

    SignalBuffer loud(3, 1, kRate);
    loud.data() = {2.0f, -0.5f, 0.25f};
    auto clip = loud.ToClip("x");
    // 2.0 is clamped to the largest sample value; a plain conversion could wrap to a negative one.
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{32767, -16384, 8192}));
    EXPECT_EQ(clip->name, "x");
}

TEST(Effects, CircularRenderIsTheSteadyStateOfARepeatedLoop) {
    // Rendering a loop circularly must equal what the effect does to the loop's middle copy
    // when the loop is played three times in a row: that is what makes it seamless.
    const size_t n = 30000;
    const SignalBuffer one = Pulses(n);
    SignalBuffer three(0, 2, kRate);
    // The buffer starts with no frames and grows with each copy added, ending at 90000.
    for (int k = 0; k < 3; ++k)
        three.Add(one, static_cast<long>(k * n), 1.0f);

    auto check = [&](const SignalBuffer& circular, const SignalBuffer& linear) {
        ASSERT_EQ(circular.frames(), n);
        double worst = 0.0, level = 0.0;
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c) {
                // The offset n picks the middle copy, which already carries the tail of the copy
                // before it. The first copy starts from silence and would not match.
                worst =
                    std::max(worst, static_cast<double>(std::fabs(circular.at(i, c) - linear.at(n + i, c))));
                level = std::max(level, static_cast<double>(std::fabs(circular.at(i, c))));
            }
        // Two silent buffers would agree perfectly, so the effect must also have produced
        // something.
        EXPECT_GT(level, 0.01);
        EXPECT_LT(worst, 1e-4);
    };
    const Reverb reverb(0.6f, 0.5f);
    check(reverb.Render(one, true), reverb.Render(three, false, 0.0f));
    const FeedbackDelay delay(0.1f, 0.4f);
    check(delay.Render(one, true), delay.Render(three, false, 0.0f));
    // Non-circular renders keep ringing after the input ends.
    EXPECT_GT(reverb.Render(one, false, 1.0f).frames(), n);
}

TEST(Synth, GlideSettlesOnTheTargetPitchAndLayersAreSeeded) {
    SynthVoice v;
    v.fixedHz = 220.0f;
    v.glideFrom = 3.0f;
    v.glideTime = 0.1f;
    v.envelope = {0.001f, 1.0f, 1.0f, 0.01f};
    std::vector<float> out;
    Synth(kRate).AddVoice(out, v, 0.0f, 1.1f, 1.0f, 1);
    const std::vector<float> early(out.begin(), out.begin() + kRate / 50);
    // Skips the 0.1 s glide and then takes a full second, so the crossings equal Hz. The window
    // ends at frame 48510, which is the 1.1 s asked for above.
    const std::vector<float> late(out.begin() + kRate / 10, out.begin() + kRate / 10 + kRate);
    EXPECT_NEAR(RisingZeroCrossings(late), 220, 2);
    // Nine crossings in 20 ms mean about 450 Hz on average, so the glide must come down from well
    // above the target.
    EXPECT_GE(RisingZeroCrossings(early), 9); // 220 Hz would cross 4 times in these 20 ms

    SynthVoice noise;
    noise.wave = Waveform::Noise;
    noise.envelope = {0.001f, 0.05f, 0.0f, 0.02f};
    std::vector<float> a, b, c;
    Synth(kRate).AddVoice(a, noise, 0.0f, 0.1f, 1.0f, 5);
    Synth(kRate).AddVoice(b, noise, 0.0f, 0.1f, 1.0f, 5);
    Synth(kRate).AddVoice(c, noise, 0.0f, 0.1f, 1.0f, 6);
    // The equal pair comes from two separate Synth objects, so the noise may depend on the seed
    // but not on the object or on earlier calls.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NEAR(Synth::MidiToHz(69), 440.0f, 1e-3f);
    // Nine semitones below A4: 440 * 2^(-9/12) is about 261.626.
    EXPECT_NEAR(Synth::MidiToHz(60), 261.626f, 1e-2f);
}
