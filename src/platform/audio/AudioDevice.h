#pragma once
// The sound output the engine talks to. A voice is one clip playing on one mixer channel; its id is
// never reused, so a source holding an old id cannot touch a newer sound that took the same channel.
// Play positions run on the engine clock (Time::time), so clip lengths and play states agree with
// game time even when the headless loop runs faster than real time.
//
// One device is installed at a time (AudioDevice::Set, usually by the backend at start-up); until
// then Get() hands out a VirtualAudioDevice, which mixes nothing but keeps every state real.
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mew {

using VoiceId = uint64_t; // 0 = no voice

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` from its beginning on a free channel. Returns 0 when the clip is empty or every
    // channel is busy (the sound is dropped, as a phone mixer would).
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Whether the voice still holds its channel: playing, or paused before its end.
    virtual bool IsActive(VoiceId voice) = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip (wrapping for loops); 0 for a finished voice.
    virtual double Position(VoiceId voice) = 0;
    // Voices still holding a channel (finished ones are released by this query).
    virtual int ActiveCount() = 0;
    virtual int channelCount() const = 0;
    virtual const char* name() const = 0;
    // Whether anyone can hear this output; clips need their samples only for one that is.
    virtual bool Audible() const { return true; }

    static AudioDevice& Get();
    // Installs a device (nullptr goes back to a virtual one). The previous device is closed.
    static void Set(std::unique_ptr<AudioDevice> device);
    // Opens a device on a helper thread, off the road to the first frame (an output can take a tenth
    // of a second to open, or to find there is none). Until it is open Get() hands out the virtual
    // device; the first Get() after that installs it. Settle() waits for it: call it before the
    // first sound that must reach the output. Set() settles first.
    static void OpenInBackground(std::function<std::unique_ptr<AudioDevice>()> open);
    static void Settle();

protected:
    static VoiceId NextVoiceId();
};

// Channel book-keeping shared by the real and the virtual device: which voice holds each channel,
// when it started on the engine clock, and how long it was paused. Subclasses move the actual sound.
class ChannelAudioDevice : public AudioDevice {
public:
    explicit ChannelAudioDevice(int channels, std::function<double()> clock = {});

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice) override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) override;
    int ActiveCount() override;
    int channelCount() const override { return static_cast<int>(m_channels.size()); }
    // The volume last sent to the output for a voice (0 when it has ended), and its channel (-1).
    float Volume(VoiceId voice) const;
    int ChannelOf(VoiceId voice) const { return Find(voice); }

protected:
    // Hooks for the sound itself. StartChannel returns false when the output refused the clip.
    virtual bool StartChannel(int channel, const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void HaltChannel(int channel) = 0;
    virtual void PauseChannel(int channel, bool paused) = 0;
    virtual void VolumeChannel(int channel, float volume) = 0;
    // Whether the output still plays the channel (the virtual device always says yes).
    virtual bool OutputPlaying(int channel) = 0;
    double Now() const;

private:
    struct Channel {
        VoiceId voice = 0;
        AudioClipPtr clip;
        bool loop = false;
        bool paused = false;
        float volume = 1;
        double start = 0;    // engine time the voice started
        double pausedAt = 0; // engine time it was paused
        double pausedTotal = 0;
    };
    int Find(VoiceId voice) const;
    double Elapsed(const Channel& c) const;
    // Releases the channel if its voice has ended; true while it still holds it.
    bool Refresh(int index);
    void Release(int index);

    std::vector<Channel> m_channels;
    std::function<double()> m_clock;
};

// No sound card: keeps channels, positions and ends on the engine clock. Used by unit tests and as
// the fallback when no audio output can be opened.
class VirtualAudioDevice : public ChannelAudioDevice {
public:
    explicit VirtualAudioDevice(int channels = 32, std::function<double()> clock = {})
        : ChannelAudioDevice(channels, std::move(clock)) {}
    const char* name() const override { return "virtual"; }
    bool Audible() const override { return false; }

protected:
    bool StartChannel(int, const AudioClipPtr&, float, bool) override { return true; }
    void HaltChannel(int) override {}
    void PauseChannel(int, bool) override {}
    void VolumeChannel(int, float) override {}
    bool OutputPlaying(int) override { return true; }
};

} // namespace mew
