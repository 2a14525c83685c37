#pragma once
// A sound held in memory as 16-bit PCM. Clips are made at load time by the game's synthesizer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mew {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;             // 1 mono, 2 stereo (interleaved)
    std::vector<int16_t> samples; // frames * channels values
    // Backend-owned handle (a mixer chunk); the backend creates and frees it.
    void* backendHandle = nullptr;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace mew
