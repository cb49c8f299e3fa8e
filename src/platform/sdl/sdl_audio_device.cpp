#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"

namespace engine {

namespace {

void SDLCALL PullMix(void* userData, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * kAudioChannels);
    static_cast<Mixer*>(userData)->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(int requestedFramesPerBuffer)
    : framesPerBuffer(std::clamp(requestedFramesPerBuffer, 64, kMaximumFramesPerBuffer)) {}

SdlAudioDevice::~SdlAudioDevice() { Stop(); }

bool SdlAudioDevice::Start(Mixer& mixer) {
    Stop();
    failureReason.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failureReason = std::string("SDL audio did not start: ") + SDL_GetError();
        return false;
    }
    subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kAudioChannels;
    wanted.samples = static_cast<Uint16>(framesPerBuffer);
    wanted.callback = PullMix;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to the device's own format if it must.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (deviceId == 0) {
        failureReason = std::string("no output device could be opened: ") + SDL_GetError();
        Stop();
        return false;
    }
    // SDL buffers between the device and the callback when the device insists on
    // another size, so the callback's size is the one asked for.
    framesPerBuffer = obtained.samples;
    SDL_PauseAudioDevice(deviceId, 0);
    return true;
}

void SdlAudioDevice::Stop() {
    if (deviceId != 0) SDL_CloseAudioDevice(deviceId);  // waits for a running callback
    deviceId = 0;
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
}

}  // namespace engine
