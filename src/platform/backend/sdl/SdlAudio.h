#pragma once
// The sound card through SDL_mixer: 44.1 kHz stereo, 32 channels so one-shots can overlap freely.
// Clips are converted to the output format once and cached; the cache entry is the clip's backend
// handle. This header includes no SDL, so the app can install the device:
//
//   mew::AudioDevice::Set(mew::CreateSdlAudioDevice(headless));   // null result → virtual device
#include "platform/audio/AudioDevice.h"

#include <memory>

namespace mew {

// Opens the output (SDL's dummy driver when headless). Returns null, with a warning in the log, when
// no output can be opened; AudioDevice::Set(nullptr) then keeps the virtual device. On the dummy driver
// the device stays silent (Audible() false: play states on the engine clock, no clip is converted)
// unless `mixSilently` asks it to feed the mixer anyway.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice(bool headless = false, int channels = 32,
                                                  bool mixSilently = false);
// The same on a helper thread (AudioDevice::OpenInBackground), so the first frame does not wait for
// the output. Call it after the video is up: SDL's own start-up stays on this thread.
void OpenSdlAudioDeviceInBackground(bool headless, int channels = 32);

} // namespace mew
