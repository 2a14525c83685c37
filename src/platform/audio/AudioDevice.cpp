/*
 * Holds the one installed output and does the channel book-keeping that real and virtual devices
 * share. An output opened on a helper thread waits in Pending() until Get() sees it is done or
 * Settle() waits for it. The two holders take no lock; only `done` and the device it announces
 * pass between threads. Voices end lazily: Refresh compares a channel with the clock and the
 * output whenever a query or Play looks at it.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace mew {

namespace {
std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

// The device being opened on a helper thread, handed over once `done` is set.
struct Opening {
    std::thread thread;
    std::atomic<bool> done{false};
    std::unique_ptr<AudioDevice> device;
    ~Opening() {
        if (thread.joinable()) thread.join(); // a process ending before it was installed
    }
};
std::unique_ptr<Opening>& Pending() {
    static std::unique_ptr<Opening> opening;
    return opening;
}

// Needs a pending opening. The join returns almost at once when Get() calls, as `done` is set by
// then, but from Settle() it waits for the output to open.
void InstallOpened() {
    std::unique_ptr<Opening> opening = std::move(Pending());
    opening->thread.join();
    if (!opening->device) return; // it could not be opened (logged there): the virtual device stays
    auto& d = Installed();
    d.reset();
    d = std::move(opening->device);
}
} // namespace

AudioDevice& AudioDevice::Get() {
    // The acquire pairs with the helper's release, so the device pointer is fully visible once
    // `done` reads true. Until then Get() goes on without waiting.
    if (Pending() && Pending()->done.load(std::memory_order_acquire)) InstallOpened();
    auto& d = Installed();
    if (!d) d = std::make_unique<VirtualAudioDevice>();
    return *d;
}

void AudioDevice::Set(std::unique_ptr<AudioDevice> device) {
    // Without this a device still being opened would later replace the one installed here.
    Settle();
    auto& d = Installed();
    d.reset(); // close the old output before the new one opens its channels
    d = std::move(device);
}

void AudioDevice::OpenInBackground(std::function<std::unique_ptr<AudioDevice>()> open) {
    Settle();
    // With a single core, or none that threads can use (the browser's page, where a thread would never
    // run), the output opens here.
    if (std::thread::hardware_concurrency() <= 1) {
        if (auto device = open()) Set(std::move(device));
        return;
    }
    auto opening = std::make_unique<Opening>();
    Opening* o = opening.get();
    // The helper keeps a plain pointer: moving the unique_ptr into Pending() does not move the
    // Opening itself, and its destructor joins before the memory goes.
    o->thread = std::thread([o, open = std::move(open)] {
        o->device = open();
        o->done.store(true, std::memory_order_release);
    });
    Pending() = std::move(opening);
}

void AudioDevice::Settle() {
    if (Pending()) InstallOpened();
}

// One counter serves all devices, so an id from a replaced device matches no voice on the new one.
// The first id is 1, keeping 0 for "no voice".
VoiceId AudioDevice::NextVoiceId() {
    static VoiceId next = 0;
    return ++next;
}

ChannelAudioDevice::ChannelAudioDevice(int channels, std::function<double()> clock)
    : m_channels(static_cast<size_t>(std::max(1, channels))), m_clock(std::move(clock)) {}

double ChannelAudioDevice::Now() const {
    return m_clock ? m_clock() : Time::time();
}

int ChannelAudioDevice::Find(VoiceId voice) const {
    if (voice == 0) return -1;
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].voice == voice) return static_cast<int>(i);
    return -1;
}

// Seconds played, without pauses. Started at 10, paused at 12 and resumed at 15, `pausedTotal` is
// 3, so at 16 it gives 3. While paused the end is held at `pausedAt`.
double ChannelAudioDevice::Elapsed(const Channel& c) const {
    double end = c.paused ? c.pausedAt : Now();
    return std::max(0.0, end - c.start - c.pausedTotal);
}

void ChannelAudioDevice::Release(int index) {
    Channel& c = m_channels[static_cast<size_t>(index)];
    c = Channel{};
}

// A loop never ends by length, only when the output stops playing it. The output is halted before
// Release wipes the record, which also drops the channel's hold on the clip.
bool ChannelAudioDevice::Refresh(int index) {
    Channel& c = m_channels[static_cast<size_t>(index)];
    if (c.voice == 0) return false;
    bool ended = !c.loop && Elapsed(c) >= c.clip->length();
    // A paused channel is still held even if the output dropped it; only a running one can end.
    if (!c.paused && !ended && !OutputPlaying(index)) ended = true;
    if (ended) {
        HaltChannel(index);
        Release(index);
        return false;
    }
    return true;
}

VoiceId ChannelAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return 0;
    int free = -1;
    // Looking for a free channel also releases ended voices on the way, up to the first free one.
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (!Refresh(static_cast<int>(i))) {
            free = static_cast<int>(i);
            break;
        }
    if (free < 0) return 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // The record is written only after the output accepts the clip, so a refusal leaves the
    // channel free. The pause fields need no reset, as Release cleared them.
    if (!StartChannel(free, clip, volume, loop)) return 0;
    Channel& c = m_channels[static_cast<size_t>(free)];
    c.voice = NextVoiceId();
    c.clip = clip;
    c.loop = loop;
    c.volume = volume;
    c.start = Now();
    return c.voice;
}

void ChannelAudioDevice::Stop(VoiceId voice) {
    int i = Find(voice);
    if (i < 0) return;
    HaltChannel(i);
    Release(i);
}

void ChannelAudioDevice::StopAll() {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].voice) {
            HaltChannel(static_cast<int>(i));
            Release(static_cast<int>(i));
        }
}

void ChannelAudioDevice::SetPaused(VoiceId voice, bool paused) {
    int i = Find(voice);
    if (i < 0 || !Refresh(i)) return;
    Channel& c = m_channels[static_cast<size_t>(i)];
    // Pausing twice must not move `pausedAt`, and resuming twice must not add the same pause
    // again.
    if (c.paused == paused) return;
    if (paused) {
        c.pausedAt = Now();
    } else {
        c.pausedTotal += Now() - c.pausedAt;
    }
    c.paused = paused;
    PauseChannel(i, paused);
}

void ChannelAudioDevice::SetVolume(VoiceId voice, float volume) {
    int i = Find(voice);
    if (i < 0) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    m_channels[static_cast<size_t>(i)].volume = volume;
    VolumeChannel(i, volume);
}

float ChannelAudioDevice::Volume(VoiceId voice) const {
    int i = Find(voice);
    return i < 0 ? 0.0f : m_channels[static_cast<size_t>(i)].volume;
}

bool ChannelAudioDevice::IsActive(VoiceId voice) {
    int i = Find(voice);
    return i >= 0 && Refresh(i);
}

bool ChannelAudioDevice::IsPaused(VoiceId voice) const {
    int i = Find(voice);
    return i >= 0 && m_channels[static_cast<size_t>(i)].paused;
}

double ChannelAudioDevice::Position(VoiceId voice) {
    int i = Find(voice);
    if (i < 0 || !Refresh(i)) return 0;
    const Channel& c = m_channels[static_cast<size_t>(i)];
    double t = Elapsed(c);
    double len = c.clip->length();
    // A looping clip of 2 seconds after 5 seconds of play is at 1.
    if (c.loop && len > 0) t = std::fmod(t, len);
    return t;
}

int ChannelAudioDevice::ActiveCount() {
    int n = 0;
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (Refresh(static_cast<int>(i))) ++n;
    return n;
}

} // namespace mew
