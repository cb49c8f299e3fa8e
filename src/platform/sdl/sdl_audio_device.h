#pragma once

#include <cstdint>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_format.h"

namespace engine {

// The SDL output at 48 kHz float stereo; SDL's audio thread pulls the mix.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kMaximumFramesPerBuffer = 1024;

    // Buffers longer than 1024 frames are cut to 1024: they would delay every sound.
    explicit SdlAudioDevice(int requestedFramesPerBuffer = kMaximumFramesPerBuffer);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    // Initializes SDL's audio subsystem itself; logs SDL's reason on failure.
    bool Start(Mixer& mixer) override;
    void Stop() override;
    int SampleRate() const override { return kAudioSampleRate; }
    int FramesPerBuffer() const override { return framesPerBuffer; }
    bool PullsMix() const override { return true; }

private:
    uint32_t deviceId = 0;
    int framesPerBuffer;
    bool subsystemStarted = false;
};

}  // namespace engine
