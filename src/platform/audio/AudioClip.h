#pragma once
// A sound held in memory as 16-bit PCM. Clips are made by the game's synthesizer, either at once or
// deferred: a deferred clip knows how to make its samples and makes them the first time anyone asks
// for them (or for its length, when that is not known up front), on whichever thread asks first.
// A silent output never asks, so nothing is synthesized for it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mew {

struct AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;             // 1 mono, 2 stereo (interleaved)
    std::vector<int16_t> samples; // frames * channels values; empty until a deferred clip is made
    // Backend-owned handle (a mixer chunk); the backend creates and frees it.
    void* backendHandle = nullptr;

    // `frames` is the length when it is known before synthesis, 0 when only making tells.
    static AudioClipPtr Deferred(std::string name, int sampleRate, int channels, size_t frames,
                                 std::function<std::vector<int16_t>()> make);

    size_t frames() const;
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
    // The samples, made now if the clip is deferred and not made yet. Safe from any thread.
    const std::vector<int16_t>& Pcm() const;
    bool IsMade() const { return !m_pending || m_pending->made.load(std::memory_order_acquire); }

private:
    struct Pending {
        std::mutex lock;
        std::atomic<bool> made{false};
        size_t frames = 0;
        std::function<std::vector<int16_t>()> make;
    };
    std::shared_ptr<Pending> m_pending;
};

} // namespace mew
