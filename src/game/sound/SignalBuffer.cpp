/*
 * Holds interleaved float audio and the operations for mixing, measuring, trimming and exporting
 * it. Sounds are summed in without clipping, so levels may pass full scale until the caller scales
 * them or ToClip clamps them. Adding without wrap lengthens the buffer when a sound runs past its
 * end; adding with wrap keeps a non-empty buffer's length.
 */
#include "game/sound/SignalBuffer.h"

#include <algorithm>
#include <cmath>

SignalBuffer::SignalBuffer(size_t frames, int channels, int sampleRate)
    : m_channels(std::max(1, channels)), m_sampleRate(sampleRate), m_data(frames * m_channels, 0.0f) {}

SignalBuffer SignalBuffer::Seconds(float seconds, int channels, int sampleRate) {
    return SignalBuffer(static_cast<size_t>(std::max(0.0f, seconds) * sampleRate), channels, sampleRate);
}

void SignalBuffer::AddMono(const std::vector<float>& mono, long startFrame, float gain, float pan,
                           bool wrap) {
    if (mono.empty()) return;
    float gains[2] = {gain, gain};
    if (m_channels == 2) {
        // Pan turns into an angle from 0 to a quarter circle, which keeps the total power
        // constant. The factor of root two makes the centre leave gain unchanged on both sides,
        // while hard left gives about 1.41 and 0.
        const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        gains[0] = gain * std::cos(angle) * 1.41421356f;
        gains[1] = gain * std::sin(angle) * 1.41421356f;
    }
    const long total = static_cast<long>(frames());
    if (wrap && total > 0) {
        // A negative start counts back from the loop's end: -100 in 1000 frames becomes 900. A
        // sound longer than the loop goes round again and adds onto itself.
        long f = ((startFrame % total) + total) % total;
        for (float s : mono) {
            float* out = &m_data[static_cast<size_t>(f) * m_channels];
            for (int c = 0; c < m_channels; ++c)
                out[c] += s * gains[c & 1];
            if (++f == total) f = 0;
        }
        return;
    }
    // With a negative start, the part of the sound before frame 0 is skipped.
    const long first = std::max(0L, -startFrame);
    const long end = startFrame + static_cast<long>(mono.size());
    if (end > total) Resize(static_cast<size_t>(end));
    for (long i = first; i < static_cast<long>(mono.size()); ++i) {
        float* out = &m_data[static_cast<size_t>(startFrame + i) * m_channels];
        for (int c = 0; c < m_channels; ++c)
            out[c] += mono[i] * gains[c & 1];
    }
}

// When the other buffer has fewer channels, its last one is repeated, so a mono source reaches
// both sides of a stereo buffer.
void SignalBuffer::Add(const SignalBuffer& other, long startFrame, float gain) {
    const long first = std::max(0L, -startFrame);
    const long count = static_cast<long>(other.frames());
    if (startFrame + count > static_cast<long>(frames())) Resize(static_cast<size_t>(startFrame + count));
    for (long i = first; i < count; ++i)
        for (int c = 0; c < m_channels; ++c)
            at(static_cast<size_t>(startFrame + i), c) +=
                other.at(i, std::min(c, other.m_channels - 1)) * gain;
}

void SignalBuffer::Scale(float gain) {
    for (float& s : m_data)
        s *= gain;
}

float SignalBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : m_data)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// Averages over the samples of all channels together. The sum is kept in double so that small
// squares are not lost against a large total.
float SignalBuffer::Rms() const {
    if (m_data.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : m_data)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / m_data.size()));
}

// Both fades follow half a cosine, with gain 0 at the outermost frame. Each is cut to the buffer's
// length, and where they overlap the gains multiply.
void SignalBuffer::FadeEdges(float fadeInSeconds, float fadeOutSeconds) {
    const size_t n = frames();
    const size_t in = std::min(n, static_cast<size_t>(fadeInSeconds * m_sampleRate));
    const size_t out = std::min(n, static_cast<size_t>(fadeOutSeconds * m_sampleRate));
    for (size_t i = 0; i < in; ++i) {
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * i / in);
        for (int c = 0; c < m_channels; ++c)
            at(i, c) *= g;
    }
    for (size_t i = 0; i < out; ++i) {
        // i counts back from the last frame, which ends at exactly 0.
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * i / out);
        for (int c = 0; c < m_channels; ++c)
            at(n - 1 - i, c) *= g;
    }
}

// Frames are interleaved, so changing the size cuts or adds at the end only, and new frames are
// silent.
void SignalBuffer::Resize(size_t newFrames) {
    m_data.resize(newFrames * m_channels, 0.0f);
}

// Walks back to the last frame where some channel exceeds the threshold, then keeps the margin
// after it, though never more than the buffer already has. If nothing is that loud, only the
// margin remains.
void SignalBuffer::TrimTail(float threshold, float marginSeconds) {
    size_t last = frames();
    while (last > 0) {
        bool loud = false;
        for (int c = 0; c < m_channels; ++c)
            loud = loud || std::fabs(at(last - 1, c)) > threshold;
        if (loud) break;
        --last;
    }
    const size_t keep = std::min(frames(), last + static_cast<size_t>(marginSeconds * m_sampleRate));
    Resize(keep);
}

mew::AudioClipPtr SignalBuffer::ToClip(std::string name) const {
    auto clip = std::make_shared<mew::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = m_sampleRate;
    clip->channels = m_channels;
    clip->samples.resize(m_data.size());
    for (size_t i = 0; i < m_data.size(); ++i) {
        // Clamping comes first so that a peak above full scale flattens instead of overflowing 16
        // bits. Full scale maps to 32767 and -32767.
        const float v = std::clamp(m_data[i], -1.0f, 1.0f) * 32767.0f;
        clip->samples[i] = static_cast<int16_t>(std::lround(v));
    }
    return clip;
}
