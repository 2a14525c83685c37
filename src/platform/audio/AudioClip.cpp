/*
 * Stores how to make a clip's samples and runs that work once, when the samples or an unknown
 * length are first needed.
 */
#include "platform/audio/AudioClip.h"

namespace mew {

AudioClipPtr AudioClip::Deferred(std::string name, int sampleRate, int channels, size_t frames,
                                 std::function<std::vector<int16_t>()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->m_pending = std::make_shared<Pending>();
    clip->m_pending->frames = frames;
    clip->m_pending->make = std::move(make);
    return clip;
}

const std::vector<int16_t>& AudioClip::Pcm() const {
    // The acquire load in IsMade pairs with the release store below, so a thread that sees the
    // flag also sees the complete samples.
    if (!IsMade()) {
        std::lock_guard<std::mutex> guard(m_pending->lock);
        // Another thread may have made the samples while this one waited for the lock.
        if (!m_pending->made.load(std::memory_order_relaxed)) {
            // The clip is shared; its samples are filled exactly once, under the lock.
            auto& out = const_cast<std::vector<int16_t>&>(samples);
            out = m_pending->make();
            m_pending->make = nullptr;
            m_pending->made.store(true, std::memory_order_release);
        }
    }
    return samples;
}

size_t AudioClip::frames() const {
    if (channels <= 0) return 0;
    // A length given up front is answered without synthesis.
    if (!IsMade() && m_pending->frames > 0) return m_pending->frames;
    return Pcm().size() / static_cast<size_t>(channels);
}

} // namespace mew
