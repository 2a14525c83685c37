/*
 * Turns a clip's 16-bit samples into loudness figures. One pass over the frames gathers the peak,
 * the sums and each frame's power, while a filter chain isolates the presence band. The stored
 * powers then feed a sliding-window stage that yields the loudest and busy levels. An empty clip
 * returns early with the defaults.
 */
#include "game/sound/SoundLevels.h"

#include "game/sound/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
constexpr double kFull = 32768.0;

// Takes a mean square, so the factor is 10 where Db uses 20; both bottom out at -120 dB, which
// keeps silence away from log10(0).
double PowerDb(double meanSquare) {
    return meanSquare > 1e-12 ? 10.0 * std::log10(meanSquare) : -120.0;
}
} // namespace

double SoundLevels::Db(double gain) {
    return gain > 1e-6 ? 20.0 * std::log10(gain) : -120.0;
}

SoundLevels SoundLevels::Measure(const mew::AudioClip& clip) {
    SoundLevels out;
    const std::vector<int16_t>& pcm = clip.Pcm();
    const int channels = std::max(1, clip.channels);
    // Whole frames only: leftover samples of an incomplete last frame are ignored.
    const size_t frames = pcm.size() / channels;
    if (frames == 0) return out;

    // Per frame: the mean square over the channels, and the band's share through a 1–4 kHz band
    // (two high-passes and two low-passes, 24 dB an octave on each side).
    std::vector<double> power(frames);
    double sum = 0, total = 0, band = 0;
    int peak = 0;
    // Four filters in a row for each channel, so channels never share a chain; channel 1 uses
    // entries 4 to 7.
    std::vector<BiquadFilter> filters;
    for (int c = 0; c < channels; ++c) {
        filters.emplace_back(BiquadFilter::Mode::HighPass, 1000.0f, 0.707f, clip.sampleRate);
        filters.emplace_back(BiquadFilter::Mode::HighPass, 1000.0f, 0.707f, clip.sampleRate);
        filters.emplace_back(BiquadFilter::Mode::LowPass, 4000.0f, 0.707f, clip.sampleRate);
        filters.emplace_back(BiquadFilter::Mode::LowPass, 4000.0f, 0.707f, clip.sampleRate);
    }
    for (size_t f = 0; f < frames; ++f) {
        double p = 0;
        for (int c = 0; c < channels; ++c) {
            const int s = pcm[f * channels + c];
            peak = std::max(peak, std::abs(s));
            if (s >= 32767 || s <= -32768) ++out.clippedSamples;
            const double x = s / kFull;
            sum += x;
            p += x * x;
            float y = static_cast<float>(x);
            for (int k = 0; k < 4; ++k)
                y = filters[c * 4 + k].Process(y);
            band += static_cast<double>(y) * y;
        }
        total += p;
        power[f] = p / channels;
    }
    out.peakDb = Db(peak / kFull);
    out.rmsDb = PowerDb(total / (static_cast<double>(frames) * channels));
    out.dcOffset = sum / (static_cast<double>(frames) * channels);
    out.presence = total > 0 ? band / total : 0;

    // Sliding windows, a tenth of a window apart.
    const size_t window = std::min(frames, static_cast<size_t>(kWindowSeconds * clip.sampleRate));
    const size_t hop = std::max<size_t>(1, window / 10);
    // Running totals give any window's sum by one subtraction, however much the windows overlap.
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t f = 0; f < frames; ++f)
        prefix[f + 1] = prefix[f] + power[f];
    std::vector<double> windows;
    for (size_t at = 0; at + window <= frames; at += hop)
        windows.push_back((prefix[at + window] - prefix[at]) / window);
    std::sort(windows.begin(), windows.end());
    out.loudestDb = PowerDb(windows.back());
    // The index stays below the size: 20 windows pick entry 18, a single window picks entry 0.
    out.busyDb = PowerDb(windows[windows.size() * 9 / 10]);
    return out;
}
