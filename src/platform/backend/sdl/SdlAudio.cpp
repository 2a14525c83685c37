#include "platform/backend/sdl/SdlAudio.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace mew {

namespace {

// A clip converted to the output format. SDL_mixer's chunk points into `pcm`, which we own.
struct ConvertedClip {
    std::weak_ptr<AudioClip> clip;
    std::vector<uint8_t> pcm;
    // Made by Mix_QuickLoad_RAW, which copies no samples: `pcm` must not be resized or freed while
    // the chunk is in use.
    Mix_Chunk* chunk = nullptr;
};

class SdlAudioDevice : public ChannelAudioDevice {
public:
    SdlAudioDevice(int channels, int frequency, Uint16 format, int outChannels, bool silent)
        : ChannelAudioDevice(channels), m_frequency(frequency), m_format(format), m_outChannels(outChannels),
          m_silent(silent) {}

    ~SdlAudioDevice() override {
        // Channels stop before the sample buffers they read go away. Clips may outlive the device,
        // so their handles into the cache are cleared, and chunks are freed while the library is
        // still open.
        Mix_HaltChannel(-1);
        for (auto& [key, entry] : m_cache) {
            if (auto c = entry->clip.lock()) c->backendHandle = nullptr;
            Mix_FreeChunk(entry->chunk);
        }
        m_cache.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl_mixer"; }
    bool Audible() const override { return !m_silent; }

protected:
    // A silent output keeps the channels on the engine clock, as the virtual device does, and never
    // asks a clip for its samples.
    bool StartChannel(int channel, const AudioClipPtr& clip, float volume, bool loop) override {
        if (m_silent) return true;
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return false;
        Mix_Volume(channel, ToMix(volume));
        // SDL_mixer counts extra repeats: 0 plays once, -1 loops until the channel is halted.
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Warning(std::string("Cannot play ") + clip->name + ": " + Mix_GetError());
            return false;
        }
        return true;
    }
    void HaltChannel(int channel) override {
        if (!m_silent) Mix_HaltChannel(channel);
    }
    void PauseChannel(int channel, bool paused) override {
        if (m_silent) return;
        if (paused)
            Mix_Pause(channel);
        else
            Mix_Resume(channel);
    }
    void VolumeChannel(int channel, float volume) override {
        if (!m_silent) Mix_Volume(channel, ToMix(volume));
    }
    // SDL_mixer counts a paused channel as playing, so a pause doesn't look like the end of the
    // sound. A silent output has no end to report and answers true.
    bool OutputPlaying(int channel) override { return m_silent || Mix_Playing(channel) != 0; }

private:
    static int ToMix(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
        Purge();
        auto it = m_cache.find(clip.get());
        if (it != m_cache.end()) {
            // The key is a bare address, which a later clip may reuse, so the entry counts only if
            // its weak pointer still leads to this very clip.
            if (it->second->clip.lock() == clip) return it->second->chunk;
            Mix_FreeChunk(it->second->chunk);
            m_cache.erase(it);
        }
        auto entry = std::make_unique<ConvertedClip>();
        entry->clip = clip;
        if (!Convert(*clip, entry->pcm)) return nullptr;
        // Takes the buffer's address, hence the entry on the heap: moving the unique_ptr into the
        // map leaves the bytes where they are.
        entry->chunk = Mix_QuickLoad_RAW(entry->pcm.data(), static_cast<Uint32>(entry->pcm.size()));
        if (!entry->chunk) {
            Log::Warning(std::string("Cannot load ") + clip->name + ": " + Mix_GetError());
            return nullptr;
        }
        clip->backendHandle = entry.get();
        Mix_Chunk* chunk = entry->chunk;
        m_cache.emplace(clip.get(), std::move(entry));
        return chunk;
    }

    // Drops conversions of clips nobody holds any more (a playing clip is held by its channel).
    void Purge() {
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            if (it->second->clip.expired()) {
                Mix_FreeChunk(it->second->chunk);
                it = m_cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool Convert(const AudioClip& clip, std::vector<uint8_t>& out) const {
        if (clip.channels < 1 || clip.channels > 2) {
            Log::Warning("Clip " + clip.name + " has " + std::to_string(clip.channels) +
                         " channels; only 1 or 2 play");
            return false;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                              m_format, static_cast<Uint8>(m_outChannels), m_frequency) < 0) {
            Log::Warning("Cannot convert clip " + clip.name + ": " + SDL_GetError());
            return false;
        }
        const std::vector<int16_t>& pcm = clip.Pcm();
        size_t bytes = pcm.size() * sizeof(int16_t);
        // SDL converts in place, so the buffer is sized for the largest intermediate result, not
        // for the input: 1000 samples are 2000 bytes, and with len_mult 4 the buffer gets 8000.
        out.assign(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1), 0);
        std::memcpy(out.data(), pcm.data(), bytes);
        if (cvt.needed) {
            cvt.buf = out.data();
            cvt.len = static_cast<int>(bytes);
            if (SDL_ConvertAudio(&cvt) < 0) {
                Log::Warning("Cannot convert clip " + clip.name + ": " + SDL_GetError());
                return false;
            }
            // len_cvt is the size really produced; the spare tail would otherwise be played as
            // part of the sound.
            out.resize(static_cast<size_t>(cvt.len_cvt));
        } else {
            out.resize(bytes);
        }
        return true;
    }

    int m_frequency;
    Uint16 m_format;
    int m_outChannels;
    bool m_silent;
    std::map<const AudioClip*, std::unique_ptr<ConvertedClip>> m_cache;
};

} // namespace

namespace {
// `frames` a buffer: a sound card wants 1024 (23 ms, no crackle); the dummy driver of a headless run
// sleeps a buffer's time between calls, and closing waits out those sleeps, so it gets short ones.
std::unique_ptr<AudioDevice> OpenSdlAudio(int channels, bool mixSilently, int frames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio output, sounds stay silent: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, frames) != 0) {
        Log::Warning(std::string("Cannot open the mixer, sounds stay silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 44100, outChannels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&frequency, &format, &outChannels);
    int allocated = Mix_AllocateChannels(channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    // Nobody hears the dummy driver: unless asked to, nothing is synthesized or mixed for it.
    const bool silent = !mixSilently && driver && std::strcmp(driver, "dummy") == 0;
    Log::Info("Audio: " + std::string(driver ? driver : "?") + ", " + std::to_string(frequency) + " Hz, " +
              std::to_string(allocated) + " channels" + (silent ? " (silent: nothing is mixed)" : ""));
    return std::make_unique<SdlAudioDevice>(allocated, frequency, format, outChannels, silent);
}
} // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice(bool headless, int channels, bool mixSilently) {
    // Headless runs must not grab (or wait for) a real sound card.
    if (headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    return OpenSdlAudio(channels, mixSilently, headless ? 128 : 1024);
}

void OpenSdlAudioDeviceInBackground(bool headless, int channels) {
    // The environment is set here, before the helper runs: setenv is not safe beside other threads.
    if (headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice::OpenInBackground([channels, headless] {
        std::unique_ptr<AudioDevice> device = OpenSdlAudio(channels, false, headless ? 128 : 1024);
        // SDL keeps per-thread data (its error text) for threads it did not start; this one ends here.
        SDL_TLSCleanup();
        return device;
    });
}

} // namespace mew
