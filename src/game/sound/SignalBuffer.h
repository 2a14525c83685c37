#pragma once
// Float audio being composed (interleaved when stereo). Clips are built here and converted to
// 16-bit PCM once at the end, so mixing never clips on the way.
#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <string>
#include <vector>

class SignalBuffer {
public:
    SignalBuffer() = default;
    SignalBuffer(size_t frames, int channels, int sampleRate = 44100);
    // A mono buffer long enough for the given seconds.
    static SignalBuffer Seconds(float seconds, int channels = 1, int sampleRate = 44100);

    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    size_t frames() const { return m_channels > 0 ? m_data.size() / m_channels : 0; }
    float seconds() const { return static_cast<float>(frames()) / m_sampleRate; }
    std::vector<float>& data() { return m_data; }
    const std::vector<float>& data() const { return m_data; }
    float& at(size_t frame, int channel) { return m_data[frame * m_channels + channel]; }
    float at(size_t frame, int channel) const { return m_data[frame * m_channels + channel]; }

    // Adds a mono signal starting at a frame, with equal-power panning (-1 left .. 1 right) when
    // stereo. With wrap the part past the end continues at the start (for loops); otherwise the
    // buffer grows to hold it.
    void AddMono(const std::vector<float>& mono, long startFrame, float gain, float pan = 0.0f,
                 bool wrap = false);
    // Adds another buffer of the same channel count at a frame (grows to hold it).
    void Add(const SignalBuffer& other, long startFrame, float gain);

    void Scale(float gain);
    float Peak() const;
    float Rms() const;
    // Raised-cosine fades so the clip starts and ends at exactly 0 (no clicks).
    void FadeEdges(float fadeInSeconds, float fadeOutSeconds);
    // Cuts the buffer to a length (or pads with silence).
    void Resize(size_t frames);
    // Drops trailing near-silence, keeping a little margin for the fade out.
    void TrimTail(float threshold, float marginSeconds);

    // Rounds to 16-bit PCM; values are clamped but callers limit before this.
    mew::AudioClipPtr ToClip(std::string name) const;

private:
    int m_channels = 1;
    int m_sampleRate = 44100;
    std::vector<float> m_data;
};
